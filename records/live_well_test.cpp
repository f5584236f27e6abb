/*
 * Exercises the live well, the keep rules, the log book list and the texts built from them. Tests
 * of the live well run on the global fish pool, which the fixture resets before and after each
 * one; the others use plain local records. Weights are tenths of a pound, and the expected
 * messages are the built-in fallback wordings.
 */
#include "records/live_well.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fishing/fish_pool.h"
#include "records/keep_dialog.h"
#include "records/live_well_layout.h"
#include "records/log_book_list.h"

namespace {

std::vector<std::string> g_notices;
// A ReleaseNotice is a plain function pointer and can carry no state, so the messages go into a
// global that SetUp clears.
void Collect(const std::string& message) { g_notices.push_back(message); }

class LiveWellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ThePool().Reset();
    g_notices.clear();
  }
  // The pool outlives the test, so kept fish would otherwise still be there for whatever runs
  // next.
  void TearDown() override { ThePool().Reset(); }

  // A landed fish: taken from the pool and out of every list, as the fight hands it over.
  FishRecord& Landed(int species, int weight, int tag = 0) {
    FishRecord* fish = ThePool().Take();
    fish->species = species;
    fish->weight = uint16_t(weight);
    fish->stamina = uint16_t(tag);  // tells equal fish apart
    return *fish;
  }
  static std::vector<int> Weights() {
    std::vector<int> weights;
    for (const FishRecord* f : LiveWellFish()) weights.push_back(f->weight);
    return weights;
  }
};

TEST_F(LiveWellTest, KeepsHeaviestFirstAndAnEqualFishAfterTheOlder) {
  const LiveWellRules trip;
  for (int i = 0; i < 4; ++i) {
    // Tags 1 to 4 follow the order of the catch, so the two fish of weight 20 carry 1 and 3 and
    // can be told apart.
    const int weights[] = {20, 45, 20, 31};
    KeepFish(Landed(0, weights[i], i + 1), trip, Collect);
  }
  EXPECT_EQ(Weights(), (std::vector<int>{45, 31, 20, 20}));
  const std::vector<const FishRecord*> kept = LiveWellFish();
  EXPECT_EQ(kept[2]->stamina, 1) << "the older of the two 2 lb. fish comes first";
  EXPECT_EQ(kept[3]->stamina, 3);
  // Four fish fit into a trip's five places, so nothing is pushed out.
  EXPECT_TRUE(g_notices.empty());
  EXPECT_EQ(kept[0]->state, kFishLanded);
}

TEST_F(LiveWellTest, ASixthFishOnATripPushesOutTheLightestWithTheMessage) {
  const LiveWellRules trip;
  struct Case {
    int sixth;
    std::vector<int> left;
    std::string message;
  };
  // Covers a sixth fish that is the heaviest, the lightest, or level with the lightest. In the
  // messages 10 tenths read as 1 lb., and 5 tenths as 5 * 16 / 10 = 8 oz.
  const Case cases[] = {
      {50, {50, 40, 30, 25, 20}, "Your live well is full: the 1 lb. fish was let go."},
      {5, {40, 30, 25, 20, 10}, "Your live well is full: the 8 oz. fish was let go."},  // the new fish itself
      {10, {40, 30, 25, 20, 10}, "Your live well is full: the 1 lb. fish was let go."},  // the newer of two equal
  };
  for (const Case& c : cases) {
    // The cases share one test, so the fixture's reset is called by hand; without it the fish and
    // notices of the previous case would remain.
    SetUp();
    for (int w : {10, 20, 30, 40, 25}) KeepFish(Landed(1, w), trip, Collect);
    // Counted before the sixth fish is taken: Landed uses one free record and the push-out gives
    // one back, so the count must end where it began.
    const int free_before = ThePool().Count(FishList::kFree);
    KeepFish(Landed(1, c.sixth), trip, Collect);
    EXPECT_EQ(Weights(), c.left) << c.sixth;
    ASSERT_EQ(g_notices.size(), 1u) << c.sixth;
    EXPECT_EQ(g_notices[0], c.message);
    EXPECT_EQ(ThePool().Count(FishList::kFree), free_before) << "the released record is back in the pool";
  }
}

TEST_F(LiveWellTest, NetworkGamesReleaseQuietlyAndTournamentsKeepTheirClassAndCapacity) {
  LiveWellRules network;
  network.network = true;
  // The sixth fish still pushes one out, but no message may be collected.
  for (int w : {10, 20, 30, 40, 50, 60}) KeepFish(Landed(0, w), network, Collect);
  EXPECT_EQ(LiveWellCount(), 5);
  EXPECT_TRUE(g_notices.empty());

  SetUp();
  LiveWellRules salmon;
  salmon.tournament = true;
  salmon.speciesClass = 2;
  salmon.capacity = 10;
  KeepFish(Landed(0, 80), salmon, Collect);  // a trout does not count in a salmon tournament
  EXPECT_EQ(LiveWellCount(), 0);
  // The refused trout's record must be back as well, which makes the whole pool free again.
  EXPECT_EQ(ThePool().Count(FishList::kFree), kFishPoolSize);
  // Weights 100 to 110 for ten places: the fish of 100 goes, so the last one left weighs 101.
  for (int i = 0; i < 11; ++i) KeepFish(Landed(10, 100 + i), salmon, Collect);
  EXPECT_EQ(LiveWellCount(), 10);
  EXPECT_EQ(LiveWellFish().back()->weight, 101);
}

TEST_F(LiveWellTest, ReleaseMessagesByPoundsOuncesAndLength) {
  FishRecord fish;
  LiveWellRules rules;
  // Below 10 the message switches to ounces, and 9 * 16 / 10 is cut from 14.4 to 14.
  fish.weight = 9;
  EXPECT_EQ(ReleaseMessage(fish, rules), "Your live well is full: the 14 oz. fish was let go.");
  // Whole pounds only; the remaining 3 tenths are dropped from the message.
  fish.weight = 153;
  EXPECT_EQ(ReleaseMessage(fish, rules), "Your live well is full: the 15 lb. fish was let go.");
  rules.byLength = true;
  fish.weight = 100;  // 29.1 inches
  EXPECT_EQ(ReleaseMessage(fish, rules), "Your live well is full: the 29 inch fish was let go.");
}

TEST_F(LiveWellTest, ReleasingAKeptFishGivesItsRecordBack) {
  const LiveWellRules trip;
  KeepFish(Landed(0, 30), trip, Collect);
  KeepFish(Landed(0, 20), trip, Collect);
  const FishRecord* lighter = LiveWellFish()[1];
  EXPECT_TRUE(ReleaseFromLiveWell(*lighter));
  // The record is now in the free list. The second call just compares its address with the one
  // fish still kept, so it finds nothing.
  EXPECT_FALSE(ReleaseFromLiveWell(*lighter)) << "released once only";
  EXPECT_EQ(Weights(), (std::vector<int>{30}));
  EmptyLiveWell();
  EXPECT_EQ(ThePool().Count(FishList::kFree), kFishPoolSize);
}

TEST_F(LiveWellTest, ASavedLiveWellComesBackInOrderAndBadEntriesAreRefused) {
  // Restored lighter first, so the order checked below comes from the insertion and not from the
  // calls.
  EXPECT_TRUE(RestoreKeptFish(10, 120));
  EXPECT_TRUE(RestoreKeptFish(3, 150));
  // The refusals lie just outside the limits: type 18 is one past the last and -1 one below the
  // first. A weight of 0 is no fish, and 70000 does not fit the record's 16 bits.
  EXPECT_FALSE(RestoreKeptFish(18, 50));
  EXPECT_FALSE(RestoreKeptFish(-1, 50));
  EXPECT_FALSE(RestoreKeptFish(0, 0));
  EXPECT_FALSE(RestoreKeptFish(0, 70000));
  EXPECT_EQ(Weights(), (std::vector<int>{150, 120}));
  EXPECT_EQ(LiveWellFish()[1]->animGroup, 2) << "a salmon's animation group";
  // Empties the free list without keeping the records; the pool's Reset in TearDown recovers them.
  while (ThePool().Take()) {
  }
  EXPECT_FALSE(RestoreKeptFish(0, 30)) << "no free record left";
}

TEST(KeepRules, WhichFishMayBeKept) {
  LiveWellRules trip;
  LiveWellRules trout;
  trout.tournament = true;
  trout.speciesClass = 0;
  LiveWellRules salmonNoReplace;
  salmonNoReplace.tournament = true;
  salmonNoReplace.speciesClass = 2;
  // Three places let counts of 1, 2 and 3 stand for room left, the last place and a full live
  // well.
  salmonNoReplace.capacity = 3;
  salmonNoReplace.cantReplace = true;
  struct Case {
    const LiveWellRules* rules;
    int species, weight;
    bool tackleOk;
    int count;
    bool keepable;
    int note;
  };
  // Note 1356 goes with a refusal by species, weight or tackle, 1352 with a full live well. 1353
  // is a warning on a fish that may still be kept. The weights sit on both sides of the limits: 2
  // and 3 on a trip, 29 and 30 for salmon.
  const Case cases[] = {
      {&trip, 0, 2, true, 0, false, 1356},   // 0.2 lb
      {&trip, 0, 3, true, 0, true, 0},
      {&trip, 6, 50, true, 0, false, 1356},  // not a game fish
      {&trip, 17, 50, true, 0, false, 1356},
      {&trip, 16, 5, true, 5, true, 0},      // a full live well on a trip still takes the fish
      {&trout, 10, 200, true, 0, false, 1356},  // another class
      {&trout, 0, 3, true, 0, true, 0},
      {&trout, 0, 30, false, 0, false, 1356},   // the tackle lock broken
      {&salmonNoReplace, 10, 29, true, 0, false, 1356},  // salmon from 3 lb. on
      {&salmonNoReplace, 10, 30, true, 1, true, 0},
      {&salmonNoReplace, 10, 30, true, 2, true, 1353},  // one place left
      {&salmonNoReplace, 10, 30, true, 3, false, 1352},  // full
  };
  for (const Case& c : cases) {
    FishRecord fish;
    fish.species = c.species;
    fish.weight = uint16_t(c.weight);
    const KeepChoice choice = KeepChoiceFor(fish, *c.rules, c.tackleOk, c.count);
    EXPECT_EQ(choice.keepable, c.keepable) << c.species << " " << c.weight << " " << c.count;
    EXPECT_EQ(choice.note, c.note) << c.species << " " << c.weight << " " << c.count;
  }
}

TEST(KeepRules, TheTournamentTackleLock) {
  LureSelection fly, spoon;
  fly.category = 7;
  spoon.category = 1;
  // One rules object is changed step by step, so each expectation rests on the assignments above
  // it and their order matters.
  TackleRules rules;
  EXPECT_TRUE(TackleWithinRules(rules, spoon));
  rules.tournament = true;
  rules.tackle_type = 0;  // flies only
  EXPECT_TRUE(TackleWithinRules(rules, fly));
  EXPECT_FALSE(TackleWithinRules(rules, spoon));
  rules.tackle_type = 1;
  rules.restriction = 1;
  // Relies on the default locked_category, which has not been set at this point.
  EXPECT_TRUE(TackleWithinRules(rules, spoon)) << "nothing locked before the first cast";
  rules.locked_category = 2;
  EXPECT_FALSE(TackleWithinRules(rules, spoon));
  rules.locked_category = 1;
  EXPECT_TRUE(TackleWithinRules(rules, spoon));
}

TEST(LogBookList, ValuesTotalsAndPictures) {
  LiveWellRules rules;
  rules.capacity = 2;
  FishRecord a, b, c;
  a.species = 0, a.weight = 153;  // 15 lb. 4 oz.
  b.species = 3, b.weight = 7;    // 11 oz.
  c.species = 1, c.weight = 5;
  const LogBookList list = BuildLogBookList({&a, &b, &c}, rules);
  ASSERT_EQ(list.entries.size(), 2u) << "no more entries than the capacity";
  EXPECT_EQ(list.entries[0].value, "15 lb. 4 oz.");
  EXPECT_EQ(list.entries[1].value, "0 lb. 11 oz.");
  // rfind with position 0 tests for a prefix, so just the numbering is checked and not the fish
  // name after it.
  EXPECT_EQ(list.entries[0].label.rfind("1. ", 0), 0u);
  EXPECT_EQ(list.entries[1].label.rfind("2. ", 0), 0u);
  // The fish beyond the capacity is left out of the total too: 153 + 7 = 160. With the third fish
  // it would be 165, or 16 lb. 8 oz.
  EXPECT_EQ(list.total, "16 lb. 0 oz.");
  rules.byLength = true;
  EXPECT_EQ(BuildLogBookList({&a}, rules).entries[0].value, "31.3 inches");
  EXPECT_EQ(ValueText(163, false), "16 lb. 4 oz.");

  // Prize looks for types 0, 1, 3, 7, 11, 15 only; types 0 and 1 keep one of two by record.
  namespace lw = live_well_layout;
  FishRecord fish;
  fish.weight = 60;
  for (int type = 0; type < kFishTypes; ++type) {
    fish.species = type;
    const bool special = type == 0 || type == 1 || type == 3 || type == 7 || type == 11 || type == 15;
    // The fish weighs 60, so a prize weight of 61 is just missed, while 60 is reached: equal is
    // enough for the prize look.
    EXPECT_EQ(FishPictureOf(fish, 61), type) << type;
    EXPECT_EQ(FishPictureOf(fish, 60) >= kFishTypes, special) << type;
  }
  fish.species = 0;
  fish.favouritePicture = 1;
  // An odd favouritePicture selects the second prize look, so it must differ from variant 0.
  EXPECT_NE(FishPictureOf(fish, 60), lw::FishPicture(0, true, 0));
  // Type 15 has the last prize picture, 25, which ties the numbering to the picture count of 26.
  EXPECT_EQ(lw::FishPicture(15, true, 0), lw::kFishPictureCount - 1);
  EXPECT_EQ(lw::FishPicture(18, false, 0), -1);
}

TEST(KeepRules, TheDialogLine) {
  LiveWellRules rules;
  FishRecord fish;
  fish.weight = 23;
  EXPECT_EQ(CatchLine(fish, rules), "    2 lb. 4 oz.");  // the species name comes from the names table
  // The first weight that falls into the ounces wording, counting down from a pound.
  fish.weight = 9;
  EXPECT_EQ(CatchLine(fish, rules), "           14 oz.");
  // Scoring by length takes precedence over the weight wordings, and the length of 312 tenths
  // prints as 31.2.
  rules.byLength = true;
  fish.weight = 150;
  EXPECT_EQ(CatchLine(fish, rules), "           31.2 inches");
}

}  // namespace
