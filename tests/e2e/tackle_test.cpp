// Tackle chosen through the menu bar and the tackle window is kept in the settings and is on again at the next start;
// stored tackle that names nothing real gives the default tackle.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "tests/e2e/program_runner.h"

namespace {

// The intro's pages passed with Space, to the main menu.
const std::string kSkipIntro = "wait 5\nkey space\nwait 5\nkey space\nwait 5\nkey space\nwait 5\nkey space\nwait 40\n";

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

void ExpectTackle(const std::string& settings, int rod, int category, int type, int pattern, int size) {
  EXPECT_TRUE(Has(settings, "Rod Number=" + std::to_string(rod) + "\n")) << settings;
  EXPECT_TRUE(Has(settings, "Lure Category=" + std::to_string(category) + "\n")) << settings;
  EXPECT_TRUE(Has(settings, "Lure Type=" + std::to_string(type) + "\n")) << settings;
  EXPECT_TRUE(Has(settings, "Lure Color=" + std::to_string(pattern) + "\n")) << settings;
  EXPECT_TRUE(Has(settings, "Lure Size=" + std::to_string(size) + "\n")) << settings;
}

TEST(Tackle, ARodAndAFlyChosenInTheMenuComeBackAfterARestart) {
  ProgramSandbox box;
  // Rods > Fly > Medium - 8# > 2X; then Flies > Mayfly > Adult > Adams (its first size, 10).
  const ProgramRun chosen = box.Run(
      "wait 3\nclick 262 9\nwait 1\nclick 268 30\nwait 1\nclick 390 128\nwait 1\nclick 540 200\nwait 2\n"
      "click 303 9\nwait 1\nclick 320 66\nwait 1\nclick 415 102\nwait 1\nclick 510 102\nwait 2\nquit\n");
  ASSERT_EQ(chosen.status, 0) << chosen.stderr_text;
  const std::string path = box.ConfigDir() + "/PONDARA.INI";
  ExpectTackle(ReadText(path), 44, 7, 2, 0, 5);
  EXPECT_TRUE(Has(ReadText(path), "Rod Type=2\nRod Action=5\nRod Line=4\n")) << ReadText(path);

  // The next start puts the same tackle on (a start that found none would write the default).
  const ProgramRun again = box.Run("wait 3\nquit\n");
  ASSERT_EQ(again.status, 0) << again.stderr_text;
  ExpectTackle(ReadText(path), 44, 7, 2, 0, 5);
}

TEST(Tackle, TheTackleWindowAndTheMenuChooseTogetherAndTheChoiceComesBack) {
  ProgramSandbox box;
  // "T" opens the window; its rods tab, "Bait Casting"; its lures tab, "Plugs", "Fluorescent Red";
  // then, with the window open, Lures > Size > Large in the menu.
  const ProgramRun chosen = box.Run(kSkipIntro +
                                    "key t\nwait 2\nclick 500 85\nwait 2\nclick 330 160\nwait 2\n"
                                    "click 330 85\nwait 2\nclick 330 190\nwait 2\nclick 580 204\nwait 2\n"
                                    "click 307 9\nwait 1\nclick 330 128\nwait 1\nclick 420 164\nwait 2\nquit\n");
  ASSERT_EQ(chosen.status, 0) << chosen.stderr_text;
  const std::string path = box.ConfigDir() + "/PONDARA.INI";
  ExpectTackle(ReadText(path), 9, 2, 0, 3, 2);
  EXPECT_TRUE(Has(ReadText(path), "MainSelWinStartX=")) << "the window's place is kept";

  const ProgramRun again = box.Run("wait 3\nkey t\nwait 2\nquit\n");
  ASSERT_EQ(again.status, 0) << again.stderr_text;
  ExpectTackle(ReadText(path), 9, 2, 0, 3, 2);
}

TEST(Tackle, TheTackleWindowChoosesByKeysAndEscapeClosesIt) {
  ProgramSandbox box;
  // Tab into the fly categories, Shift+Tab back, down three times to "Special", Enter chooses it; right
  // and down to a type, Enter; Escape closes the window.
  const ProgramRun chosen = box.Run(kSkipIntro +
                                    "key t\nwait 2\nkey tab\nwait 2\nkey shift+tab\nwait 2\nkey down\nwait 2\n"
                                    "key down\nwait 2\nkey down\nwait 2\nkey enter\nwait 2\nkey right\nwait 2\n"
                                    "key down\nwait 2\nkey enter\nwait 2\nkey escape\nwait 2\nquit\n");
  ASSERT_EQ(chosen.status, 0) << chosen.stderr_text;
  const std::string path = box.ConfigDir() + "/PONDARA.INI";
  ExpectTackle(ReadText(path), 33, 8, 5, 0, 0);

  const ProgramRun again = box.Run("wait 3\nquit\n");
  ASSERT_EQ(again.status, 0) << again.stderr_text;
  ExpectTackle(ReadText(path), 33, 8, 5, 0, 0);
}

TEST(Tackle, StoredTackleThatNamesNoRealRodGivesTheDefault) {
  ProgramSandbox box;
  std::filesystem::create_directories(box.ConfigDir());
  // Rod 58 is a fly rod, not a spinning rod; the spinner type 7 does not exist.
  ASSERT_TRUE(plat::WriteFileAtomically(box.ConfigDir() + "/PONDARA.INI",
                                        "[PONDARA]\nVideoMode=1024x768\nRod Number=58\nRod Type=0\nRod Action=8\n"
                                        "Rod Line=4\nRod Float=0\nLure Category=0\nLure Type=7\nLure Color=0\n"
                                        "Lure Size=0\n"));
  const ProgramRun run = box.Run("wait 3\nquit\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  const std::string settings = ReadText(box.ConfigDir() + "/PONDARA.INI");
  ExpectTackle(settings, 33, 7, 2, 2, 8);
  EXPECT_TRUE(Has(settings, "Rod Type=2\nRod Action=3\nRod Line=2\nRod Float=0\n")) << settings;
}

}  // namespace
