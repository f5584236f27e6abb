// The program as a player starts it: one window, the menu strip, the play window, a clean exit,
// one copy at a time, and the faults that used to end it badly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/e2e/program_runner.h"

namespace {

constexpr uint32_t kGrey = 0x808080;
constexpr uint32_t kBlack = 0x000000;

TEST(Startup, OpensTheMainWindowWithTheMenuStripAndABlackPlayWindow) {
  ProgramSandbox box;
  const ProgramRun run = box.Run("wait 20\nexpect-title Pondara by Vantor\nscreenshot shot.png\nquit\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_LT(run.seconds, 1.0);
  Picture shot;
  ASSERT_TRUE(ReadPng(box.Path("shot.png"), shot));
  ASSERT_EQ(shot.width, 1024);
  ASSERT_EQ(shot.height, 768);
  // The menu strip along the top, in the face colour behind its texts.
  EXPECT_EQ(shot.At(1000, 10), 0xC0C0C0u);
  // The grey client area around a black 640 x 480 play window in its middle.
  const int client_top = 20, client_h = 768 - 20;
  const int play_x = (1024 - 640) / 2, play_y = client_top + (client_h - 480) / 2;
  EXPECT_EQ(shot.At(50, 400), kGrey);
  EXPECT_EQ(shot.At(1000, 700), kGrey);
  EXPECT_EQ(shot.At(play_x, play_y), kBlack);
  EXPECT_EQ(shot.At(play_x + 639, play_y + 479), kBlack);
  EXPECT_NE(shot.At(play_x - 2, play_y + 100), kBlack);  // its frame
  EXPECT_EQ(shot.At(play_x - 10, play_y + 100), kGrey);
}

TEST(Startup, ASecondCopyRaisesTheFirstAndEndsWithStatusZero) {
  ProgramSandbox box;
  const int first = box.Start("wait 2\nsleep 2500\nwait 2\nexpect-raised 1\nquit\n", "first");
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  const ProgramRun second = box.Run("wait 2\nscreenshot never.png\nquit\n");
  EXPECT_EQ(second.status, 0) << second.stderr_text;
  EXPECT_NE(access(box.Path("never.png").c_str(), F_OK), 0) << "the second copy must not open a window";
  const ProgramRun first_run = box.Wait(first);
  EXPECT_EQ(first_run.status, 0) << ReadText(box.Path("first.err"));
}

TEST(Startup, ATooSmallScreenIsRefusedWithAMessageAndStatusOne) {
  ProgramSandbox box;
  const ProgramRun run = box.Run("answer 1\nquit\n", {"PONDARA_SCREEN=640x480"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.stderr_text.find("Screen Resolution Error: Pondara is Designed to run in 800 X 600 Mode or greater."),
            std::string::npos)
      << run.stderr_text;
}

TEST(Startup, OptionsChangedFromTheMenuAreSavedAndComeBack) {
  ProgramSandbox box;
  // Options > Water Animations, by the keyboard: Alt+O, then the mnemonic... the item has none,
  // so by the mouse: open the menu and click the item.
  ProgramRun run = box.Run("wait 3\nclick 120 9\nwait 1\nclick 160 200\nwait 3\nquit\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  const std::string settings = ReadText(box.ConfigDir() + "/PONDARA.INI");
  EXPECT_NE(settings.find("Show Animations=1"), std::string::npos) << settings;
  // The next start reads it back: the menu shows the check (the item turns it off again).
  run = box.Run("wait 3\nclick 120 9\nwait 1\nclick 160 200\nwait 3\nquit\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_NE(ReadText(box.ConfigDir() + "/PONDARA.INI").find("Show Animations=0"), std::string::npos);
}

TEST(Startup, ExitFromTheMenuAsksFirstAndNoKeepsTheGameRunning) {
  ProgramSandbox box;
  // File > Exit, answered No: the game goes on (the screenshot after it is taken); then Yes.
  const ProgramRun run = box.Run(
      "wait 3\nanswer 7\nkey alt+f\nkey x\nwait 3\nscreenshot still.png\nanswer 6\nkey alt+f\nkey x\nwait 5\n"
      "screenshot gone.png\n");
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_EQ(access(box.Path("still.png").c_str(), F_OK), 0);
  EXPECT_NE(access(box.Path("gone.png").c_str(), F_OK), 0) << "Yes must end the game";
}

TEST(Startup, ControlBreakEndsThroughTheShutdownAndKeepsTheSettings) {
  ProgramSandbox box;
  const ProgramRun run = box.Run("wait 3\nanswer 1\nkey ctrl+break\nwait 5\nscreenshot never.png\n");
  EXPECT_EQ(run.status, 1) << run.stderr_text;
  EXPECT_NE(run.stderr_text.find("User break key has been pressed."), std::string::npos) << run.stderr_text;
  EXPECT_NE(ReadText(box.ConfigDir() + "/PONDARA.INI").find("Music="), std::string::npos)
      << "the settings must be saved on the way out";
}

TEST(Startup, ABadScriptIsReportedWithItsLine) {
  ProgramSandbox box;
  const ProgramRun run = box.Run("wait 2\nfly away\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.stderr_text.find("script:2: unknown command 'fly'"), std::string::npos) << run.stderr_text;
}

}  // namespace
