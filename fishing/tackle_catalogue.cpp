/*
 * Reads the rod and lure catalogues from lines whose first character tells their level, and checks
 * tackle selections against the fixed tables. Each reader clears its catalogue, then walks the
 * lines once with indexes for the current position: counts are kept for the whole tree, names just
 * for the selected branch. RodFromNumber turns a running number into a place in that tree, and
 * both the default rod and the rod check rest on it. The lure side works with command numbers that
 * pack category, type and pattern into decimal digits.
 */
#include "fishing/tackle_catalogue.h"

#include <algorithm>


using namespace tackle;

namespace {

std::string Field(std::string_view text, size_t limit) { return std::string(text.substr(0, limit)); }

// A decimal number read from the position on (blanks skipped), 0 without digits, never
// beyond the cap.
uint32_t NumberAt(std::string_view line, size_t position, uint32_t cap) {
  if (position >= line.size()) return 0;
  size_t i = position;
  while (i < line.size() && line[i] == ' ') ++i;
  uint32_t value = 0;
  // The cap is applied after each digit, so a long run of digits cannot overflow: with a cap of
  // 65535 the largest step is 655359.
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) value = std::min<uint32_t>(cap, value * 10 + uint32_t(line[i] - '0'));
  return value;
}

// Gives an empty view for a line too short to reach the position, where substr would throw.
std::string_view Rest(std::string_view line, size_t from) { return from < line.size() ? line.substr(from) : std::string_view(); }

}  // namespace

// ---- Rods -----------------------------------------------------------------------------------

int RodCatalogue::RodTotal() const {
  int total = 0;
  for (int t = 0; t < kRodTypes; ++t) {
    for (int a = 0; a < action_count[size_t(t)]; ++a) total += line_count[size_t(t)][size_t(a)];
  }
  return total;
}

void ReadRodCatalogue(std::span<const std::string_view> lines, const RodSelection& selected, RodCatalogue& catalogue) {
  catalogue = RodCatalogue();
  int type = -1, action = -1, line = -1;
  for (std::string_view text : lines) {
    if (text.empty()) continue;
    switch (text[0]) {
      case '%':
        if (type + 1 >= kRodTypes) return;  // more types than there are: the rest is ignored
        ++type;
        // Lines of a lower level are ignored until the new type has an action of its own.
        action = line = -1;
        break;
      case '&':
        if (type < 0 || catalogue.action_count[size_t(type)] >= kMaxActions) break;
        action = catalogue.action_count[size_t(type)]++;
        line = -1;
        // The names are gathered for the selected type alone, while the count above grows for
        // every type.
        if (uint32_t(type) == selected.rod_type) catalogue.action_names.emplace_back(Field(Rest(text, 1), kTackleNameLength));
        break;
      case '!': {
        if (type < 0 || action < 0) break;
        int& count = catalogue.line_count[size_t(type)][size_t(action)];
        if (count >= kMaxLines) break;
        line = count++;
        if (uint32_t(type) == selected.rod_type && uint32_t(action) == selected.action) {
          catalogue.line_names.emplace_back(Field(Rest(text, 1), kTackleNameLength));
        }
        break;
      }
      case '$': {
        if (type < 0 || action < 0 || line < 0) break;
        int& count = catalogue.line_type_count[size_t(type)][size_t(action)][size_t(line)];
        if (count >= kMaxLineTypes) break;
        ++count;
        if (uint32_t(type) == selected.rod_type && uint32_t(action) == selected.action &&
            uint32_t(line) == selected.line) {
          catalogue.line_type_names.emplace_back(Field(Rest(text, 1), kTackleNameLength));
        }
        break;
      }
      default:
        break;
    }
  }
}

// Fills in the counts only; the name lists stay empty. Fly rods get every line type, the others
// one.
RodCatalogue FixedRodCatalogue() {
  RodCatalogue catalogue;
  const auto types = RodTypes();
  for (size_t t = 0; t < types.size(); ++t) {
    catalogue.action_count[t] = int(types[t].actions.size());
    for (size_t a = 0; a < types[t].actions.size(); ++a) {
      catalogue.line_count[t][a] = int(types[t].actions[a].lines.size());
      for (size_t l = 0; l < types[t].actions[a].lines.size(); ++l) {
        catalogue.line_type_count[t][a][l] = int(t) == kFlyRodType ? kMaxLineTypes : 1;
      }
    }
  }
  return catalogue;
}

bool RodFromNumber(uint32_t rod_number, const RodCatalogue& catalogue, RodSelection& rod) {
  uint32_t count = 0;
  for (int t = 0; t < kRodTypes; ++t) {
    for (int a = 0; a < catalogue.action_count[size_t(t)]; ++a) {
      const uint32_t lines = uint32_t(catalogue.line_count[size_t(t)][size_t(a)]);
      if (rod_number < count + lines) {
        // The caller's line type is kept for a fly rod, so it must be read before the rod is
        // overwritten.
        const uint32_t line_type = uint32_t(t) == kFlyRodType ? rod.line_type : 0;
        rod = {rod_number, uint32_t(t), uint32_t(a), rod_number - count, line_type};
        return true;
      }
      count += lines;
    }
  }
  return false;
}

// ---- Lures and flies ------------------------------------------------------------------------

std::vector<uint32_t> ParseFlySizes(std::string_view line) {
  // The two hook numbers start at columns 1 and 4 and may come in either order. A line "&08 12"
  // gives hooks 8, 10 and 12, stored halved as 4, 5 and 6.
  uint32_t smallest = NumberAt(line, 1, 24), largest = NumberAt(line, 4, 24);
  if (smallest > largest) std::swap(smallest, largest);
  std::vector<uint32_t> sizes;
  for (uint32_t hook = smallest; hook <= largest && sizes.size() < size_t(kMaxPatternSizes); hook += 2) {
    sizes.push_back(hook / 2);
  }
  return sizes;
}

namespace {

struct PatternLine {
  std::string name;
  std::string_view class1, class2;
};

PatternLine SplitPattern(std::string_view text) {
  const size_t first = text.find(';');
  // A missing first semicolon carries npos on, so the one test below covers both.
  const size_t second = first == std::string_view::npos ? first : text.find(';', first + 1);
  // A line without two semicolons still yields a pattern, with a blank name, so the names stay in
  // step with the pattern count.
  if (second == std::string_view::npos) return {" ", {}, {}};
  return {Field(text.substr(0, first), kPatternNameLength), text.substr(first + 1, second - first - 1),
          text.substr(second + 1)};
}

// An unknown name gives 0, the same index as the first class.
uint32_t ClassIndex(const std::vector<std::string_view>& classes, std::string_view name) {
  const auto found = std::find(classes.begin(), classes.end(), name);
  return found == classes.end() ? 0 : uint32_t(found - classes.begin());
}

}  // namespace

void ReadLureCatalogue(std::span<const std::string_view> lines, const LureSelection& selected, LureCatalogue& catalogue) {
  catalogue = LureCatalogue();
  // The class list first: the patterns' classes name its entries.
  std::vector<std::string_view> classes;
  // The list runs from the first '^' line to the next '$' line. Empty lines inside it are kept and
  // take up an index. The entries are views into the caller's lines.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty() || lines[i][0] != '^') continue;
    for (size_t j = i + 1; j < lines.size() && classes.size() < size_t(kMaxTackleClasses); ++j) {
      if (!lines[j].empty() && lines[j][0] == '$') break;
      classes.push_back(lines[j]);
    }
    break;
  }

  int category = -1, type = -1, pattern = -1;
  bool in_classes = false;
  const auto selected_type = [&] {
    return uint32_t(category) == selected.category && uint32_t(type) == selected.type;
  };
  const auto selected_pattern = [&] { return selected_type() && uint32_t(pattern) == selected.pattern; };
  for (std::string_view text : lines) {
    if (text.empty()) continue;
    if (text[0] == '$') {
      in_classes = false;
      if (category + 1 >= kCategories) break;
      ++category;
      type = pattern = -1;
      continue;
    }
    // The class list was read above, so its lines are skipped here until a '$' opens the next
    // category; otherwise a class name starting with a marker would be taken for an entry.
    if (text[0] == '^') in_classes = true;
    if (in_classes || category < 0) continue;
    const bool flies = IsFlyCategory(uint32_t(category));
    switch (text[0]) {
      case '#': {
        if (catalogue.type_count[size_t(category)] >= kMaxTypes) {
          type = -1;  // an extra type: its lines are not counted anywhere
          break;
        }
        type = catalogue.type_count[size_t(category)]++;
        pattern = -1;
        // The name begins at column 4, behind the number that starts at column 1.
        if (uint32_t(category) == selected.category) catalogue.type_names.emplace_back(Field(Rest(text, 4), kTackleNameLength));
        if (selected_type() && !flies) catalogue.picture_number = NumberAt(text, 1, 0xFFFF);
        break;
      }
      case '!': {
        if (type < 0) break;
        int& count = catalogue.pattern_count[size_t(category)][size_t(type)];
        if (count >= kMaxPatterns) {
          // With no current pattern, the size and picture lines of an extra fly pattern are passed
          // over.
          pattern = -1;
          break;
        }
        pattern = count++;
        if (!selected_type()) break;
        const PatternLine line = SplitPattern(Rest(text, 1));
        catalogue.pattern_names.push_back(line.name);
        catalogue.imitation_class[size_t(pattern)] = line.class1.empty() ? 0 : ClassIndex(classes, line.class1);
        catalogue.second_class[size_t(pattern)] = line.class2.empty() ? 0 : ClassIndex(classes, line.class2);
        break;
      }
      case '&':
        // Lure sizes belong to a type and are listed by name, while fly sizes belong to a single
        // pattern and are listed as a range.
        if (!flies) {
          if (selected_type() && catalogue.size_names.size() < size_t(kLureSizes)) {
            catalogue.size_names.emplace_back(Field(Rest(text, 1), kTackleNameLength));
          }
        } else if (pattern >= 0 && selected_pattern()) {
          catalogue.fly_sizes = ParseFlySizes(text);
        }
        break;
      case '*':
      case '+':
        if (flies && pattern >= 0 && selected_pattern()) {
          catalogue.picture_number = NumberAt(text, 5, 0xFFFF);
          catalogue.sink_flag = text[0] == '+' ? 1 : 0;
        }
        break;
      default:
        break;
    }
  }
  // The catalogue lines give flies no size names, so the full fixed list is added, whichever sizes
  // the pattern has.
  if (IsFlyCategory(selected.category)) {
    for (uint32_t size = 0; size < uint32_t(kFlySizes); ++size) catalogue.size_names.emplace_back(FlySizeName(int(size)));
  }
}

bool IsRodCommand(uint32_t command) { return command >= kCmdFirstRod && command <= kCmdSinkTipLine; }

bool IsLureCommand(uint32_t command) {
  if (command >= kCmdFirstLureSize && command <= kCmdLastFlySize) return true;
  if (command < kCmdFirstLure || command >= kCmdFirstLureSize) return false;
  // An offset of 213 means category 2, type 1, pattern 3. Type and pattern are taken from the
  // command itself, not the offset, which needs kCmdFirstLure to be a multiple of 100.
  const uint32_t category = (command - kCmdFirstLure) / 100, type = (command / 10) % 10, pattern = command % 10;
  const auto categories = LureCategories();
  return category < categories.size() && type < categories[category].types.size() &&
         pattern < categories[category].types[type].patterns.size();
}

// ---- Defaults and validation ----------------------------------------------------------------

RodSelection DefaultRod(bool lures_only) {
  RodSelection rod;
  RodFromNumber(lures_only ? 3 : 33, FixedRodCatalogue(), rod);
  rod.line_type = 0;
  return rod;
}

LureSelection DefaultLure(bool fly_rod) {
  LureSelection lure;
  if (fly_rod) return lure;  // Blue-Winged Olive, 16
  lure.category = lure.type = lure.pattern = lure.size = 0;
  return lure;
}

// Works the type, action and line out again from the rod number and compares them, so a selection
// whose parts disagree is refused.
bool ValidRod(const RodSelection& rod) {
  RodSelection numbered;
  if (!RodFromNumber(rod.rod_number, FixedRodCatalogue(), numbered)) return false;
  const uint32_t line_types = numbered.rod_type == uint32_t(kFlyRodType) ? kMaxLineTypes : 1;
  return rod.rod_type == numbered.rod_type && rod.action == numbered.action && rod.line == numbered.line &&
         rod.line_type < line_types;
}

bool ValidLure(const LureSelection& lure, const RodSelection& rod, std::span<const uint32_t> fly_sizes) {
  // A command has one decimal digit each for type and pattern, so values above 9 are refused
  // rather than read as another lure.
  if (!IsLureCommand(LureCommand(lure.category, lure.type, lure.pattern)) || lure.type > 9 || lure.pattern > 9) {
    return false;
  }
  const bool fly = IsFlyCategory(lure.category);
  // Flies go with the fly rod alone, and lures with the other rods.
  if (fly != (rod.rod_type == uint32_t(kFlyRodType))) return false;
  if (!fly) return lure.size < uint32_t(kLureSizes);
  // An empty size list refuses every fly.
  return std::find(fly_sizes.begin(), fly_sizes.end(), lure.size) != fly_sizes.end();
}

// Gives 0 with no hatch on, 1 when the lure fits an entry and 2 when none fits, which includes an
// empty hatch.
uint32_t HatchMatch(const LureSelection& lure, std::span<const HatchFly> hatch, bool hatch_on) {
  if (!hatch_on) return 0;
  const auto same = [](uint16_t wanted, uint32_t value) { return wanted == kHatchAny || wanted == value; };
  for (size_t i = 0; i < hatch.size() && i < size_t(kMaxHatchEntries); ++i) {
    const HatchFly& fly = hatch[i];
    // A category out of range that is not kHatchAny ends the list, and entries after it are not
    // looked at.
    if (fly.category >= kCategories && fly.category != kHatchAny) break;
    // Every field must fit, with kHatchAny fitting any value. Both size limits are inclusive: 6 to
    // 8 takes in 6, 7 and 8.
    if (same(fly.category, lure.category) && same(fly.type, lure.type) && same(fly.pattern, lure.pattern) &&
        (fly.smallest == kHatchAny || lure.size >= fly.smallest) &&
        (fly.largest == kHatchAny || lure.size <= fly.largest)) {
      return 1;
    }
  }
  return 2;
}
