// The river is heard as soon as the angler stands by it: a water loop for the current around
// the angler and birds calling, and nothing of it while the menus are up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "app/pn_interface.h"
#include "tests/e2e/program_runner.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_volume.h"
#include "toolbox/ui/tb_hotspot.h"

namespace {

constexpr int kPlayX = 192, kPlayY = 154;
const std::string kSkipIntro = "wait 5\nkey space\nwait 5\nkey space\nwait 5\nkey space\nwait 5\nkey space\nwait 40\n";
const std::string kThirdRiver = std::to_string(kPlayX + 456) + " " + std::to_string(kPlayY + 129);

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

// Whether a voice of one of the sounds first .. last was started.
bool Played(const std::string& log, int first, int last) {
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("start voice", 0) != 0) continue;
    const size_t at = line.find(" tag=");
    if (at == std::string::npos) continue;
    const int tag = std::atoi(line.c_str() + at + 5);
    if (tag >= first && tag <= last) return true;
  }
  return false;
}

}  // namespace

// Go Fishing on the day's setting before the trip.
const std::string kGoFishingOnTheDay = std::to_string(kPlayX + 566) + " " + std::to_string(kPlayY + 447);

TEST(Ambience, AtTheRiverTheWaterRunsAndBirdsCallButNotInTheMenus) {
  ASSERT_TRUE(TBMountVolume(PONDARA_BUILD_DIR "/data/install/resource.tbv", 0));
  const std::string main_menu = ButtonAt("MAINMENU", 0), go_fish = ButtonAt("GOFISH", 0);
  const std::string go_fishing = ButtonAt("RiverSel", 4);
  TBResource::DestroyAll();
  TBUnmountAllVolumes();
  const std::string to_the_day = kSkipIntro + "click " + main_menu + "\nwait 20\nclick " + go_fish + "\nwait 20\n" +
                                 "click " + kThirdRiver + "\nwait 5\nclick " + go_fishing + "\nwait 20\n";

  ProgramSandbox box;
  const std::string menus_log = box.Path("menus.log");
  const ProgramRun menus = box.Run(to_the_day + "wait 200\nquit\n", {"PONDARA_AUDIO_LOG=" + menus_log});
  ASSERT_EQ(menus.status, 0) << menus.stderr_text;
  const std::string in_menus = ReadText(menus_log);
  EXPECT_FALSE(Played(in_menus, 3800, 3819)) << in_menus;
  EXPECT_FALSE(Played(in_menus, 3260, 3265)) << in_menus;

  const std::string log = box.Path("river.log");
  const ProgramRun run = box.Run(to_the_day + "click " + kGoFishingOnTheDay + "\nwait 400\nquit\n", {"PONDARA_AUDIO_LOG=" + log});
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  const std::string at_river = ReadText(log);
  EXPECT_TRUE(Played(at_river, 3800, 3819)) << "a bird\n" << at_river;
  EXPECT_TRUE(Played(at_river, 3262, 3265)) << "running water\n" << at_river;
}
