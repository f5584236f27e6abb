// A cast on the water: go fishing, then drag toward the angler, wait for the wind-up, flick
// away and let go. The screenshots show the line in flight and then lying on the water.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/menu_buttons.h"
#include "tests/e2e/program_runner.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_volume.h"

namespace {

constexpr int kPlayX = kE2ePlayX, kPlayY = kE2ePlayY;

std::string At(int x, int y) { return std::to_string(kPlayX + x) + " " + std::to_string(kPlayY + y); }

// Pixels inside the play window's rectangle much brighter than in the picture before: the pale
// line over the dark water.
int Brightened(const Picture& shot, const Picture& before, int x0, int y0, int x1, int y1) {
  const auto light = [](uint32_t c) { return int((c >> 16) & 0xFF) + int((c >> 8) & 0xFF) + int(c & 0xFF); };
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += light(shot.At(kPlayX + x, kPlayY + y)) > light(before.At(kPlayX + x, kPlayY + y)) + 60;
  }
  return n;
}

}  // namespace

TEST(CastingWalk, ADragAndFlickLaysTheLineOnTheWater) {
  ASSERT_TRUE(TBMountVolume(PONDARA_BUILD_DIR "/data/install/resource.tbv", 0));
  std::string script = E2eTripToTheWater() + "screenshot before.png\n";
  TBResource::DestroyAll();
  TBUnmountAllVolumes();

  ProgramSandbox box;
  box.WriteSettings(kE2eCastingDemoSeen);
  // Pull 60 pixels toward the angler over six frames, hold through the wind-up, flick 40 up.
  script += "down " + At(320, 300) + "\nwait 1\n";
  for (int i = 1; i <= 6; ++i) script += "move " + At(320, 300 + 10 * i) + "\nwait 1\n";
  script += "wait 12\nmove " + At(330, 320) + "\nwait 1\nup " + At(330, 320) + "\nwait 8\nscreenshot flight.png\n";
  script += "wait 40\nscreenshot landed.png\nquit\n";
  const ProgramRun run = box.Run(script);
  ASSERT_EQ(run.status, 0) << run.stderr_text;

  Picture before, flight, landed;
  ASSERT_TRUE(ReadPng(box.Path("before.png"), before));
  ASSERT_TRUE(ReadPng(box.Path("flight.png"), flight));
  ASSERT_TRUE(ReadPng(box.Path("landed.png"), landed));
  // The line unrolls over the water near the angler, then lies far up the view (a full throw
  // reaches the far bank).
  EXPECT_GT(Brightened(flight, before, 0, 250, 640, 480), 100);
  EXPECT_GT(Brightened(landed, before, 0, 0, 640, 250), 100);
}
