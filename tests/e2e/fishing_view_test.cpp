// A trip from the main menu to the water: go fish, pick the third river, go fishing, take the day as
// it comes. The play window must then show the fishing view at the section's start, the same picture
// the data tool draws for that place from the same files under the day's sky.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "fishing/panel_layout.h"
#include "tests/e2e/menu_buttons.h"
#include "tests/e2e/program_runner.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_volume.h"

namespace {

constexpr int kPlayX = kE2ePlayX, kPlayY = kE2ePlayY;
// The view fills the play window above the control panel, inside the frame along its top and sides.
constexpr int kViewHeight = 480 - control_panel::kHeightWithoutPanel;
constexpr int kFrame = 3;

}  // namespace

TEST(FishingViewWalk, GoFishingOnRiverThreeShowsTheRiverAsTheDataToolDrawsIt) {
  ASSERT_TRUE(TBMountVolume(PONDARA_BUILD_DIR "/data/install/resource.tbv", 0));
  const std::string to_the_water = E2eTripToTheWater();
  TBResource::DestroyAll();
  TBUnmountAllVolumes();

  ProgramSandbox box;
  const ProgramRun run = box.Run(to_the_water + "screenshot fishing.png\nquit\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;

  Picture shot;
  ASSERT_TRUE(ReadPng(box.Path("fishing.png"), shot));
  // The game draws under the day's sky, which the trip drew at random: the tool's picture of one
  // of the three skies must be the one shown.
  double best = -1;
  Picture tool;
  std::set<uint32_t> tool_colours, shot_colours;
  for (int sky = 0; sky < 3; ++sky) {
    const std::string drawn = box.Path("drawn" + std::to_string(sky) + ".png");
    const std::string command = std::string("'") + PONDARA_DATA_TOOL + "' fishview '" PONDARA_BUILD_DIR "/data/install' 3 0 start water '" +
                                drawn + "' --play 640x" + std::to_string(kViewHeight) + " --sky " + std::to_string(sky);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    Picture candidate;
    ASSERT_TRUE(ReadPng(drawn, candidate));
    ASSERT_EQ(candidate.width, 640);
    ASSERT_EQ(candidate.height, kViewHeight);
    // The game lights the view with the hour and the day's weather, a change of palette: every pixel
    // the tool draws in one colour shows in one colour in the game too. Animated objects and foam may
    // show other frames and the caster stands on the bank; everything else is the same picture.
    std::map<uint32_t, std::map<uint32_t, int>> shown_as;
    int tried = 0;
    for (int y = kFrame; y < kViewHeight; y += 3) {
      for (int x = kFrame; x < 640 - kFrame; x += 3) {
        ++tried;
        ++shown_as[candidate.At(x, y)][shot.At(kPlayX + x, kPlayY + y)];
      }
    }
    int same = 0;
    for (const auto& [colour, lits] : shown_as) {
      int most = 0;
      for (const auto& [lit, count] : lits) most = std::max(most, count);
      same += most;
    }
    if (double(same) / tried > best) {
      best = double(same) / tried;
      tool = candidate;
    }
  }
  int water = 0, tried = 0;
  for (int y = 0; y < kViewHeight; y += 3) {
    for (int x = 0; x < 640; x += 3) {
      ++tried;
      const uint32_t c = tool.At(x, y);
      tool_colours.insert(c);
      shot_colours.insert(shot.At(kPlayX + x, kPlayY + y));
      water += (c & 0xFF) > ((c >> 16) & 0xFF) + 30;  // blue well above red
    }
  }
  EXPECT_GT(best, 0.97);
  // Not a picture of one colour that every tool colour would map to.
  EXPECT_GT(shot_colours.size() * 2, tool_colours.size());
  EXPECT_GT(double(water) / tried, 0.2);
  EXPECT_LT(double(water) / tried, 0.95);  // the panel hides the far bank here
}
