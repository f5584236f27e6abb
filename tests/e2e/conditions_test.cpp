// The day's conditions on the way to the water: a trip on river 3 passes the environment
// selection, where a click steps the weather, and Go Fishing takes the player by the river map
// (its Fish) onto the river.
// Quick Fish from the menu bar skips every screen.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/menu_buttons.h"
#include "tests/e2e/program_runner.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_volume.h"

namespace {

constexpr int kPlayX = kE2ePlayX, kPlayY = kE2ePlayY;
// The weather field of the environment selection.
constexpr int kWeatherX = 262, kWeatherY = 78, kFieldW = 200, kFieldH = 34;
// The conditions window over the fishing view, and its weather box within it.
constexpr int kWindowX = 6, kWindowY = 6, kWindowBoxX = 110, kWindowWeatherY = 52;

struct Buttons {
  std::string main_menu, go_fish, river_go, conditions_go, map_fish;
};

Buttons FindButtons() {
  Buttons b;
  if (!TBMountVolume(PONDARA_BUILD_DIR "/data/install/resource.tbv", 0)) return b;
  b.main_menu = MenuButtonAt("MAINMENU.ITF", 0);
  b.go_fish = MenuButtonAt("GOFISH.ITF", 0);
  b.river_go = MenuButtonAt("RiverSel.ITF", 4);
  b.conditions_go = MenuButtonAt("ENVIRSEL.ITF", 1);
  b.map_fish = MenuButtonAt("TOPOMAP.ITF", 3);
  TBResource::DestroyAll();
  TBUnmountAllVolumes();
  return b;
}

// The share of the play window that is water: blue above red (under any light of the day).
double Water(const Picture& shot) {
  int water = 0, tried = 0;
  for (int y = 0; y < 480; y += 3) {
    for (int x = 0; x < 640; x += 3, ++tried) {
      const uint32_t c = shot.At(kPlayX + x, kPlayY + y);
      water += (c & 0xFF) > ((c >> 16) & 0xFF) + 12;
    }
  }
  return double(water) / tried;
}

int DifferentPixels(const Picture& a, const Picture& b, int x0, int y0, int w, int h) {
  int different = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) different += a.At(kPlayX + x, kPlayY + y) != b.At(kPlayX + x, kPlayY + y);
  return different;
}

}  // namespace

TEST(ConditionsWalk, ATripPassesTheConditionsWhereAClickStepsTheWeatherAndGoFishingReachesTheRiver) {
  const Buttons b = FindButtons();
  ASSERT_NE(b.conditions_go, "0 0");
  const std::string weather = std::to_string(kPlayX + kWeatherX + kFieldW / 2) + " " +
                              std::to_string(kPlayY + kWeatherY + kFieldH / 2);
  // The conditions window's weather box, in the window at the play window's top left corner.
  const std::string window_weather = std::to_string(kPlayX + kWindowX + kWindowBoxX + 50) + " " +
                                     std::to_string(kPlayY + kWindowY + kWindowWeatherY + 10);
  ProgramSandbox box;
  const ProgramRun run = box.Run(kE2eSkipIntro + "click " + b.main_menu + "\nwait 20\nclick " + b.go_fish + "\nwait 20\n" +
                                 "screenshot rivers.png\nclick " + kE2eThirdRiver + "\nwait 5\nclick " + b.river_go +
                                 "\nwait 30\nscreenshot conditions.png\nclick " + weather +
                                 "\nwait 5\nscreenshot stepped.png\nrclick " + weather + "\nwait 5\nscreenshot back.png\n" +
                                 "click " + b.conditions_go + "\nwait 30\nclick " + b.map_fish + "\nwait 30\nscreenshot fishing.png\n" +
                                 "move 5 700\nwait 3\nkey alt+i\nkey o\nwait 5\nscreenshot window.png\nclick " + window_weather +
                                 "\nwait 5\nscreenshot window2.png\nquit\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  Picture rivers, conditions, stepped, back, fishing, window, window2;
  ASSERT_TRUE(ReadPng(box.Path("rivers.png"), rivers));
  ASSERT_TRUE(ReadPng(box.Path("conditions.png"), conditions));
  ASSERT_TRUE(ReadPng(box.Path("stepped.png"), stepped));
  ASSERT_TRUE(ReadPng(box.Path("back.png"), back));
  ASSERT_TRUE(ReadPng(box.Path("fishing.png"), fishing));
  ASSERT_TRUE(ReadPng(box.Path("window.png"), window));
  ASSERT_TRUE(ReadPng(box.Path("window2.png"), window2));

  // A screen of its own, not the river selection.
  EXPECT_GT(DifferentPixels(rivers, conditions, 0, 0, 640, 480), 640 * 480 / 3);
  // The left button steps the weather's name, the right button steps it back.
  EXPECT_GT(DifferentPixels(conditions, stepped, kWeatherX, kWeatherY, kFieldW, kFieldH), 20);
  EXPECT_EQ(DifferentPixels(conditions, back, kWeatherX, kWeatherY, kFieldW, kFieldH), 0);
  // Go Fishing: the river, not the screen before it.
  EXPECT_GT(DifferentPixels(conditions, fishing, 0, 0, 640, 480), 640 * 480 / 2);
  EXPECT_GT(Water(fishing), 0.2);
  EXPECT_LT(Water(fishing), 0.98);
  // The menu's Conditions opens the window over the view; a click on its weather steps it.
  EXPECT_GT(DifferentPixels(fishing, window, kWindowX, kWindowY, 200, 150), 200 * 150 / 2);
  EXPECT_GT(DifferentPixels(window, window2, kWindowX + kWindowBoxX, kWindowY + kWindowWeatherY, 112, 20), 10);
  EXPECT_EQ(run.stderr_text.find("Envirsel"), std::string::npos) << run.stderr_text;
}

TEST(ConditionsWalk, QuickFishGoesFromTheMainMenuStraightToTheWater) {
  ProgramSandbox box;
  const ProgramRun run =
      box.Run(kE2eSkipIntro + "move 5 700\nwait 3\nkey alt+g\nkey q\nwait 40\nscreenshot fishing.png\nquit\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  Picture fishing;
  ASSERT_TRUE(ReadPng(box.Path("fishing.png"), fishing));
  EXPECT_GT(Water(fishing), 0.1);
  EXPECT_LT(Water(fishing), 0.98);
}
