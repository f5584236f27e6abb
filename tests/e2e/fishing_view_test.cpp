// A trip from the main menu to the water: go fish, pick the third river, go fishing. The play
// window must then show the fishing view at the section's start, the same picture the data tool
// draws for that place from the same files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/pn_interface.h"
#include "tests/e2e/program_runner.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_volume.h"
#include "toolbox/ui/tb_hotspot.h"

namespace {

// The play window's client area on the 1024 x 768 desktop.
constexpr int kPlayX = 192, kPlayY = 154;
const std::string kSkipIntro = "wait 5\nkey space\nwait 5\nkey space\nwait 5\nkey space\nwait 5\nkey space\nwait 40\n";
// The third row of the river selection's list of rivers (river 3).
const std::string kThirdRiver = std::to_string(kPlayX + 456) + " " + std::to_string(kPlayY + 129);

// A desktop point in the middle of the n-th active button of a menu screen's interface.
std::string ButtonAt(const std::string& interface_name, size_t n) {
  PNInterface itf;
  if (!itf.Load(interface_name + ".ITF", 0)) return "0 0";
  std::string at = "0 0";
  size_t seen = 0;
  for (const auto& button : itf.Buttons()) {
    if (button->flags & kTBHotspotPassive) continue;
    if (seen++ == n) {
      at = std::to_string(kPlayX + button->rect.x + button->rect.w / 2) + " " +
           std::to_string(kPlayY + button->rect.y + button->rect.h / 2);
      break;
    }
  }
  itf.Unload();
  return at;
}

bool Near(uint32_t a, uint32_t b) {
  for (int shift : {16, 8, 0}) {
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) return false;
  }
  return true;
}

}  // namespace

TEST(FishingViewWalk, GoFishingOnRiverThreeShowsTheRiverAsTheDataToolDrawsIt) {
  ASSERT_TRUE(TBMountVolume(PONDARA_BUILD_DIR "/data/install/resource.tbv", 0));
  const std::string main_menu = ButtonAt("MAINMENU", 0), go_fish = ButtonAt("GOFISH", 0);
  const std::string go_fishing = ButtonAt("RiverSel", 4), conditions_go = ButtonAt("ENVIRSEL", 1);
  TBResource::DestroyAll();
  TBUnmountAllVolumes();

  ProgramSandbox box;
  const ProgramRun run = box.Run(kSkipIntro + "click " + main_menu + "\nwait 20\nclick " + go_fish + "\nwait 20\n" +
                                 "click " + kThirdRiver + "\nwait 5\nclick " + go_fishing + "\nwait 30\n" +
                                 "click " + conditions_go + "\nwait 30\n" +
                                 "screenshot fishing.png\nquit\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;

  const std::string drawn = box.Path("drawn.png");
  const std::string command = std::string("'") + PONDARA_DATA_TOOL + "' fishview '" PONDARA_BUILD_DIR "/data/install' 3 0 start water '" +
                              drawn + "' --play 640x480";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  Picture shot, tool;
  ASSERT_TRUE(ReadPng(box.Path("fishing.png"), shot));
  ASSERT_TRUE(ReadPng(drawn, tool));
  ASSERT_EQ(tool.width, 640);
  ASSERT_EQ(tool.height, 480);
  // Animated objects may show other frames; everything else is the same picture.
  int same = 0, water = 0, tried = 0;
  for (int y = 0; y < 480; y += 3) {
    for (int x = 0; x < 640; x += 3) {
      ++tried;
      const uint32_t c = tool.At(x, y);
      same += Near(shot.At(kPlayX + x, kPlayY + y), c);
      water += (c & 0xFF) > ((c >> 16) & 0xFF) + 30;  // blue well above red
    }
  }
  EXPECT_GT(double(same) / tried, 0.97);
  // A river with its banks: neither all water nor all land.
  EXPECT_GT(double(water) / tried, 0.2);
  EXPECT_LT(double(water) / tried, 0.9);
}
