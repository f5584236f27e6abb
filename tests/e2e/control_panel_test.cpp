// The control panel along the bottom of the fishing view: it is drawn below the shortened view,
// its drag buttons and the "+" and "-" keys step the drag shown on its dial, and the reel button
// held after a cast brings line in, as its power meter shows.
#include <gtest/gtest.h>

#include <string>

#include "fishing/panel_layout.h"
#include "tests/e2e/menu_buttons.h"
#include "tests/e2e/program_runner.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_volume.h"

namespace {

namespace cp = control_panel;

constexpr int kPanelTop = 480 - cp::kHeightWithoutPanel;

std::string At(int x, int y) { return std::to_string(kE2ePlayX + x) + " " + std::to_string(kE2ePlayY + y); }

// The middle of a panel button in the 640 x 480 play window.
std::string ButtonAt(uint32_t id) {
  const TBRect r = cp::FindButton(id)->rect;
  return At(r.x + r.w / 2, kPanelTop + r.y + r.h / 2);
}

// Pixels of the button's rectangle that differ between two shots.
int Changed(const Picture& a, const Picture& b, uint32_t id) {
  const TBRect r = cp::FindButton(id)->rect;
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) {
      n += a.At(kE2ePlayX + x, kE2ePlayY + kPanelTop + y) != b.At(kE2ePlayX + x, kE2ePlayY + kPanelTop + y);
    }
  }
  return n;
}

// Lit segments of the power meter: its lamps are bright, its glass dark.
int MeterLit(const Picture& shot) {
  const TBRect r = cp::FindButton(cp::kPowerMeter)->rect;
  int lit = 0;
  for (int y = r.y + 4; y < r.y + r.h - 4; ++y) {  // inside the brass bezel
    const uint32_t c = shot.At(kE2ePlayX + r.x + r.w / 2, kE2ePlayY + kPanelTop + y);
    lit += ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) > 200;
  }
  return lit;
}

bool Golden(uint32_t c) {
  const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
  return r > 150 && g > 110 && b < g && r > b + 60;
}

}  // namespace

TEST(ControlPanelWalk, DrawnBelowTheViewWithADragThatStepsByButtonAndKeyAndAReelThatTakesLineIn) {
  ASSERT_TRUE(TBMountVolume(PONDARA_BUILD_DIR "/data/install/resource.tbv", 0));
  const std::string to_the_water = E2eTripToTheWater();
  TBResource::DestroyAll();
  TBUnmountAllVolumes();

  ProgramSandbox box;
  box.WriteSettings(kE2eCastingDemoSeen);
  std::string script = to_the_water;
  script += "screenshot start.png\nclick " + ButtonAt(cp::kDragUp) + "\nwait 3\nscreenshot up.png\n";
  script += "type =\nwait 3\nscreenshot key.png\n";
  script += "click " + ButtonAt(cp::kDragDown) + "\nwait 2\ntype -\nwait 3\nscreenshot back.png\n";
  // A cast as in the casting walk, the fastest reel, then the reel button held for 30 frames.
  script += "type 9\ndown " + At(320, 300) + "\nwait 1\n";
  for (int i = 1; i <= 6; ++i) script += "move " + At(320, 300 + 10 * i) + "\nwait 1\n";
  script += "wait 12\nmove " + At(330, 320) + "\nwait 1\nup " + At(330, 320) + "\nwait 60\nscreenshot cast.png\n";
  script += "down " + ButtonAt(cp::kReel) + "\nwait 30\nscreenshot reeled.png\nup " + ButtonAt(cp::kReel) + "\nquit\n";
  const ProgramRun run = box.Run(script);
  ASSERT_EQ(run.status, 0) << run.stderr_text;

  Picture start, up, key, back, cast, reeled;
  ASSERT_TRUE(ReadPng(box.Path("start.png"), start));
  ASSERT_TRUE(ReadPng(box.Path("up.png"), up));
  ASSERT_TRUE(ReadPng(box.Path("key.png"), key));
  ASSERT_TRUE(ReadPng(box.Path("back.png"), back));
  ASSERT_TRUE(ReadPng(box.Path("cast.png"), cast));
  ASSERT_TRUE(ReadPng(box.Path("reeled.png"), reeled));
  // The strip's brass trim runs along its top, right under the view.
  int trim = 0;
  for (int x = 0; x < 640; x += 8) trim += Golden(start.At(kE2ePlayX + x, kE2ePlayY + kPanelTop + 1));
  EXPECT_GT(trim, 70);
  // Each step shows another digit on the drag's dial; two steps down come back to the first.
  EXPECT_GT(Changed(start, up, cp::kDragDisplay), 10);
  EXPECT_GT(Changed(up, key, cp::kDragDisplay), 10);
  EXPECT_EQ(Changed(start, back, cp::kDragDisplay), 0);
  // The meter shows the line out after the cast; the reel takes some in without ending the cast.
  EXPECT_EQ(MeterLit(start), 0);
  EXPECT_GT(MeterLit(cast), MeterLit(reeled));
  EXPECT_GT(MeterLit(reeled), 0);
}
