// PONDARA_SEED as a person testing the game uses it: the same seed plays the same way, and a
// value that is not a seed is said so while the game runs on.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/menu_buttons.h"
#include "tests/e2e/program_runner.h"

namespace {

// Go Fishing, Fishing Trip, Enter on the first river, and a while in its fishing view (whose water
// animation draws from the random generator).
const std::string kToTheRiver =
    "click 344 319\nwait 20\nclick 338 303\nwait 20\nanswer 1\nkey enter\nwait 60\nscreenshot river.png\nquit\n";

Picture RunTo(const ProgramSandbox& box, const std::string& seed) {
  const ProgramRun run = box.Run(kE2eSkipIntro + kToTheRiver, {"PONDARA_SEED=" + seed});
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  Picture shot;
  EXPECT_TRUE(ReadPng(box.Path("river.png"), shot));
  return shot;
}

TEST(Seed, TheSameSeedPlaysTheSameWay) {
  ProgramSandbox first, second;
  const Picture a = RunTo(first, "20261219");
  const Picture b = RunTo(second, "20261219");
  ASSERT_FALSE(a.pixels.empty());
  EXPECT_EQ(a.pixels, b.pixels);
}

TEST(Seed, AValueThatIsNoSeedIsReportedAndIgnored) {
  ProgramSandbox box;
  const ProgramRun run = box.Run("wait 5\nquit\n", {"PONDARA_SEED=12abc", "PONDARA_DEBUG=1"});
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_NE(run.stderr_text.find("PONDARA_SEED \"12abc\""), std::string::npos) << run.stderr_text;
}

}  // namespace
