// The light of the hour on the water: the same trip (the day's setting as offered) started at
// dawn, at noon and in the evening shows the river in three lights, while the interface colours stay as they are.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/menu_buttons.h"
#include "tests/e2e/program_runner.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_volume.h"

namespace {

// The clock window at the play window's top right corner: its frame and its time box.
constexpr int kClockX = kE2ePlayX + 640 - 6 - 112, kClockY = kE2ePlayY + 6;

struct Shot {
  Picture picture;
  double red = 0, green = 0, blue = 0;  // means over the play window below the clock
};

int Channel(uint32_t c, int shift) { return int((c >> shift) & 0xFF); }

Shot FishAt(const std::string& time, const std::string& script_start) {
  ProgramSandbox box;
  // One seed: the same weather and sky at every hour.
  const ProgramRun run = box.Run(script_start + "screenshot light.png\nquit\n", {"PONDARA_CLOCK=" + time, "PONDARA_SEED=7"});
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  Shot shot;
  EXPECT_TRUE(ReadPng(box.Path("light.png"), shot.picture));
  if (shot.picture.width == 0) return shot;
  int n = 0;
  for (int y = 60; y < 480; y += 4) {
    for (int x = 0; x < 640; x += 4) {
      const uint32_t c = shot.picture.At(kE2ePlayX + x, kE2ePlayY + y);
      shot.red += Channel(c, 16), shot.green += Channel(c, 8), shot.blue += Channel(c, 0);
      ++n;
    }
  }
  shot.red /= n, shot.green /= n, shot.blue /= n;
  return shot;
}

double Brightness(const Shot& s) { return 0.30 * s.red + 0.59 * s.green + 0.11 * s.blue; }

TEST(DayLightWalk, DawnNoonAndEveningLightTheRiverAndLeaveTheInterface) {
  ASSERT_TRUE(TBMountVolume(PONDARA_BUILD_DIR "/data/install/resource.tbv", 0));
  const std::string script = E2eTripToTheWater();
  TBResource::DestroyAll();
  TBUnmountAllVolumes();

  const Shot dawn = FishAt("06:30", script), noon = FishAt("12:00", script), evening = FishAt("19:00", script);
  ASSERT_GT(noon.picture.width, 0);
  ASSERT_EQ(dawn.picture.width, noon.picture.width);
  ASSERT_EQ(evening.picture.width, noon.picture.width);
  // The evening is darker and redder than noon; the morning mist is a paler, greyer blue.
  EXPECT_GT(Brightness(noon), Brightness(evening) + 10);
  EXPECT_GT(evening.red - evening.blue, noon.red - noon.blue + 5);
  EXPECT_LT(dawn.blue - dawn.red, noon.blue - noon.red - 10);
  // The clock's frame and box are interface colours: the same in every light.
  for (const Shot* s : {&dawn, &evening}) {
    EXPECT_EQ(s->picture.At(kClockX + 2, kClockY + 2), noon.picture.At(kClockX + 2, kClockY + 2));
    EXPECT_EQ(s->picture.At(kClockX + 8, kClockY + 8), noon.picture.At(kClockX + 8, kClockY + 8));
  }
}

}  // namespace
