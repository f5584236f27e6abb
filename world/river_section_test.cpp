/*
 * Exercises river files from disk to the current section: the fixture writes small records into a
 * scratch directory, and the tests then build the catalogue, load sections and probe other rivers.
 * The species class table and the choice of the trip month are checked without files. The current
 * river is shared static state, so the fixture resets it before and after each test.
 */
#include "world/river_section.h"

#include <gtest/gtest.h>

#include "app/screen_flow.h"
#include "platform/message_box.h"
#include "toolbox/resources/tb_test_files.h"
#include "world/fish_classes.h"
#include "world/river_catalogue.h"

namespace {

// Fills slots from 0 in list order with sizes that differ by slot, so a test can tell which slot
// was read. Every slot gets the same season, a mask with bit 0 for month 0.
RiverRecord River(const char* name, std::initializer_list<int> fish_types, uint16_t season) {
  RiverRecord r;
  SetRiverName(r, name);
  int slot = 0;
  for (int type : fish_types) {
    r.fishType[size_t(slot)] = type;
    r.typicalMaxSize[size_t(slot)] = uint16_t(100 + slot);
    r.prizeSize[size_t(slot)] = uint16_t(80 + slot);
    r.commonSize[size_t(slot)] = uint16_t(40 + slot);
    r.seasonMonths[size_t(slot)] = season;
    ++slot;
  }
  return r;
}

class RiverSectionTest : public TBScratchDirTest {
 protected:
  void SetUp() override {
    TBScratchDirTest::SetUp();
    ResetCurrentRiver();
    // With a game type other than none, LoadRiverSection skips the random draw of a trip month.
    SetGameType(kGameTypeCareer);
  }
  void TearDown() override {
    SetGameType(kGameTypeNone);
    ResetCurrentRiver();
    TBScratchDirTest::TearDown();
  }
  void Install(int river, int section, const RiverRecord& record, int version = kRiverFileLatestVersion) {
    WriteFile(RiverFileName(river, section), WriteRiverFile(record, version));
  }
};

TEST_F(RiverSectionTest, TheCatalogueListsTheRiversWithASectionZeroFileInOrder) {
  // Installed out of order, so the ascending list expected below has to come from the catalogue
  // itself.
  for (int n : {12, 3, 0, 49, 7, 8, 9}) Install(n, 0, River("R", {0}, 1));
  // River 5 has no section 0 file, so the count stays 7 and its index is -1.
  Install(5, 1, River("only section 1", {0}, 1));
  BuildRiverCatalogue();
  ASSERT_EQ(CatalogueCount(), 7);
  const int expected[] = {0, 3, 7, 8, 9, 12, 49};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(CatalogueRiver(i), expected[i]);
  EXPECT_EQ(CatalogueRiver(7), kNoRiver);
  EXPECT_EQ(CatalogueRiver(-1), kNoRiver);
  EXPECT_EQ(CatalogueIndexOf(12), 5);
  EXPECT_EQ(CatalogueIndexOf(5), -1);
  EXPECT_EQ(ExtraRivers(), (std::vector<int>{12, 49}));
}

TEST_F(RiverSectionTest, LoadingMakesTheSectionCurrentAndAFailedLoadChangesNothing) {
  Install(3, 2, River("Third", {4}, 1));
  ASSERT_TRUE(LoadRiverSection(3, 2));
  EXPECT_EQ(CurrentRiver(), 3);
  EXPECT_EQ(CurrentSection(), 2);
  EXPECT_EQ(RiverName(CurrentRiverRecord()), "Third");

  // Both failing loads below raise a message box, so the answer is arranged first.
  plat::AnswerOpenMessageBox(1);
  EXPECT_FALSE(LoadRiverSection(4, 0));  // missing
  // This file opens, so the load fails later than the missing one, in ReadRiverFile.
  WriteFile(RiverFileName(3, 3), std::string("\x63\0\0\0", 4));  // version 99
  EXPECT_FALSE(LoadRiverSection(3, 3));
  EXPECT_EQ(CurrentRiver(), 3);
  EXPECT_EQ(CurrentSection(), 2);
  EXPECT_EQ(RiverName(CurrentRiverRecord()), "Third");
}

TEST_F(RiverSectionTest, ProbingAnotherRiverLeavesTheCurrentRecordAlone) {
  // 0x00F covers months 0 .. 3 and 0x300 months 8 and 9, so the two rivers share no month.
  Install(1, 0, River("Current", {0, 1}, 0x00F));
  Install(2, 0, River("Probed", {10, 7}, 0x300));
  ASSERT_TRUE(LoadRiverSection(1, 0));
  EXPECT_TRUE(RiverHasSpecies(2, kSpeciesSalmon));
  EXPECT_TRUE(RiverHasSpecies(2, kSpeciesSeaRunTrout));
  EXPECT_FALSE(RiverHasSpecies(2, kSpeciesTrout));
  EXPECT_FALSE(RiverHasSpecies(9, kSpeciesTrout));  // missing river
  EXPECT_EQ(RiverSpeciesInSeason(2, kSpeciesSalmon, 8), 1u << 8);
  // Month 2 is in season on the current river only; 0 shows that the probed record was used.
  EXPECT_EQ(RiverSpeciesInSeason(2, kSpeciesSalmon, 2), 0u);
  EXPECT_EQ(RiverName(CurrentRiverRecord()), "Current");
  int common = 0, prize = 0;
  // Type 1 sits in slot 1, hence 100 + 1, 40 + 1 and 80 + 1.
  EXPECT_EQ(SpeciesParameters(1, common, prize), 101);
  EXPECT_EQ(common, 41);
  EXPECT_EQ(prize, 81);
  EXPECT_EQ(SpeciesParameters(10, common, prize), 1);  // not on the current river
  EXPECT_EQ(common, 1);
  EXPECT_EQ(prize, 1);
}

TEST(SpeciesClass, TheTableOfEighteenTypes) {
  const int expected[] = {0, 0, 0, 0, 0, 0, 3, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3};
  for (int type = 0; type < 18; ++type) EXPECT_EQ(SpeciesClassOf(type), expected[type]) << type;
  // The types just outside 0 .. 17 get the trout class.
  EXPECT_EQ(SpeciesClassOf(18), kSpeciesTrout);
  EXPECT_EQ(SpeciesClassOf(-1), kSpeciesTrout);
}

TEST(TripMonth, TheFirstMonthInSeasonFromTheStart) {
  const struct {
    uint16_t season;
    int start, month;
  } cases[] = {
      {0x0FFF, 5, 5},      // every month
      {1u << 3, 5, 3},     // wraps past December
      {1u << 5, 5, 5},     // the start itself
      {0x0000, 5, 6},      // nothing in season: 13 steps on
      {0x0000, 11, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseTripMonth(River("R", {0}, c.season), c.start), c.month) << c.season << " " << c.start;
  }
  // Slots after the first unused one do not count.
  RiverRecord r = River("R", {0}, 0);
  // Slot 0 is used but has no season. If slot 2 counted, the answer would be 7; instead 13 steps
  // from 0 end at 1.
  r.seasonMonths[2] = 1u << 7;
  EXPECT_EQ(ChooseTripMonth(r, 0), 1);
}

}  // namespace
