/*
 * Checks how a view is filled from screen files, scrolled, turned and searched for features and
 * water. The fixture writes a numbered screen library and a small section map into a scratch
 * directory and points the shared section map at them, so each tile and record in a view can be
 * traced to its screen and file position. Most expectations compare two views that reached the
 * same state by different routes: a whole screen against single lines, binary against text,
 * scrolled against freshly filled.
 */
#include "world/fishing_view.h"

#include <gtest/gtest.h>

#include "toolbox/graphics/tb_bitmap.h"
#include "toolbox/resources/tb_test_files.h"
#include "world/fishing_view_transforms.h"
#include "world/section_map.h"

namespace {

// Screen s: every tile numbered after its screen and file position, every record with a
// feature of 1..4 so that nothing is derived at random.
ScreenRecord NumberedScreen(int s) {
  ScreenRecord screen;
  for (int t = 0; t < kScreenTileCount; ++t) {
    // With screens 1 to 4 and 9 the largest number is 9 * 200 + 195 = 1995, so the mask cuts
    // nothing off and no two of these tiles share a number.
    screen.tiles[t] = static_cast<uint16_t>((s * 200 + t) & 0xFFF);
    TileRecord& r = screen.records[t];
    r.feature = 1 + t % 4;
    r.featureActive = 1;
    // Tile 0 is a multiple of both 7 and 9, so it carries overlay 20 and object 300; the
    // orientation test relies on that.
    r.overlay = static_cast<uint16_t>(t % 7 == 0 ? 20 + t : 0);
    r.object = static_cast<uint16_t>(t % 9 == 0 ? 300 + t : 0);
    r.objectX = static_cast<int16_t>(t % 60);
    // Tells which screen a record came from, whatever place it is turned to.
    r.tileValueA = static_cast<uint16_t>(s);
  }
  return screen;
}

std::string TextTable(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// River 1 and section 0 have to agree with the name RIV10.SCR written in SetUp.
constexpr int kRiver = 1;
constexpr int kBlockFirst = 8, kBlockLast = 12;  // a 5 x 5 block of screens around (10, 10)

uint32_t BlockCell(int c, int r) {
  // Stepping one screen along a row or column changes both the screen number and the orientation,
  // so a mix-up of neighbours shows. Cell (10, 10) gives screen 1 + 20 % 4 = 1 and orientation 40
  // % 4 * 4 = 0, the unturned screen that the tests start from.
  return EncodeSectionCell({static_cast<uint16_t>(1 + (c + r) % 4), static_cast<uint8_t>(((c * 3 + r) % 4) * 4), 0,
                            static_cast<uint8_t>(c % 16), static_cast<uint8_t>(r % 16), 3});
}

constexpr int kHeadings[] = {0, 16384, 32768, 49152};  // rotations 4, 8, 12, 0

class FishingViewTest : public TBScratchDirTest {
 protected:
  void SetUp() override {
    TBScratchDirTest::SetUp();
    std::vector<ScreenRecord> screens;
    for (int s = 1; s <= 4; ++s) screens.push_back(NumberedScreen(s));
    WriteFile("screensr.scr", WriteScreenLibrary(screens));
    // Cells outside the block stay 0, which stands for no screen; the edge tests depend on this.
    std::vector<uint32_t> cells(kSectionCellCount);
    for (int r = kBlockFirst; r <= kBlockLast; ++r) {
      for (int c = kBlockFirst; c <= kBlockLast; ++c) cells[r * 640 + c] = BlockCell(c, r);
    }
    std::string bytes;
    ASSERT_TRUE(WriteSectionMap(cells, bytes));
    WriteFile("RIV10.SCR", bytes);
    CurrentSectionMap().SetSection(kRiver, 0);
    // The files are written anew for each test under the same river and section, so cells held
    // from an earlier test must be dropped.
    CurrentSectionMap().Invalidate();
  }

  // A failed ASSERT_EQ leaves only this helper, at the first tile that differs; the calling test
  // runs on. Origin and neighbours are not compared here.
  static void ExpectSameTiles(const FishingView& a, const FishingView& b, const std::string& where) {
    for (int p = 0; p < kScreenTileCount; ++p) {
      ASSERT_EQ(a.tiles()[p].number, b.tiles()[p].number) << where << " tile " << p;
      ASSERT_EQ(a.tiles()[p].record, b.tiles()[p].record) << where << " tile " << p;
      ASSERT_EQ(a.tiles()[p].sourceRotation, b.tiles()[p].sourceRotation) << where << " tile " << p;
    }
    EXPECT_EQ(a.featureList(), b.featureList()) << where;
  }

  // The angler on the top-left screen corner's tile grid of screen (10, 10).
  static constexpr int32_t kAnglerX = 10 * 840 + 420, kAnglerY = 10 * 840 + 839;
};

}  // namespace

TEST_F(FishingViewTest, LoadScreenPlacesAndTurnsByOrientation) {
  struct Case { int o; int position_of_file_0; };
  // File tile 0 goes clockwise round the corners of the 14 x 14 grid: top left 0, top right 13,
  // bottom right 195, bottom left 13 * 14 = 182.
  for (const Case& c : {Case{0, 0}, Case{4, 13}, Case{8, 195}, Case{12, 182}}) {
    FishingView view;
    // The low bits hold the screen number and the top four the orientation. Screen 2's file tile 0
    // is numbered 2 * 200 = 400, the value expected below.
    view.LoadScreen(2 | (c.o << 12));
    const ViewTile& tile = view.tiles()[c.position_of_file_0];
    EXPECT_EQ(tile.number, TurnTileNumber(400, c.o)) << c.o;
    EXPECT_EQ(tile.record.tileValueA, 2);
    EXPECT_EQ(tile.record.object, TurnTileNumber(300, c.o)) << c.o;
    EXPECT_EQ(tile.record.overlay, TurnTileNumber(20, c.o)) << c.o;
    EXPECT_EQ(tile.sourceRotation, c.o);
    // Every tile has a feature here, so every position is listed.
    ASSERT_EQ(view.featureList().size(), 196u);
    // The feature list counts tile positions from 1, hence the - 1.
    EXPECT_EQ(view.tiles()[view.featureList()[0] - 1].record.feature, view.tiles()[0].record.feature);
  }
  // A feature of 6 is derived again in an unturned screen only (overlay 3 is a rock, kind 1).
  ScreenRecord six;
  for (TileRecord& r : six.records) r = {.overlay = 3, .feature = 6, .featureActive = 0};
  WriteFile("screensr.scr", WriteScreenLibrary({six}));
  FishingView view;
  view.LoadScreen(1);
  EXPECT_EQ(view.tiles()[0].record.feature, 1u);
  EXPECT_EQ(view.tiles()[0].record.featureActive, 1);
  view.LoadScreen(1 | 0x4000);
  EXPECT_EQ(view.tiles()[0].record.feature, 6u);
}

TEST_F(FishingViewTest, ReadScreenLineMatchesLoadScreen) {
  for (int o : {0, 4, 8, 12}) {
    // The second view never loads a screen, so ReadScreenLine has to work from the files alone.
    FishingView whole, line;
    const int number = 3 | (o << 12);
    whole.LoadScreen(number);
    for (int index = 0; index < kScreenTiles; ++index) {
      for (bool column : {false, true}) {
        std::array<uint16_t, kScreenTiles> tiles;
        std::array<TileRecord, kScreenTiles> records;
        ASSERT_TRUE(line.ReadScreenLine(number, index, column, tiles, records));
        for (int n = 0; n < kScreenTiles; ++n) {
          // Entry 5 of column 3 is position 5 * 14 + 3 = 73; entry 5 of row 3 is 3 * 14 + 5 = 47.
          const int p = column ? n * 14 + index : index * 14 + n;
          EXPECT_EQ(tiles[n], whole.tiles()[p].number) << o << " " << index << " " << column << " " << n;
          EXPECT_EQ(records[n], whole.tiles()[p].record) << o << " " << index << " " << column << " " << n;
        }
      }
    }
    std::array<uint16_t, kScreenTiles> tiles;
    std::array<TileRecord, kScreenTiles> records;
    EXPECT_FALSE(line.ReadScreenLine(number, 14, false, tiles, records));
    EXPECT_FALSE(line.ReadScreenLine(number, -1, true, tiles, records));
  }
}

TEST_F(FishingViewTest, TextTwinStandsInForAMissingBinary) {
  FishingView binary;
  // Loaded while the binary library still exists, so this view holds the expected tiles after the
  // file is removed.
  binary.LoadScreen(4 | 0x8000);
  std::vector<ScreenRecord> screens;
  for (int s = 1; s <= 4; ++s) screens.push_back(NumberedScreen(s));
  WriteFile("screensr.res", TextTable(WriteScreenLibraryText(screens)));
  std::filesystem::remove(Path("screensr.scr"));
  FishingView text;
  text.LoadScreen(4 | 0x8000);
  ExpectSameTiles(binary, text, "text twin");
  std::array<uint16_t, kScreenTiles> tiles;
  std::array<TileRecord, kScreenTiles> records;
  ASSERT_TRUE(text.ReadScreenLine(4 | 0x8000, 3, true, tiles, records));
  EXPECT_EQ(tiles[5], binary.tiles()[5 * 14 + 3].number);
  // Neither file: the view keeps what it had.
  std::filesystem::remove(Path("screensr.res"));
  // Asks for another screen than the one shown; a view that was cleared or partly filled would
  // differ from screen 4.
  text.LoadScreen(1);
  ExpectSameTiles(binary, text, "no library");
}

TEST_F(FishingViewTest, SpecialScreensComeFromTheRiversFile) {
  WriteFile("rspcl05.scr", WriteScreenLibrary({NumberedScreen(9)}));
  CurrentSectionMap().SetSection(5, 0);
  FishingView view;
  // The common library ends at screen 4, so the value 9 can only come from the river's own file,
  // whose first screen answers to 3901.
  view.LoadScreen(3901);
  EXPECT_EQ(view.tiles()[0].number, (9 * 200) & 0xFFF);
  EXPECT_EQ(view.tiles()[0].record.tileValueA, 9);
}

TEST_F(FishingViewTest, UnturnedViewOfAScreenIsThatScreen) {
  FishingView view, screen;
  // The angler stands at view point (420, 839), so the origin is (8820 - 420, 9239 - 839) = (8400,
  // 8400), the corner of screen (10, 10).
  view.Enter(kAnglerX, kAnglerY, 49152);  // looking north: no turn
  ASSERT_EQ(view.rotation(), 0);
  EXPECT_EQ(view.origin(), (TBPoint{8400, 8400}));
  screen.LoadScreen(CellScreenWithOrientation(BlockCell(10, 10)));
  ExpectSameTiles(view, screen, "screen (10, 10)");
  EXPECT_EQ(view.currentScreen(), CellScreenWithOrientation(BlockCell(10, 10)));
}

TEST_F(FishingViewTest, ScrollingAcrossSeamsMatchesAFreshFill) {
  struct Step { int dx, dy, count; };
  // Three tiles right, five up, seven left and two down: in the unturned view this shows parts of
  // the screens to the right, above and to the left, and stays inside the block.
  const Step path[] = {{1, 0, 3}, {0, -1, 5}, {-1, 0, 7}, {0, 1, 2}};
  for (int heading : kHeadings) {
    FishingView scrolled;
    scrolled.Enter(kAnglerX, kAnglerY, heading);
    const TBPoint start = scrolled.origin();
    int steps = 0;
    for (const Step& s : path) {
      for (int i = 0; i < s.count; ++i) {
        ASSERT_TRUE(scrolled.ScrollView(s.dx, s.dy));
        ++steps;
        FishingView fresh;
        // Taking the shift from the origins gives world units under every heading, so the test
        // need not turn the view's directions itself.
        const TBPoint moved = {scrolled.origin().x - start.x, scrolled.origin().y - start.y};
        fresh.Enter(kAnglerX + moved.x, kAnglerY + moved.y, heading);
        ASSERT_EQ(fresh.origin(), scrolled.origin());
        ExpectSameTiles(scrolled, fresh, "heading " + std::to_string(heading) + " step " + std::to_string(steps));
        EXPECT_EQ(scrolled.neighbours(), fresh.neighbours());
      }
    }
  }
}

TEST_F(FishingViewTest, ScrollingStopsAtTheMapsEdges) {
  FishingView view;
  view.Enter(420, 839, 49152);
  ASSERT_EQ(view.origin(), (TBPoint{0, 0}));
  EXPECT_FALSE(view.ScrollView(-1, 0));
  EXPECT_FALSE(view.ScrollView(0, -1));
  EXPECT_EQ(view.origin(), (TBPoint{0, 0}));
  EXPECT_TRUE(view.ScrollView(1, 0));
  EXPECT_EQ(view.origin(), (TBPoint{60, 0}));
  FishingView far;
  // Puts the origin one screen, 840 units, short of the right and bottom edges, so there is no
  // tile left to scroll to.
  far.Enter(kWorldWidth - 420, kWorldHeight - 1, 49152);
  EXPECT_FALSE(far.ScrollView(1, 0));
  EXPECT_FALSE(far.ScrollView(0, 1));
  // A step of nothing counts as refused as well.
  EXPECT_FALSE(far.ScrollView(0, 0));
}

TEST_F(FishingViewTest, NeighboursInViewOrderAndEmptyBeyondTheSection) {
  // Looking east (r = 4): ahead is the screen to the east, behind the one to the west.
  FishingView view;
  view.Enter(kAnglerX, kAnglerY, 0);
  ASSERT_EQ(view.rotation(), 4);
  // The view stores its neighbours as seen under its own turn: the low half of a cell is turned
  // back by the rotation and the high half stays as in the map.
  const auto turned = [](uint32_t cell) {
    return (cell & 0xFFFF0000u) | CounterTurnScreen(static_cast<uint16_t>(cell), 4);
  };
  const TBPoint at = view.ViewToWorld({420, 839});
  const int c = ScreenColumnOf(at.x), r = ScreenRowOf(at.y);
  // The first index runs from ahead (0) to behind (2), the second from left (0) to right (2).
  EXPECT_EQ(view.neighbours()[1][1], turned(BlockCell(c, r)));
  EXPECT_EQ(view.neighbours()[0][1], turned(BlockCell(c + 1, r)));
  EXPECT_EQ(view.neighbours()[2][1], turned(BlockCell(c - 1, r)));
  EXPECT_EQ(view.neighbours()[1][2], turned(BlockCell(c, r + 1)));  // the right hand is south

  // Negative positions are off the map, not screen 0's column.
  FishingView off;
  off.Enter(-100, kAnglerY, 49152);
  for (const auto& row : off.neighbours()) {
    for (uint32_t cell : row) EXPECT_EQ(cell, 0u);
  }

  // On the block's west edge looking east nothing lies behind: the angler steps one screen on.
  FishingView edge;
  // x = 6750 lies in column 8, and column 7 behind it is empty. One screen on, x = 7590 lies in
  // column 9 with column 8 behind.
  edge.Enter(kBlockFirst * 840 + 30, kAnglerY, 0);
  EXPECT_EQ(edge.angler().x, kBlockFirst * 840 + 30 + 840);
  EXPECT_NE(edge.neighbours()[2][1], 0u);
}

TEST(FishingViewTransforms, InverseAndTheAnglersPoint) {
  const TBPoint origin = {1200, 3000};
  struct Case { int r; TBPoint angler; };
  // For r = 4 the point (420, 839) turns to (840 - 839, 420) = (1, 420); the offset makes it (421,
  // 840) and the origin (1621, 3840).
  for (const Case& c : {Case{0, {1620, 3839}}, Case{4, {1621, 3840}}, Case{8, {1620, 3840}}, Case{12, {1619, 3840}}}) {
    EXPECT_EQ(ViewToWorld({420, 839}, origin, c.r), c.angler) << c.r;
    // Three corners and an uneven point: swapped axes could pass at (0, 0) or (839, 839), but not
    // at (17, 800).
    for (const TBPoint v : {TBPoint{0, 0}, TBPoint{839, 0}, TBPoint{17, 800}, TBPoint{839, 839}}) {
      EXPECT_EQ(WorldToView(ViewToWorld(v, origin, c.r), origin, c.r), v) << c.r;
    }
  }
  // Looking east, up the view is +x.
  EXPECT_GT(ViewToWorld({420, 0}, origin, 4).x, ViewToWorld({420, 839}, origin, 4).x);
}

TEST_F(FishingViewTest, NearestFeatureByMaskWithTiesToTheFirst) {
  ScreenRecord screen;
  screen.records[1] = {.feature = 2, .featureActive = 1};
  screen.records[5] = {.feature = 2, .featureActive = 1};
  screen.records[100] = {.feature = 9, .featureActive = 1};
  WriteFile("screensr.scr", WriteScreenLibrary({screen}));
  FishingView view;
  view.LoadScreen(1);
  // Midway between tiles 1 and 5 (both 120 away): the first listed wins.
  TBPoint point = view.TileCentre(3);
  // Bit n of the mask admits feature n. The call returns the feature found and moves the point to
  // the centre of its tile.
  EXPECT_EQ(view.NearestFeature(point, 1u << 2), 2);
  EXPECT_EQ(point, view.TileCentre(1));
  point = view.TileCentre(5);
  EXPECT_EQ(view.NearestFeature(point, (1u << 2) | (1u << 9)), 2);
  EXPECT_EQ(point, view.TileCentre(5));
  point = view.TileCentre(5);
  // Tile 5 lies right under the point but its feature 2 is not in the mask, so the distant tile
  // 100 is found.
  EXPECT_EQ(view.NearestFeature(point, 1u << 9), 9);
  EXPECT_EQ(point, view.TileCentre(100));
  point = {5, 5};
  EXPECT_EQ(view.NearestFeature(point, 1u << 8), 0);
  // Without a match the point does not keep its value but becomes the view's origin.
  EXPECT_EQ(point, view.origin());
}

TEST(FishingViewWater, WaterColoursOnlyAndClamped) {
  // Two rows of two pixels, each padded to four bytes: 96 and 50, then 245 and 112. Point (0, 9)
  // is clamped to (0, 1) and gives 245; (9, 9) is clamped to (1, 1), where 112 is no water colour.
  uint8_t pixels[8] = {96, 50, 0, 0, 245, 112, 0, 0};
  const TBBitmap bitmap{2, 2, 1, 4, pixels};
  struct Case { int x, y, want; };
  for (const Case& c : {Case{-5, -5, 96}, Case{1, 0, 0}, Case{0, 9, 245}, Case{9, 9, 0}, Case{0, 0, 96}}) {
    EXPECT_EQ(IsWaterPixel(bitmap, c.x, c.y), c.want) << c.x << "," << c.y;
  }
  EXPECT_EQ(IsWaterPixel(TBBitmap{}, 0, 0), 0);
}
