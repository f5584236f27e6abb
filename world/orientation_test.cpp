/*
 * Checks the orientation arithmetic against tables of worked values. Turning and counter-turning
 * share one table, so their different handling of empty numbers shows side by side. Placement is
 * checked both by corner examples and by a round trip over the whole grid.
 */
#include "world/orientation.h"

#include <gtest/gtest.h>

TEST(Orientation, TurningKeepsMirrorsAndEmptyTiles) {
  struct Case { uint16_t number; int r; uint16_t turned; uint16_t counter; };
  const Case cases[] = {
      {0x0005, 4, 0x4005, 0xC005},
      {0xC005, 4, 0x0005, 0x8005},
      {0x7005, 8, 0xF005, 0xF005},  // mirror bits 1 and 2 kept
      {0x9123, 12, 0x5123, 0xD123},
      {0x0000, 4, 0x0000, 0xC000},  // an empty tile is not turned
      {0x4000, 8, 0x4000, 0xC000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TurnTileNumber(c.number, c.r), c.turned) << std::hex << c.number;
    EXPECT_EQ(CounterTurnScreen(c.number, c.r), c.counter) << std::hex << c.number;
  }
}

TEST(Orientation, PlacementOfTheCornersAndItsInverse) {
  struct Case { int o; TilePosition file; TilePosition placed; };
  // The last case has o = 5: its mirror bit is masked off, so it places like 4.
  const Case cases[] = {
      {0, {0, 0}, {0, 0}},   {4, {0, 0}, {0, 13}},  {8, {0, 0}, {13, 13}}, {12, {0, 0}, {13, 0}},
      {4, {2, 5}, {5, 11}},  {12, {2, 5}, {8, 2}},  {8, {2, 5}, {11, 8}},  {5, {0, 0}, {0, 13}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaceTurned(c.o, c.file), c.placed) << c.o;
    EXPECT_EQ(UnplaceTurned(c.o, c.placed), c.file) << c.o;
  }
  // All 196 positions must come back under each rotation, which also proves that no two share a
  // place.
  for (int o : {0, 4, 8, 12}) {
    for (int i = 0; i < 14; ++i) {
      for (int j = 0; j < 14; ++j) EXPECT_EQ(UnplaceTurned(o, PlaceTurned(o, {i, j})), (TilePosition{i, j}));
    }
  }
}

TEST(Orientation, ViewRotationByHeadingQuadrant) {
  struct Case { int heading; int r; };
  // The headings sit on both sides of the quadrant edges: 8191 still gives 4, 8192 gives 8, and
  // 57344 wraps round to 4.
  for (const Case& c : {Case{0, 4}, Case{8191, 4}, Case{8192, 8}, Case{16384, 8}, Case{32768, 12},
                        Case{49152, 0}, Case{57343, 0}, Case{57344, 4}, Case{65535, 4}}) {
    EXPECT_EQ(ViewRotationForHeading(c.heading), c.r) << c.heading;
  }
}
