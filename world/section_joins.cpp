/*
 * Turns the joins text into a table of edges and back, keeps one loaded table, and uses such a
 * table to move points between overlapping sections. LoadedSectionJoins fills a shared slot on
 * first use and returns a reference into it, so ForgetSectionJoins and LoadSectionJoins end the
 * life of references handed out before. ToAdjacentSection works on the table it is given and does
 * not touch that slot.
 */
#include "world/section_joins.h"

#include <algorithm>
#include <optional>

#include "toolbox/resources/tb_file.h"

namespace {

constexpr int64_t kMaxJoinsFileBytes = 64 * 1024;

// A field read the way a C decimal conversion reads it: leading blanks, a sign, digits; no
// digits read as 0.
int FieldValue(std::string_view field) {
  size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  long value = 0;
  // Stopping once the value reaches 1000000 keeps it below ten million however many digits follow,
  // so it fits an int.
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9' && value < 1000000; ++i) value = value * 10 + (field[i] - '0');
  return int(negative ? -value : value);
}

// An empty optional means not read yet, which differs from a table that was read and has no joins
// set.
std::optional<SectionJoins>& Loaded() {
  static std::optional<SectionJoins> joins;
  return joins;
}

}  // namespace

// The fill is needed because a zeroed entry would mean kEdgeLeft, not an unset join.
SectionJoins::SectionJoins() {
  for (auto& river : edges) river.fill(kEdgeNotSet);
}

SectionEdge SectionJoins::Edge(int river, int join) const {
  if (river < 0 || river >= kJoinRivers || join < 0 || join >= kJoinsPerRiver) return kEdgeNotSet;
  return edges[size_t(river)][size_t(join)];
}

void SectionJoins::Set(int river, int join, SectionEdge edge) {
  if (river < 0 || river >= kJoinRivers || join < 0 || join >= kJoinsPerRiver) return;
  edges[size_t(river)][size_t(join)] = edge;
}

SectionJoins ParseSectionJoins(std::string_view text) {
  SectionJoins joins;
  size_t position = 0;
  for (int river = 0; river < kJoinRivers && position < text.size(); ++river) {
    size_t end = text.find('\n', position);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(position, end - position);
    position = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    for (int join = 0; join < kJoinsPerRiver; ++join) {
      const size_t start = size_t(join) * 2;
      if (start >= line.size()) break;
      const int value = FieldValue(line.substr(start, 2));
      // The file counts edges from 1 and the enum from 0, so "03" becomes kEdgeRight (2).
      if (value >= 1 && value <= 4) joins.Set(river, join, SectionEdge(value - 1));
    }
    // The check comes after the joins are stored, so the line that ends the table still counts
    // itself.
    if (line.size() > 8 && FieldValue(line.substr(8)) != 0) break;
  }
  return joins;
}

std::string SectionJoinsText(const SectionJoins& joins, int riverCount) {
  std::string text;
  for (int river = 0; river < riverCount && river < kJoinRivers; ++river) {
    for (int join = 0; join < kJoinsPerRiver; ++join) {
      const int edge = joins.Edge(river, join);
      text += '0';
      text += char('0' + (edge == kEdgeNotSet ? 0 : edge + 1));
    }
    text += "\r\n";
  }
  return text;
}

const SectionJoins& LoadedSectionJoins() {
  auto& joins = Loaded();
  if (!joins) {
    TBFile file;
    std::string text;
    if (file.Open(kSectionJoinsFile, "rb")) {
      // 50 short lines; a larger file is read no further than a generous bound.
      text.resize(size_t(std::clamp<int64_t>(file.Length(), 0, kMaxJoinsFileBytes)));
      // Cut to the count really read, so a short read leaves no zero bytes for the parser.
      text.resize(file.Read(text.data(), text.size()));
    }
    // Stored even when the file did not open, so a missing file is not tried again until the table
    // is forgotten.
    joins = ParseSectionJoins(text);
  }
  return *joins;
}

void ForgetSectionJoins() { Loaded().reset(); }

// Join s belongs to the lower of the two sections, so going up looks up section and going down
// looks up target.
bool ToAdjacentSection(const SectionJoins& joins, int river, int target, int& x, int& y, int section) {
  SectionEdge edge;
  if (target == section + 1) {
    edge = joins.Edge(river, section);
  } else if (target == section - 1) {
    edge = joins.Edge(river, target);
    // Seen from the higher section the join lies at the opposite edge: flipping bit 1 swaps left
    // (0) with right (2) and top (1) with bottom (3).
    if (edge != kEdgeNotSet) edge = SectionEdge(edge ^ 2);
  } else {
    return false;
  }
  switch (edge) {
    case kEdgeLeft:
      if (x >= kOverlapUnits) return false;
      x += kJoinShiftX;
      return true;
    case kEdgeRight:
      if (x < kJoinShiftX) return false;
      x -= kJoinShiftX;
      return true;
    case kEdgeTop:
      if (y >= kOverlapUnits) return false;
      y += kJoinShiftY;
      return true;
    case kEdgeBottom:
      if (y < kJoinShiftY) return false;
      y -= kJoinShiftY;
      return true;
    default:
      return false;
  }
}

void LoadSectionJoins() {
  ForgetSectionJoins();
  LoadedSectionJoins();
}
