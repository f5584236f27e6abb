// On foot in the fishing view: from the start on the bank the angler walks along the bank with
// the arrow keys and wades out toward the water; the view follows a tile at a time, and water too
// deep to walk in stops the angler with its message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fishing/panel_layout.h"
#include "tests/e2e/menu_buttons.h"
#include "tests/e2e/program_runner.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_volume.h"

namespace {

constexpr int kPlayX = kE2ePlayX, kPlayY = kE2ePlayY;
const std::string kSkipIntro = "wait 5\nkey space\nwait 5\nkey space\nwait 5\nkey space\nwait 5\nkey space\nwait 40\n";
const std::string kThirdRiver = std::to_string(kPlayX + 456) + " " + std::to_string(kPlayY + 129);

std::string Keys(const std::string& key, int times) {
  std::string script;
  for (int i = 0; i < times; ++i) script += "key " + key + "\nwait 1\n";
  return script;
}

bool Near(uint32_t a, uint32_t b) {
  for (int shift : {16, 8, 0}) {
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) return false;
  }
  return true;
}

// The fishing view ends where the control panel begins.
constexpr int kViewBottom = 480 - control_panel::kHeightWithoutPanel;

// The share of sampled pixels of the play window's rows from firstRow down to the view's bottom
// (the bank at the bottom by default) of `after` that show `before` moved right by dx.
double ShiftedBy(const Picture& before, const Picture& after, int dx, int firstRow = kViewBottom - 60) {
  int same = 0, tried = 0;
  for (int y = firstRow; y < kViewBottom; y += 2) {
    for (int x = 0; x + dx < 640; x += 3) {
      ++tried;
      same += Near(before.At(kPlayX + x, kPlayY + y), after.At(kPlayX + x + dx, kPlayY + y));
    }
  }
  return double(same) / tried;
}

// The script from the start to the fishing view of the third river, on its bank.
std::string ToTheThirdRiver() {
  EXPECT_TRUE(TBMountVolume(PONDARA_BUILD_DIR "/data/install/resource.tbv", 0));
  const std::string main_menu = MenuButtonAt("MAINMENU.ITF", 0), go_fish = MenuButtonAt("GOFISH.ITF", 0);
  const std::string go_fishing = MenuButtonAt("RiverSel.ITF", 4), conditions_go = MenuButtonAt("ENVIRSEL.ITF", 1);
  TBResource::DestroyAll();
  TBUnmountAllVolumes();
  std::string script = kSkipIntro + "click " + main_menu + "\nwait 20\nclick " + go_fish + "\nwait 20\n" + "click " +
                       kThirdRiver + "\nwait 5\nclick " + go_fishing + "\nwait 30\n";
  if (conditions_go != "0 0") script += "click " + conditions_go + "\nwait 30\n";
  return script;
}

}  // namespace

TEST(MovementWalk, TheAnglerWalksTheBankAndWadesOutUntilTheWaterIsTooDeep) {

  ProgramSandbox box;
  std::string script = ToTheThirdRiver();
  script += "screenshot start.png\n" + Keys("left", 14) + "wait 3\nscreenshot walked.png\n";
  // Out into the water: every refusal of too deep water is answered.
  for (int i = 0; i < 8; ++i) script += "answer 1\n";
  script += Keys("up", 200) + "wait 3\nscreenshot waded.png\nquit\n";
  const ProgramRun run = box.Run(script);
  ASSERT_EQ(run.status, 0) << run.stderr_text;

  Picture start, walked, waded;
  ASSERT_TRUE(ReadPng(box.Path("start.png"), start));
  ASSERT_TRUE(ReadPng(box.Path("walked.png"), walked));
  ASSERT_TRUE(ReadPng(box.Path("waded.png"), waded));
  // 14 steps of 5 pass the left margin once: the view scrolled one tile along the bank (the
  // light of the day may change the colours meanwhile, so the shifted picture only fits better).
  EXPECT_GT(ShiftedBy(start, walked, 60), ShiftedBy(start, walked, 0) + 0.05);
  // Straight out from the bank the river is soon too deep.
  EXPECT_NE(run.stderr_text.find("The water here is too deep to walk in."), std::string::npos) << run.stderr_text;
}

TEST(MovementWalk, FromTheBankIntoTheBoatPaddledOnTheRiverAndBackToFish) {

  ProgramSandbox box;
  std::string script = ToTheThirdRiver();
  // Go To, Navigate: the travelling view, beside the boat; yes, get in.
  script += "answer 6\nclick 65 9\nwait 3\nclick 88 92\nwait 5\nscreenshot travel.png\n" + Keys("right", 4) +
            Keys("up", 30) + "wait 60\nscreenshot paddled.png\nkey space\nwait 10\nscreenshot fishing.png\nquit\n";
  const ProgramRun run = box.Run(script);
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_NE(run.stderr_text.find("Do you want to get back into the boat?"), std::string::npos) << run.stderr_text;

  Picture travel, paddled, fishing;
  ASSERT_TRUE(ReadPng(box.Path("travel.png"), travel));
  ASSERT_TRUE(ReadPng(box.Path("paddled.png"), paddled));
  ASSERT_TRUE(ReadPng(box.Path("fishing.png"), fishing));
  // The boat turned and moved; stopping to fish shows the fishing view's own picture again.
  EXPECT_LT(ShiftedBy(travel, paddled, 0, 0), 0.999);
  EXPECT_LT(ShiftedBy(paddled, fishing, 0, 0), 0.5);
}

TEST(MovementWalk, WithoutTheBoatAndWalkerFiguresTheTravellingViewReportsThemAndGoesOn) {

  ProgramSandbox box;
  const std::string data = box.Path("data"), files = box.Path("files");
  std::filesystem::create_directories(data + "/install");
  std::filesystem::create_directories(data + "/media");
  for (const auto& entry : std::filesystem::directory_iterator(PONDARA_BUILD_DIR "/data/install")) {
    if (entry.path().filename() != "resource.tbv")
      std::filesystem::create_symlink(entry.path(), data + "/install/" + entry.path().filename().string());
  }
  const std::string tool = PONDARA_DATA_TOOL;
  ASSERT_EQ(std::system((tool + " extract " PONDARA_BUILD_DIR "/data/install/resource.tbv " + files + " >/dev/null").c_str()), 0);
  ASSERT_TRUE(std::filesystem::remove(files + "/MROW.ANM"));
  ASSERT_TRUE(std::filesystem::remove(files + "/MANWALK.ANM"));
  ASSERT_EQ(std::system((tool + " pack " + files + " " + data + "/install/resource.tbv >/dev/null").c_str()), 0);

  std::string script = ToTheThirdRiver();
  // Into the travelling view, staying ashore: the moored boat and the walker are both wanted.
  script += "answer 7\nclick 65 9\nwait 3\nclick 88 92\nwait 5\n" + Keys("up", 10) + "screenshot travel.png\nquit\n";
  const ProgramRun run = box.Run(script, {"PONDARA_DATA_DIR=" + data, "PONDARA_DEBUG=1"});
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_NE(run.stderr_text.find("Can't load Boat animation!"), std::string::npos) << run.stderr_text;
  EXPECT_NE(run.stderr_text.find("Can't load Walker animation!"), std::string::npos) << run.stderr_text;
  Picture travel;
  EXPECT_TRUE(ReadPng(box.Path("travel.png"), travel));
}
