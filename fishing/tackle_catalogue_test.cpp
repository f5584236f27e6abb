/*
 * Pins down how tackle is numbered, read from catalogue lines, validated, matched to a hatch and
 * refused by tournament rules, mostly through tables of cases with worked command numbers. The
 * reader tests build their lines in memory, put in more entries than the tables hold and check
 * what was kept. The tests of settings and tackle changes work on the shared options and the
 * current tackle, so they reset the tackle first and put both back at the end.
 */
#include "fishing/tackle_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings.h"

namespace {

TEST(TackleCatalogue, RodCommandsDecodeToTypeActionLineAndStrength) {
  struct Case {
    uint32_t command, type, action, line;
    int strength;
  };
  // Rods are numbered straight through types, actions and lines: 3103 is rod 3, the first line of
  // the second action, so the first action has three lines. Command 3113 is rod 13, the fifth line
  // of type 1's first action, so type 1 starts at rod 9.
  const Case cases[] = {{3100, 0, 0, 0, 20}, {3103, 0, 1, 0, 60},  {3113, 1, 0, 4, 200},
                        {3133, 2, 3, 2, 48}, {3144, 2, 5, 4, 115}, {3158, 2, 8, 4, 155}};
  const RodCatalogue rods = FixedRodCatalogue();
  EXPECT_EQ(rods.RodTotal(), tackle::kRodCount);
  for (const Case& c : cases) {
    RodSelection rod;
    ASSERT_TRUE(RodFromNumber(c.command - kCmdFirstRod, rods, rod)) << c.command;
    EXPECT_EQ(rod.rod_type, c.type) << c.command;
    EXPECT_EQ(rod.action, c.action) << c.command;
    EXPECT_EQ(rod.line, c.line) << c.command;
    EXPECT_EQ(tackle::LineStrength(rod.rod_number), c.strength) << c.command;
  }
  RodSelection rod;
  // Rod numbers run from 0 to 58, so 59 is the first one beyond the catalogue.
  EXPECT_FALSE(RodFromNumber(59, rods, rod));
  EXPECT_EQ(tackle::LineStrength(0xFFFFFFFFu), 0) << "a restored number beyond the rods indexes nothing";
}

TEST(TackleCatalogue, LureCommandsNameOnlyPatternsThatExist) {
  struct Case {
    uint32_t command;
    bool exists;
  };
  // A command splits into 2000 + 100 category + 10 type + pattern: 2722 is category 7, type 2,
  // pattern 2. The false cases sit just past an end, such as 2108 (a ninth pattern) and 2110 (a
  // second type where the category has one), or in a gap, such as 2037. From 2956 to 2971 the
  // numbers are sizes and no longer split this way.
  const Case cases[] = {{2000, true},  {2104, true},  {2107, true},  {2108, false}, {2110, false}, {2300, true},
                        {2506, true},  {2507, false}, {2722, true},  {2855, true},  {2856, false}, {2860, false},
                        {2956, true},  {2971, true},  {2972, false}, {2037, false}, {1999, false}};
  for (const Case& c : cases) EXPECT_EQ(IsLureCommand(c.command), c.exists) << c.command;
  const auto categories = tackle::LureCategories();
  EXPECT_EQ(categories[1].types[0].patterns[4], "Nickel/Orange");
  EXPECT_EQ(categories[3].types[0].patterns[0], "White Marabou");
  EXPECT_EQ(categories[7].types[2].patterns[2], "Blue-Winged Olive");
  EXPECT_EQ(categories[8].types[5].patterns[5], "Yellow Clouser's Deep Minnow");
}

TEST(TackleCatalogue, FlySizeLinesGiveEveryOtherHookSize) {
  struct Case {
    const char* line;
    std::vector<uint32_t> sizes;
  };
  // A size index is half the hook size, so 10 to 16 gives 5 to 8. For "&10 99" the cap of 24
  // leaves indices 5 to 12, which is eight sizes, and the first six are kept. Text that holds no
  // number reads as 0 and lists index 0 alone.
  const Case cases[] = {
      {"&10 16", {5, 6, 7, 8}},
      {"&00 02", {0, 1}},
      {"&16 10", {5, 6, 7, 8}},          // the wrong way round still lists sizes
      {"&10 99", {5, 6, 7, 8, 9, 10}},   // capped at 24, and at six sizes
      {"&24 24", {12}},
      {"&", {0}},
      {"&ab cd", {0}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseFlySizes(c.line), c.sizes) << c.line;
}

// The views point into the strings of the given vector, so it must outlive them and stay unchanged
// while they are in use.
std::vector<std::string_view> Views(const std::vector<std::string>& lines) {
  return std::vector<std::string_view>(lines.begin(), lines.end());
}

TEST(TackleCatalogue, LureReaderStaysInsideItsTablesAndKeepsNamesShort) {
  // Category 7 follows the eighth "$"; its third type gets more patterns than it can hold.
  std::vector<std::string> lines = {"^", "None", "Mayfly Dun", "Caddis Adult", "$", "$", "$", "$", "$", "$", "$", "$", "#000Nymph", "#000Emerger",
           "#000Adult"};
  // Ten patterns go into the third type, index 2. Each has its own picture number from 040 to 049,
  // so the number read back shows which pattern's lines were used.
  for (int p = 0; p < 10; ++p) {
    lines.push_back("!Pattern " + std::to_string(p) + " whose name runs on well past thirty-five;Mayfly Dun;Caddis Adult");
    lines.push_back("&10 16");
    lines.push_back("+pic 0" + std::to_string(40 + p));
  }
  // Bare markers test short lines. The first "$" opens category 8, its "#" adds a type with an
  // empty name, and the last three "$" go beyond the ninth and last category.
  lines.insert(lines.end(), {"!", "&", "*", "$", "#", "$", "$", "$", "$"});
  LureSelection selected;
  selected.category = 7;
  selected.type = 2;
  // Pattern 7 is selected, so the picture expected below is 40 + 7 = 47 and the sizes are those of
  // its "&10 16" line.
  selected.pattern = 7;
  LureCatalogue catalogue;
  ReadLureCatalogue(Views(lines), selected, catalogue);
  EXPECT_EQ(catalogue.type_count[7], 3);
  EXPECT_EQ(catalogue.pattern_count[7][2], tackle::kMaxPatterns) << "the extra patterns are refused";
  EXPECT_EQ(catalogue.pattern_count[8][0], 0) << "a short type line makes a type without patterns";
  EXPECT_EQ(catalogue.type_count[8], 1);
  ASSERT_EQ(catalogue.pattern_names.size(), size_t(tackle::kMaxPatterns));
  EXPECT_EQ(catalogue.pattern_names[0].size(), kPatternNameLength);
  // The classes are positions in the list after "^": "None" is 0, "Mayfly Dun" 1 and "Caddis
  // Adult" 2.
  EXPECT_EQ(catalogue.imitation_class[7], 1u);
  EXPECT_EQ(catalogue.second_class[7], 2u);
  EXPECT_EQ(catalogue.fly_sizes, (std::vector<uint32_t>{5, 6, 7, 8}));
  EXPECT_EQ(catalogue.picture_number, 47u);
  EXPECT_EQ(catalogue.sink_flag, 1u);

  // A pattern line without two ';' is named " " with no classes; many type lines are bounded.
  std::vector<std::string> odd = {"$", "!no classes;Mayfly Dun"};
  // Inserting right behind the "$" puts all twelve type lines ahead of the pattern line, so the
  // pattern follows the last of them, a type the table has no room for.
  for (int t = 0; t < 12; ++t) odd.insert(odd.begin() + 1, "#001Plain");
  selected = LureSelection();
  selected.category = selected.type = selected.pattern = 0;
  ReadLureCatalogue(Views(odd), selected, catalogue);
  EXPECT_EQ(catalogue.type_count[0], tackle::kMaxTypes);
  EXPECT_EQ(catalogue.pattern_count[0][tackle::kMaxTypes - 1], 0) << "the pattern belongs to an extra type";
}

TEST(TackleCatalogue, RodReaderStaysInsideItsTables) {
  std::vector<std::string> lines = {"%Spinning"};
  // Eleven actions come first and all the lines after them, so the lines follow an action that is
  // already beyond the table.
  for (int a = 0; a < 11; ++a) lines.push_back("&Action " + std::to_string(a));
  for (int l = 0; l < 7; ++l) {
    lines.push_back("!Line " + std::to_string(l));
    lines.push_back("$Floating");
    lines.push_back("$Sink-tip");
    lines.push_back("$Third");
  }
  // The first two "%" open types 1 and 2, the third a fourth type that does not exist. The "&",
  // "!" and "$" behind it must not be counted under type 2.
  lines.insert(lines.end(), {"%", "%", "%", "&", "!", "$"});
  RodSelection selected;
  selected.rod_type = 0;
  selected.action = 8;
  selected.line = 4;
  RodCatalogue rods;
  ReadRodCatalogue(Views(lines), selected, rods);
  EXPECT_EQ(rods.action_count[0], tackle::kMaxActions);
  // The lines are expected under action 8, the last one kept, although they follow extra actions.
  // The lure reader is held to the opposite: a pattern behind an extra type is not counted under
  // the last type kept.
  EXPECT_EQ(rods.line_count[0][8], tackle::kMaxLines);
  EXPECT_EQ(rods.line_type_count[0][8][4], tackle::kMaxLineTypes);
  EXPECT_EQ(rods.action_names.size(), size_t(tackle::kMaxActions));
  EXPECT_EQ(rods.line_names.size(), size_t(tackle::kMaxLines));
  EXPECT_EQ(rods.action_count[1], 0);
  EXPECT_EQ(rods.action_count[2], 0) << "the fourth type is ignored";
}

TEST(TackleCatalogue, TheWholeSelectionMustNameRealTackle) {
  // The five values are number, type, action, line and line type. The fly rod is rod 33, command
  // 3133; the spinning rod is rod 3, command 3103.
  const RodSelection fly = DefaultRod(false), spinning = DefaultRod(true);
  EXPECT_EQ(fly, (RodSelection{33, 2, 3, 2, 0}));
  EXPECT_EQ(spinning, (RodSelection{3, 0, 1, 0, 0}));
  EXPECT_TRUE(ValidRod(fly));
  EXPECT_FALSE(ValidRod({58, 0, 8, 4, 0})) << "rod 58 is a fly rod";
  EXPECT_FALSE(ValidRod({3, 0, 1, 0, 1})) << "only fly rods take a sink-tip";
  // Type, action and line are those of rod 58, so the number alone makes this rod invalid.
  EXPECT_FALSE(ValidRod({59, 2, 8, 4, 0}));

  // Indices 8 to 11 are hook sizes 16 to 22. The default fly has size 16, index 8, and index 7
  // below is hook size 14, just under the list.
  const std::vector<uint32_t> bwo_sizes = {8, 9, 10, 11};
  LureSelection bwo = DefaultLure(true);
  EXPECT_TRUE(ValidLure(bwo, fly, bwo_sizes));
  EXPECT_FALSE(ValidLure(bwo, spinning, bwo_sizes)) << "a fly on a spinning rod";
  bwo.size = 7;
  EXPECT_FALSE(ValidLure(bwo, fly, bwo_sizes)) << "a size its pattern does not list";

  struct Case {
    uint32_t category, type, pattern, size;
  };
  // In turn: a type the category lacks, a lure size above 2, a category past the last, a second
  // type in a category with one, a ninth pattern, and an eighth pattern where seven exist. The
  // last case uses size 8, which is in the list, so the size is not what refuses it.
  const Case bad_lures[] = {{0, 7, 0, 0}, {0, 0, 0, 12}, {9, 0, 0, 0}, {1, 1, 0, 0}, {0, 0, 8, 0}, {5, 0, 7, 8}};
  for (const Case& c : bad_lures) {
    LureSelection lure;
    lure.category = c.category;
    lure.type = c.type;
    lure.pattern = c.pattern;
    lure.size = c.size;
    const RodSelection& rod = tackle::IsFlyCategory(c.category) ? fly : spinning;
    EXPECT_FALSE(ValidLure(lure, rod, bwo_sizes)) << c.category << " " << c.type << " " << c.pattern << " " << c.size;
  }
  // Lures do not use the list of fly sizes, so an empty one is enough here.
  EXPECT_TRUE(ValidLure(DefaultLure(false), spinning, {}));
}

TEST(TackleCatalogue, SettingsOutOfRangeGiveTheDefaultTackleAsAWhole) {
  struct Case {
    int rod[5];
    int lure[4];
    RodSelection rod_wanted;
    uint32_t lure_command_wanted;
  };
  const Case cases[] = {
      {{999, 999, 999, 999, 999}, {999, 999, 999, 999}, DefaultRod(false), 2722},
      {{58, 0, 8, 4, 0}, {0, 0, 0, 0}, DefaultRod(false), 2722},   // rod 58 with type 0: the default fly rod
      {{3, 0, 1, 0, 0}, {0, 7, 0, 0}, DefaultRod(true), 2000},     // type 7 in spinners
      {{3, 0, 1, 0, 0}, {0, 2, 5, 12}, DefaultRod(true), 2000},    // a lure size of 12
      {{3, 0, 1, 0, 0}, {2, 1, 3, 2}, DefaultRod(true), 2213},     // real tackle stays
      {{-1, 0, 0, 0, 0}, {0, 0, 0, 0}, DefaultRod(false), 2722},
  };
  for (const Case& c : cases) {
    // Clears what the case before left on, so that a result can only come from the options set
    // below.
    ResetTackle();
    GameOptions& o = Options();
    o.rod_number = c.rod[0];
    o.rod_type = c.rod[1];
    o.rod_action = c.rod[2];
    o.rod_line = c.rod[3];
    o.rod_float = c.rod[4];
    o.lure_category = c.lure[0];
    o.lure_type = c.lure[1];
    o.lure_color = c.lure[2];
    o.lure_size = c.lure[3];
    SetCurrentLureFromCatalogue();
    EXPECT_EQ(CurrentRod(), c.rod_wanted) << c.rod[0];
    const LureSelection& lure = CurrentLure();
    EXPECT_EQ(LureCommand(lure.category, lure.type, lure.pattern), c.lure_command_wanted) << c.rod[0];
    // Values that were replaced by the default must be written back too, or the settings would
    // keep naming tackle that is not on.
    EXPECT_EQ(o.rod_number, int(CurrentRod().rod_number)) << "the settings hold what is on";
  }
  // Options and tackle are shared by the whole test program, so they are put back for the tests
  // that follow.
  Options() = GameOptions();
  ResetTackle();
}

TEST(TackleCatalogue, ChangingBetweenFlyAndOtherRodsChangesTheLureKind) {
  ResetTackle();
  // Each command acts on the tackle the one before left on, so the order matters. The reset leaves
  // a fly rod on; a spinning rod cannot take its fly, so the lure changes along with the rod.
  EXPECT_EQ(ApplyTackleCommand(3103), kTackleRodChanged | kTackleLureChanged);
  EXPECT_EQ(CurrentLure(), DefaultLure(false));
  EXPECT_EQ(ApplyTackleCommand(3100 + 13), kTackleRodChanged) << "bait casting takes lures too";
  EXPECT_EQ(ApplyTackleCommand(2104), kTackleLureChanged);
  EXPECT_EQ(CurrentLure().category, 1u);
  EXPECT_EQ(CurrentLure().pattern, 4u);
  // 2958 is 2956 + 2, lure size 2. A change of size alone is also reported as a lure change.
  EXPECT_EQ(ApplyTackleCommand(2958), kTackleLureChanged);
  EXPECT_EQ(CurrentLure().size, 2u);
  EXPECT_EQ(ApplyTackleCommand(2722), 0) << "no fly on a bait-casting rod";
  EXPECT_EQ(ApplyTackleCommand(kCmdSinkTipLine), 0) << "no sink-tip on a bait-casting rod";
  EXPECT_EQ(ApplyTackleCommand(3144), kTackleRodChanged | kTackleLureChanged);
  EXPECT_EQ(CurrentLure(), DefaultLure(true));
  // The line type is part of the rod selection, so this sets the rod bit although the rod number
  // stays.
  EXPECT_EQ(ApplyTackleCommand(kCmdSinkTipLine), kTackleRodChanged);
  EXPECT_EQ(CurrentRod().line_type, 1u);
  Options() = GameOptions();
  ResetTackle();
}

TEST(TackleCatalogue, HatchMatchWalksTheHatchList) {
  LureSelection adams;
  adams.category = 7;
  adams.type = 2;
  adams.pattern = 0;
  // Any pattern of category 7, type 2 matches from index 6 to 8, which is hook sizes 12 to 16. So
  // size 7 below matches and size 9 does not.
  const HatchFly mayfly_duns{7, 2, kHatchAny, 6, 8};
  const HatchFly end{9, 0, 0, 0, 0};
  struct Case {
    uint32_t size;
    std::vector<HatchFly> hatch;
    bool on;
    uint32_t match;
  };
  const Case cases[] = {
      {7, {mayfly_duns}, true, 1},
      {9, {mayfly_duns}, true, 2},
      {7, {mayfly_duns}, false, 0},
      {7, {end, mayfly_duns}, true, 2},  // the list ends before the entry
      {7, std::vector<HatchFly>(kMaxHatchEntries, HatchFly{5, 0, 0, 0, 0}), true, 2},
  };
  for (const Case& c : cases) {
    adams.size = c.size;
    EXPECT_EQ(HatchMatch(adams, c.hatch, c.on), c.match) << c.size;
  }
  // Fifteen entries that do not match fill the list, and the one that would match stands
  // sixteenth.
  std::vector<HatchFly> long_list(kMaxHatchEntries, HatchFly{5, 0, 0, 0, 0});
  long_list.push_back(mayfly_duns);
  EXPECT_EQ(HatchMatch(adams, long_list, true), 2u) << "only fifteen entries are read";
}

TEST(TackleCatalogue, TournamentRulesRefuseTackle) {
  // The tackle type stays at its default of 0, which is flies only, so the spinning rod 3103 is
  // refused and the fly rod 3133 let through.
  TackleRules flies_only;
  flies_only.tournament = true;
  EXPECT_FALSE(TackleCommandAllowed(3103, flies_only));
  EXPECT_TRUE(TackleCommandAllowed(3133, flies_only));
  TackleRules lures_only = flies_only;
  lures_only.tackle_type = 1;
  EXPECT_TRUE(TackleCommandAllowed(3103, lures_only));
  EXPECT_FALSE(TackleCommandAllowed(3133, lures_only));
  TackleRules single_type = flies_only;
  single_type.restriction = 1;
  EXPECT_TRUE(TackleCommandAllowed(2500, single_type)) << "nothing is locked before the first cast";
  single_type.locked_category = 7;
  EXPECT_FALSE(TackleCommandAllowed(2500, single_type));
  EXPECT_TRUE(TackleCommandAllowed(2700, single_type));
  // 2965 is fly size index 6. A size command names no category, so the lock on category 7 lets it
  // pass.
  EXPECT_TRUE(TackleCommandAllowed(2965, single_type));
  // Copies the lock on category 7 as well. A single lure then refuses even a pattern of that
  // category and a mere change of size.
  TackleRules single_lure = single_type;
  single_lure.restriction = 2;
  EXPECT_FALSE(TackleCommandAllowed(2722, single_lure));
  EXPECT_FALSE(TackleCommandAllowed(2965, single_lure));
  EXPECT_TRUE(TackleCommandAllowed(2500, TackleRules{}));
  // Each refusal names its own rule; what is let through has no text.
  EXPECT_EQ(TackleRefusalText(3103, flies_only), kTextFliesOnly);
  EXPECT_EQ(TackleRefusalText(3133, lures_only), kTextLuresOnly);
  EXPECT_EQ(TackleRefusalText(2500, single_type), kTextSingleType);
  EXPECT_EQ(TackleRefusalText(2965, single_lure), kTextSingleLure);
  EXPECT_EQ(TackleRefusalText(2700, single_type), 0);
  // Command 0 is no tackle command, so even the strictest rule has nothing to say about it.
  EXPECT_EQ(TackleRefusalText(0, single_lure), 0);
}

}  // namespace
