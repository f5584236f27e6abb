/*
 * Picks a film's palette by median cut and builds the lookup table that turns its pictures into
 * palette indices. MakeFilmPalette counts a picture's colours at 5 bits a component, lists those
 * present, and splits that list into boxes until the free entries are used up or no box can be
 * divided; each box then gives its mean colour. The boxes are ranges of one shared list, which
 * Split reorders. A FilmColorMap is built from a finished palette and does not follow later
 * changes to it.
 */
#include "platform/film_palette.h"

#include <algorithm>

namespace plat {
namespace {

constexpr int kLevels = 32;  // 5 bits a component
constexpr size_t kColors = size_t(kLevels) * kLevels * kLevels;
// More samples than this tell nothing more about a picture's colours.
constexpr size_t kMostSamples = 1 << 20;

// Axis 0 is red in bits 10 to 14, axis 1 green in bits 5 to 9 and axis 2 blue in bits 0 to 4.
int Component(uint16_t color, int axis) { return (color >> (10 - 5 * axis)) & 31; }
// The top bits are repeated at the bottom so the full range is reached: 31 becomes 255, 16 becomes
// 132 and 0 stays 0.
uint8_t Expand(int five_bits) { return uint8_t(five_bits << 3 | five_bits >> 2); }

// A half-open range of the colour list. Sorting inside one box leaves the ranges of the others
// valid; the remaining fields hold what Measure last found and are stale once the range changes.
struct Box {
  size_t begin = 0, end = 0;  // into the list of colours present
  uint64_t pixels = 0;
  int longest_axis = 0;
  int extent = 0;
};

struct ColorCount {
  uint16_t color;
  uint32_t count;
};

void Measure(Box& box, const std::vector<ColorCount>& colors) {
  int low[3] = {31, 31, 31}, high[3] = {0, 0, 0};
  box.pixels = 0;
  for (size_t i = box.begin; i < box.end; ++i) {
    box.pixels += colors[i].count;
    for (int axis = 0; axis < 3; ++axis) {
      low[axis] = std::min(low[axis], Component(colors[i].color, axis));
      high[axis] = std::max(high[axis], Component(colors[i].color, axis));
    }
  }
  // Starting below zero lets a box of one colour, whose extent is 0, still set an axis. On a tie
  // the earlier axis stays.
  box.extent = -1;
  for (int axis = 0; axis < 3; ++axis) {
    if (high[axis] - low[axis] > box.extent) {
      box.extent = high[axis] - low[axis];
      box.longest_axis = axis;
    }
  }
}

// Splits the box at the median pixel along its longest side; false when it holds one colour.
bool Split(Box& box, Box& upper, std::vector<ColorCount>& colors) {
  if (box.end - box.begin < 2) return false;
  const int axis = box.longest_axis;
  std::sort(colors.begin() + long(box.begin), colors.begin() + long(box.end),
            [axis](const ColorCount& a, const ColorCount& b) {
              return Component(a.color, axis) != Component(b.color, axis) ? Component(a.color, axis) < Component(b.color, axis)
                                                                          : a.color < b.color;
            });
  uint64_t seen = 0;
  size_t cut = box.begin + 1;
  // Stops one short of the end so both halves keep at least one colour. Counts 5, 1, 1 cut after
  // the first colour, since 5 * 2 >= 7; counts 1, 1, 5 never reach half and cut before the last.
  for (size_t i = box.begin; i + 1 < box.end; ++i) {
    seen += colors[i].count;
    cut = i + 1;
    if (seen * 2 >= box.pixels) break;
  }
  upper = {cut, box.end};
  box.end = cut;
  Measure(box, colors);
  Measure(upper, colors);
  return true;
}

PaletteEntry MeanOf(const Box& box, const std::vector<ColorCount>& colors) {
  uint64_t sum[3] = {0, 0, 0};
  for (size_t i = box.begin; i < box.end; ++i) {
    for (int axis = 0; axis < 3; ++axis) sum[axis] += uint64_t(Expand(Component(colors[i].color, axis))) * colors[i].count;
  }
  // Keeps the division defined for a box without pixels.
  const uint64_t n = std::max<uint64_t>(1, box.pixels);
  return {uint8_t(sum[0] / n), uint8_t(sum[1] / n), uint8_t(sum[2] / n), 0};
}

std::vector<int> FreeEntries() {
  std::vector<int> free;
  for (int i = 0; i < kPaletteSize; ++i) {
    if (!FilmKeepsEntry(i)) free.push_back(i);
  }
  return free;
}

// A weighted squared distance in which green counts most and blue least. Only the order of
// distances matters, so no root is taken.
int Distance(const PaletteEntry& e, int red, int green, int blue) {
  const int dr = e.red - red, dg = e.green - green, db = e.blue - blue;
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

}  // namespace

FilmColors MakeFilmPalette(std::span<const uint8_t> rgb, const FilmColors& keep) {
  FilmColors out = keep;
  const std::vector<int> free = FreeEntries();

  std::vector<uint32_t> histogram(kColors, 0);
  const size_t pixels = rgb.size() / 3;
  // Whole-number division, so the limit is approximate: 2,500,000 pixels give a step of 2 and
  // 1,250,000 samples.
  const size_t step = std::max<size_t>(1, pixels / kMostSamples);
  for (size_t p = 0; p < pixels; p += step) {
    const uint8_t* c = rgb.data() + p * 3;
    ++histogram[size_t((c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3))];
  }
  std::vector<ColorCount> colors;
  for (size_t i = 0; i < kColors; ++i) {
    if (histogram[i]) colors.push_back({uint16_t(i), histogram[i]});
  }

  std::vector<Box> boxes;
  if (!colors.empty()) {
    boxes.push_back({0, colors.size()});
    Measure(boxes.back(), colors);
  }
  while (boxes.size() < free.size()) {
    // The box whose pixels spread widest goes next.
    Box* widest = nullptr;
    for (Box& box : boxes) {
      if (box.end - box.begin < 2) continue;
      if (!widest || box.pixels * uint64_t(box.extent + 1) > widest->pixels * uint64_t(widest->extent + 1)) widest = &box;
    }
    Box upper;
    // Split changes the box in place before push_back, which may move the vector's storage and
    // leave widest dangling.
    if (!widest || !Split(*widest, upper, colors)) break;
    boxes.push_back(upper);
  }

  size_t next = 0;
  // There are never more boxes than free entries, so next stays in range here.
  for (const Box& box : boxes) out[size_t(free[next++])] = MeanOf(box, colors);
  // An even spread of colours in what is left, darkest first.
  for (int i = 0; next < free.size(); ++i) {
    // i is read as a three-digit number in base 6 with red changing fastest, and 51 spreads each
    // digit over 0 to 255: i = 7 gives 51, 51, 0.
    const int r = i % 6, g = (i / 6) % 6, b = (i / 36) % 6;
    out[size_t(free[next++])] = {uint8_t(r * 51), uint8_t(g * 51), uint8_t(b * 51), 0};
  }
  return out;
}

FilmColorMap::FilmColorMap(const FilmColors& colors) : table_(kColors) {
  // Entries with the same colour are searched once.
  std::vector<int> distinct;
  for (int i = 0; i < kPaletteSize; ++i) {
    const bool seen = std::any_of(distinct.begin(), distinct.end(), [&](int j) { return colors[size_t(j)] == colors[size_t(i)]; });
    if (!seen) distinct.push_back(i);
  }
  for (size_t c = 0; c < kColors; ++c) {
    const int red = Expand(Component(uint16_t(c), 0)), green = Expand(Component(uint16_t(c), 1)),
              blue = Expand(Component(uint16_t(c), 2));
    int best = distinct.front(), best_distance = Distance(colors[size_t(best)], red, green, blue);
    for (int i : distinct) {
      const int d = Distance(colors[size_t(i)], red, green, blue);
      // Strictly less, so of equally near entries the lowest index wins.
      if (d < best_distance) {
        best = i;
        best_distance = d;
      }
    }
    table_[c] = uint8_t(best);
  }
}

void FilmColorMap::Map(const uint8_t* rgb, uint8_t* out, size_t pixels) const {
  for (size_t p = 0; p < pixels; ++p, rgb += 3) out[p] = Nearest(rgb[0], rgb[1], rgb[2]);
}

}  // namespace plat
