// The river is heard as soon as the angler stands by it: a water loop for the current around
// the angler, birds calling and, on a rainy day, the rain; nothing of it while the menus are up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "tests/e2e/menu_buttons.h"
#include "tests/e2e/program_runner.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_volume.h"

namespace {

constexpr int kPlayX = kE2ePlayX, kPlayY = kE2ePlayY;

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

// The day's setting before the trip: a click on the weather steps it on (wrapping after rain),
// Go Fishing starts the day.
const std::string kWeather = std::to_string(kPlayX + 361) + " " + std::to_string(kPlayY + 94);
const std::string kGoFishingOnTheDay = std::to_string(kPlayX + 566) + " " + std::to_string(kPlayY + 447);

std::string ToTheDay() {
  if (!TBMountVolume(PONDARA_BUILD_DIR "/data/install/resource.tbv", 0)) return "";
  const std::string main_menu = MenuButtonAt("MAINMENU.ITF", 0), go_fish = MenuButtonAt("GOFISH.ITF", 0);
  const std::string go_fishing = MenuButtonAt("RiverSel.ITF", 4);
  TBResource::DestroyAll();
  TBUnmountAllVolumes();
  return kE2eSkipIntro + "click " + main_menu + "\nwait 20\nclick " + go_fish + "\nwait 20\n" + "click " + kE2eThirdRiver +
         "\nwait 5\nclick " + go_fishing + "\nwait 20\n";
}

TEST(Ambience, AtTheRiverTheWaterRunsAndBirdsCallButNotInTheMenus) {
  const std::string to_the_day = ToTheDay();
  ASSERT_FALSE(to_the_day.empty());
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

TEST(Ambience, RainFallsOnTheRiverInOneWeatherOfThree) {
  const std::string to_the_day = ToTheDay();
  ASSERT_FALSE(to_the_day.empty());
  ProgramSandbox box;
  int rainy = 0;
  for (int steps = 0; steps < 3; ++steps) {
    std::string script = to_the_day;
    for (int i = 0; i < steps; ++i) script += "click " + kWeather + "\nwait 25\n";
    script += "click " + kGoFishingOnTheDay + "\nwait 300\nquit\n";
    const std::string log = box.Path("river" + std::to_string(steps) + ".log");
    const ProgramRun run = box.Run(script, {"PONDARA_AUDIO_LOG=" + log, "PONDARA_SEED=1234"});
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    rainy += Played(ReadText(log), 3133, 3133) ? 1 : 0;
  }
  EXPECT_EQ(rainy, 1);
}
