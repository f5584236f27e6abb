#include "world/river_map.h"

#include <gtest/gtest.h>

#include <vector>

#include "toolbox/ui/tb_hotspot.h"
#include "world/angler.h"
#include "world/fake_river.h"

namespace {

TEST(RiverMapScale, ButtonAndWorldPointsBothWaysOnANonSquareButton) {
  const TBRect button{10, 20, 320, 120};
  struct Case {
    int px, py;
    bool inside;
    int32_t x, y;
  };
  const Case cases[] = {
      {10, 20, true, 0, 0},
      {329, 139, true, 329 * 0 + 319 * 537600 / 320, 119 * 403200 / 120},  // the last pixel
      {170, 80, true, 160 * 537600 / 320, 60 * 403200 / 120},
      {9, 50, false, 0, 0},   // left of the button
      {330, 50, false, 0, 0}, // its right edge is outside
      {50, 19, false, 0, 0},
      {50, 140, false, 0, 0},
  };
  for (const Case& c : cases) {
    int32_t x = -1, y = -1;
    EXPECT_EQ(MapPointToWorld(button, c.px, c.py, x, y), c.inside) << c.px << "," << c.py;
    if (!c.inside) continue;
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    int px = 0, py = 0;
    ASSERT_TRUE(WorldToMapPoint(button, x, y, px, py));
    EXPECT_EQ(px, c.px);
    EXPECT_EQ(py, c.py);
  }
  // The far corner of the world lands on the button's last pixel, not past it.
  int px = 0, py = 0;
  ASSERT_TRUE(WorldToMapPoint(button, kWorldWidth - 1, kWorldHeight - 1, px, py));
  EXPECT_EQ(px, 329);
  EXPECT_EQ(py, 139);

  // A button without area maps nothing either way.
  int32_t x = 0, y = 0;
  for (const TBRect& empty : {TBRect{0, 0, 0, 100}, TBRect{0, 0, 100, 0}, TBRect{0, 0, -5, 10}}) {
    EXPECT_FALSE(MapPointToWorld(empty, 0, 0, x, y));
    EXPECT_FALSE(WorldToMapPoint(empty, 1000, 1000, px, py));
  }
}

TEST(RiverMapPaging, TheEndSectionsHideTheirPagingButton) {
  struct Case {
    int shown, step, section;
    bool previous, next;
  };
  const Case cases[] = {{0, -1, 0, false, true}, {0, 1, 1, true, true}, {3, 1, 4, true, false},
                        {4, 1, 4, true, false},  {1, -1, 0, false, true}, {9, 0, 4, true, false}};
  for (const Case& c : cases) {
    const MapPage page = PageMap(c.shown, c.step);
    EXPECT_EQ(page.section, c.section) << c.shown << " " << c.step;
    EXPECT_EQ(page.previousShown, c.previous) << c.shown << " " << c.step;
    EXPECT_EQ(page.nextShown, c.next) << c.shown << " " << c.step;
  }
}

std::vector<int> g_told;
std::vector<int> g_sounds;

class RiverMapWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAngler();
    g_told.clear();
    g_sounds.clear();
    TheAnglerHooks().tell = [](int text) { g_told.push_back(text); };
    TheAnglerHooks().sound = [](int n) { g_sounds.push_back(n); };
    river_.mode = kGameModeRiverMap;
  }
  void TearDown() override {
    ResetAnglerHooks();
    ResetAngler();
  }
  static int32_t At(int screen, int32_t within) { return screen * kScreenSize + within; }

  FakeRiver river_;
  ScopedWorldSeam seam_{river_};
};

TEST_F(RiverMapWorld, EveryThirdClickFarFromWaterSaysThereIsNoPlace) {
  int failures = 0;
  std::vector<bool> said;
  for (int i = 0; i < 7; ++i) said.push_back(CountFailedClick(failures));
  EXPECT_EQ(said, (std::vector<bool>{false, false, true, false, false, true, false}));

  // Through the click itself: a map of dry land, the whole play area as the button.
  TBHotspot picture({0, 0, 640, 480});
  picture.id = kMapPicture;
  picture.group = 1;
  ASSERT_EQ(RegisterHotspot(&picture), 1);
  for (int i = 0; i < 3; ++i) MapClick(320, 240);
  EXPECT_EQ(g_told, std::vector<int>{7});
  EXPECT_EQ(g_sounds, (std::vector<int>{3108, 3108, 3108}));
  // A click outside the button travels nowhere and counts nothing.
  MapClick(700, 10);
  EXPECT_EQ(g_told.size(), 1u);
}

TEST_F(RiverMapWorld, AClickWhileWadingFarFromTheWaterTravelsByBoat) {
  // A river along row 10; the whole play area is the button, one pixel a screen's width.
  river_.waterDepth = 30;
  for (int c = 0; c <= 80; ++c) river_.SetScreen(c, 10, 2, 1, 0);
  river_.SetCourseRow(0, 10, 0, 80, 1);
  TBHotspot picture({0, 0, kSectionColumns, kSectionRows});
  picture.id = kMapPicture;
  picture.group = 1;
  ASSERT_EQ(RegisterHotspot(&picture), 1);
  AnglerState& a = Angler();
  a.wading = true;
  a.x = At(3, 420);
  a.y = At(12, 420);
  a.boat = {At(3, 420), At(10, 420), 0, 0};
  // Sixty screens from the wading angler: a wading search would find nothing this far.
  MapClick(60, 10);
  EXPECT_TRUE(g_told.empty());
  EXPECT_FALSE(a.wading);
  EXPECT_EQ(a.x, At(60, 420));
  EXPECT_EQ(a.y, At(10, 420));
  EXPECT_EQ(a.section, 0);
}

TEST_F(RiverMapWorld, TheBankStepFindsTheNearestCourseAndWalksAcrossIt) {
  river_.SetCourseRow(0, 10, 0, 30, 5);  // a river along row 10, columns 0 .. 30
  struct Case {
    const char* what;
    int32_t x, y;
    bool found;
    int dx, dy;
    int32_t toX, toY;
  };
  const Case cases[] = {
      {"two screens below: up to the near bank", At(5, 420), At(12, 420), true, 0, -1, At(5, 420), At(11, 800)},
      {"on the bank: across the river", At(5, 420), At(11, 420), true, 0, -1, At(5, 420), At(9, 800)},
      {"beside the river's end: along it at most nine", At(31, 420), At(10, 420), true, -1, 0, At(22, 800),
       At(10, 420)},
      {"no river within nine screens", At(5, 420), At(30, 420), false, 0, 0, 0, 0},
      {"at the section's corner", At(0, 10), At(0, 10), false, 0, 0, 0, 0},
      {"off the section", -5, At(10, 0), false, 0, 0, 0, 0},
      {"past its last row", At(5, 0), kWorldHeight, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const BankStep step = FindBankStep(c.x, c.y, 0);
    EXPECT_EQ(step.found, c.found) << c.what;
    if (!c.found) continue;
    EXPECT_EQ(step.dx, c.dx) << c.what;
    EXPECT_EQ(step.dy, c.dy) << c.what;
    EXPECT_EQ(step.x, c.toX) << c.what;
    EXPECT_EQ(step.y, c.toY) << c.what;
  }

  // A screen whose variant is a narrow river is stepped across by the side the angler is on.
  FakeRiver narrow;
  ScopedWorldSeam seam{narrow};
  for (int r = 0; r < 20; ++r) narrow.SetCourse(0, 20, r, 5, 16384);
  SectionCellFields fields;
  fields.screen = 17;  // variant 17 of the first land type
  narrow.cells[{20, 5}] = EncodeSectionCell(fields);
  BankStep step = FindBankStep(At(20, 100), At(5, 420), 0);
  ASSERT_TRUE(step.found);
  EXPECT_EQ(step.dx, 1);
  EXPECT_EQ(step.x, At(21, 40));
  EXPECT_EQ(step.y, At(5, 420));
  step = FindBankStep(At(20, 700), At(5, 420), 0);
  ASSERT_TRUE(step.found);
  EXPECT_EQ(step.x, At(19, 800));
}

}  // namespace
