// Content step "tackle": the rod and lure catalogues "rods_new.res" and "lure_fly.res", written
// from the game's fixed tackle names so the menus and the catalogues agree, with the sizes,
// classes, sink flags and picture numbers of every pattern.
#include <cstdio>
#include <string>
#include <vector>

#include "fishing/tackle_catalogue.h"
#include "fishing/tackle_names.h"
#include "tools/data/data_set.h"
#include "tools/data/res_writer.h"
#include "tools/data/tackle_content.h"

using namespace tackle;

namespace {

// The classes a fish's food falls in; index 0 is "none" (a name the list lacks reads as 0).
const std::vector<std::string> kClasses = {
    "None",          "Baitfish",     "Crayfish",       "Worm",        "Egg",          "Caddis Larva",
    "Caddis Pupa",   "Caddis Adult", "Stonefly Nymph", "Stonefly Adult", "Mayfly Nymph", "Mayfly Emerger",
    "Mayfly Dun",    "Terrestrial",  "Scud",           "Midge",       "Leech",        "Attractor",
    "Shrimp",
};

struct LureClasses {
  const char* first;
  const char* second;
};

// Picks the two food classes of a lure from its place in the name lists. Each word must match an
// entry of kClasses letter for letter, because the catalogue line carries the name and not its
// index.
LureClasses LureClassesOf(int category, int type, int pattern) {
  switch (category) {
    case 0: return {"Baitfish", "Attractor"};
    case 1: return {"Baitfish", "None"};
    case 2: return {pattern == 7 && type == 0 ? "Crayfish" : "Baitfish", "Attractor"};
    case 3: return {pattern < 3 ? "Leech" : "Baitfish", "Worm"};
    default:
      // Patterns 0 and 1 are worms, 2 and 3 shrimp and the rest eggs, so reordering the fixed
      // names means changing these bounds.
      if (type == 0) return {pattern < 2 ? "Worm" : pattern < 4 ? "Shrimp" : "Egg", "None"};
      return {"Egg", "Attractor"};
  }
}

}  // namespace

// Gives the hook range, sinking flag and classes of a fly. Hook numbers run backwards, so smallest
// is the lowest number and the biggest hook.
FlyPattern FlyPatternOf(int category, int type, int pattern) {
  const bool wet = true, dry = false;
  // Category 7, type 2 gives 72. This holds while a category has no more than ten types; beyond
  // that two categories would share a case.
  switch (category * 10 + type) {
    case 50: return {10, 16, wet, "Caddis Larva", "None"};
    case 51: return {12, 18, wet, "Caddis Pupa", "Caddis Larva"};
    case 52: return {pattern == 7 ? 8 : 12, pattern == 7 ? 10 : 18, dry, "Caddis Adult", "None"};
    case 60: return {4, 10, wet, "Stonefly Nymph", "None"};
    case 61: return {pattern == 0 ? 12 : 4, pattern == 0 ? 16 : 10, dry, "Stonefly Adult", "Terrestrial"};
    case 70: return {pattern == 4 ? 8 : 12, pattern == 4 ? 12 : 18, wet, "Mayfly Nymph", "None"};
    case 71: return {12, 18, wet, "Mayfly Emerger", "Mayfly Nymph"};
    case 72:
      // Blue-Winged Olive from 16 (the default fly); the others the common dun sizes.
      if (pattern == 2) return {16, 22, dry, "Mayfly Dun", "Mayfly Emerger"};
      return {pattern == 3 ? 12 : 10, pattern == 3 ? 16 : 18, dry, "Mayfly Dun", pattern == 5 ? "Attractor" : "None"};
    case 80: return {pattern == 5 ? 2 : 4, 8, pattern == 5 ? dry : wet, "Attractor", pattern == 3 ? "Egg" : "Baitfish"};
    case 81: return {8, 16, pattern == 7 ? wet : dry, "Terrestrial", pattern == 7 ? "Worm" : "None"};
    case 82: return {pattern == 7 ? 4 : 12, pattern == 7 ? 8 : 18, wet, pattern == 7 ? "Crayfish" : "Scud", "Shrimp"};
    case 83: return {2, 10, wet, "Baitfish", pattern >= 6 ? "Leech" : "None"};
    case 84: return {18, 24, pattern <= 5 ? wet : dry, "Midge", "None"};
    default: return {0, 6, wet, "Baitfish", "Attractor"};  // shad flies and Clouser minnows: 1/0 to 6
  }
}

// Flattens the rod tree into lines whose first character gives the level: % type, & action, !
// line, $ line type. No counts are written, so an entry belongs to the nearest higher level above
// it and the push order is the structure.
std::vector<std::string> RodCatalogueLines() {
  std::vector<std::string> lines;
  for (const RodType& type : RodTypes()) {
    lines.push_back("%" + std::string(type.name));
    // Compares addresses, not names, so RodTypes() must hand out the same storage on every call.
    // The fly rod type lists all line types, the others just the first.
    const bool fly = &type == &RodTypes()[kFlyRodType];
    for (const RodAction& action : type.actions) {
      lines.push_back("&" + std::string(action.name));
      for (std::string_view line : action.lines) {
        lines.push_back("!" + std::string(line));
        for (size_t t = 0; t < (fly ? LineTypeNames().size() : 1); ++t) lines.push_back("$" + std::string(LineTypeNames()[t]));
      }
    }
  }
  return lines;
}

std::vector<std::string> LureCatalogueLines() {
  std::vector<std::string> lines = {"^"};
  lines.insert(lines.end(), kClasses.begin(), kClasses.end());
  // Lure pictures count from 1 and flies from 0, in separate runs. Both must advance in the order
  // in which AddTacklePictures pushes its pictures, or items would point at the wrong one.
  int lure_picture = 1, fly_picture = 0;
  char text[64];
  const auto categories = LureCategories();
  for (size_t c = 0; c < categories.size(); ++c) {
    lines.push_back("$");
    const bool flies = IsFlyCategory(uint32_t(c));
    for (size_t t = 0; t < categories[c].types.size(); ++t) {
      const LureType& type = categories[c].types[t];
      // A lure type carries the number of its first picture: if that is 1 and the type has 8
      // patterns, the next type gets #009. Flies write #000 here, as each pattern brings its own
      // number.
      std::snprintf(text, sizeof text, "#%03d", flies ? 0 : lure_picture);
      lines.push_back(text + std::string(type.name));
      for (size_t p = 0; p < type.patterns.size(); ++p) {
        if (flies) {
          const FlyPattern fly = FlyPatternOf(int(c), int(t), int(p));
          lines.push_back("!" + std::string(type.patterns[p]) + ";" + fly.first_class + ";" + fly.second_class);
          std::snprintf(text, sizeof text, "&%02d %02d", fly.smallest, fly.largest);
          lines.push_back(text);
          std::snprintf(text, sizeof text, "%cpic %03d", fly.sinks ? '+' : '*', fly_picture++);
          lines.push_back(text);
        } else {
          const LureClasses classes = LureClassesOf(int(c), int(t), int(p));
          lines.push_back("!" + std::string(type.patterns[p]) + ";" + classes.first + ";" + classes.second);
        }
      }
      if (!flies) {
        // Sizes follow the last pattern once and serve the whole type, while each fly carries its
        // own range.
        for (std::string_view size : LureSizeNames()) lines.push_back("&" + std::string(size));
        lure_picture += int(type.patterns.size());
      }
    }
  }
  return lines;
}

void AddTackleContent(DataSet& data) {
  // Both lists are built before either is written. If the second fails, the first has already been
  // added, and the pictures and window content are skipped.
  for (const auto& [file, lines] : {std::pair{"rods_new.res", RodCatalogueLines()},
                                    std::pair{"lure_fly.res", LureCatalogueLines()}}) {
    std::string bytes, error;
    if (!WriteResText(lines, bytes, error)) {
      data.Fail(std::string(file) + ": " + error);
      return;
    }
    data.AddResource(file, std::move(bytes));
  }
  AddTacklePictures(data);
  AddTackleWindowContent(data);
}
