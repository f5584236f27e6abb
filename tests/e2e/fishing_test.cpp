// The whole loop, as a player fishes it: the README's way to river 3's fishing view with a fixed
// seed, a cast, the reel held in bursts on the control panel until a fish takes and is played in
// (or breaks off), Enter for whatever the game asks on the way (the keep-or-release dialog keeps
// the fish), and the live well opened from the panel, where the log book shows the fish.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fishing/panel_layout.h"
#include "tests/e2e/menu_buttons.h"
#include "tests/e2e/program_runner.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_volume.h"
#include "toolbox/ui/tb_interface.h"

namespace {

constexpr int kPlayX = kE2ePlayX, kPlayY = kE2ePlayY, kPlayHeight = 480;

std::string At(int x, int y) { return std::to_string(kPlayX + x) + " " + std::to_string(kPlayY + y); }

struct Panel {
  TBRect reel, live_well;
  int top = 0;
};

// The panel's buttons from its interface; the panel lies along the bottom of the play window.
Panel ReadPanel() {
  Panel panel;
  TBInterface itf;
  if (!itf.Load(control_panel::kInterfaceFile, 0)) return panel;
  int height = control_panel::kHeightWithoutPanel;
  for (const auto& button : itf.Buttons()) {
    if (button->id == control_panel::kFightPlate) height = button->rect.h;
    if (button->id == control_panel::kReel) panel.reel = button->rect;
    if (button->id == control_panel::kLiveWell) panel.live_well = button->rect;
  }
  itf.Unload();
  panel.top = kPlayHeight - height;
  return panel;
}

std::string Centre(const TBRect& r, int top) { return At(r.x + r.w / 2, top + r.y + r.h / 2); }

// How many pixels of the rectangle (desktop coordinates) are close to the colour.
int CountNear(const Picture& shot, const TBRect& r, uint32_t rgb) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h && y < shot.height; ++y) {
    for (int x = r.x; x < r.x + r.w && x < shot.width; ++x) {
      const uint32_t c = shot.At(x, y);
      const int dr = int((c >> 16) & 255) - int((rgb >> 16) & 255), dg = int((c >> 8) & 255) - int((rgb >> 8) & 255),
                db = int(c & 255) - int(rgb & 255);
      n += dr * dr + dg * dg + db * db < 40 * 40;
    }
  }
  return n;
}

// The colours of the log book's art ("livewell.pal"): the light panel of the large display and
// the gold plate under the selected entry.
constexpr uint32_t kDisplayPanel = 0xD4AA70, kSelectedPlate = 0xE0B63C;

// Pixels inside the display panel's box that are not the panel: the picture and the lettering.
int FishOnPanel(const Picture& shot) {
  int left = shot.width, right = -1, top = shot.height, bottom = -1;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (CountNear(shot, {x, y, 1, 1}, kDisplayPanel) == 0) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < left) return 0;
  const int box = (right - left + 1) * (bottom - top + 1);
  return box - CountNear(shot, {left, top, right - left + 1, bottom - top + 1}, kDisplayPanel);
}

}  // namespace

TEST(FishingLoop, ACaughtFishIsKeptAndShownInTheLogBook) {
  ASSERT_TRUE(TBMountVolume(PONDARA_BUILD_DIR "/data/install/resource.tbv", 0));
  const std::string to_the_water = E2eTripToTheWater();
  const Panel panel = ReadPanel();
  TBResource::DestroyAll();
  TBUnmountAllVolumes();
  ASSERT_GT(panel.reel.w, 0) << "the panel has a reel button";

  ProgramSandbox box;
  box.WriteSettings(kE2eCastingDemoSeen);
  std::string script = to_the_water + "screenshot view.png\n";
  // Casts to the water ahead, each fished back with the reel held in bursts; between the bursts
  // the reel comes to rest (a fish is landed only then) and Enter answers whatever the game asks:
  // the keep dialog keeps the fish, a message goes away. Then the line is wound in for good.
  const std::string reel = Centre(panel.reel, panel.top);
  const auto reel_bursts = [&](int bursts, const std::string& name) {
    for (int burst = 0; burst < bursts; ++burst) {
      script += "down " + reel + "\nwait 40\nup " + reel + "\nwait 12\n";
      if (burst == 1) script += "screenshot " + name + ".png\n";
      script += "key enter\nwait 2\nkey enter\nwait 2\n";
    }
  };
  const int flicks[][2] = {{-17, -37}, {-19, -36}, {-15, -38}, {-17, -37}, {-22, -34}, {-8, -40}};
  const int pulls[] = {10, 9, 11, 12, 10, 8};
  for (int cast = 0; cast < 6; ++cast) {
    script += "down " + At(320, 250) + "\nwait 1\n";
    for (int i = 1; i <= 6; ++i) script += "move " + At(320, 250 + pulls[cast] * i / 6) + "\nwait 1\n";
    const std::string flick = At(320 + flicks[cast][0], 250 + pulls[cast] + flicks[cast][1]);
    script += "wait 12\nmove " + flick + "\nwait 1\nup " + flick + "\nwait 80\n";
    reel_bursts(30, "reel" + std::to_string(cast));
  }
  reel_bursts(60, "wound-in");
  script += "screenshot after.png\nclick " + Centre(panel.live_well, panel.top) + "\nwait 10\nscreenshot logbook.png\nquit\n";
  const ProgramRun run = box.Run(script, {"PONDARA_SEED=1234", "PONDARA_CLOCK=07:00"});
  ASSERT_EQ(run.status, 0) << run.stderr_text;

  // The game said what was caught, and the log book lists it: its first entry selected on the gold
  // plate, and the fish drawn large on the light panel beside the list.
  EXPECT_NE(run.stderr_text.find(" caught a "), std::string::npos) << run.stderr_text;
  Picture logbook;
  ASSERT_TRUE(ReadPng(box.Path("logbook.png"), logbook));
  const TBRect desktop{0, 0, logbook.width, logbook.height};
  const int panel_pixels = CountNear(logbook, desktop, kDisplayPanel);
  EXPECT_GT(panel_pixels, 20000) << "the log book is open";
  EXPECT_GT(CountNear(logbook, desktop, kSelectedPlate), 3000) << "an entry is listed and selected";
  EXPECT_GT(FishOnPanel(logbook), 1500) << "the selected fish is shown large";
  // The window's place is kept for the next time.
  const std::string ini = ReadText(box.ConfigDir() + "/PONDARA.INI");
  EXPECT_NE(ini.find("LiveWellWinStartX="), std::string::npos);
}
