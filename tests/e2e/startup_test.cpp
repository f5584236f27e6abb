// The program as a player starts it: one window, the menu strip, the play window, a clean exit,
// one copy at a time, and the faults that used to end it badly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/e2e/program_runner.h"

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kFace = 0xC0C0C0;
constexpr uint32_t kLight = 0xFFFFFF;
constexpr uint32_t kDesktop = 0x204050;

TEST(Startup, OpensTheMainWindowWithTheMenuStripAndTheCentredPlayWindow) {
  ProgramSandbox box;
  const ProgramRun run = box.Run("wait 200\nexpect-title Pondara by Vantor\nscreenshot shot.png\nquit\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  // The headless clock is fake: 200 frames take no real 9.6 seconds (with room for a loaded machine).
  EXPECT_LT(run.seconds, 5.0);
  Picture shot;
  ASSERT_TRUE(ReadPng(box.Path("shot.png"), shot));
  ASSERT_EQ(shot.width, 1024);
  ASSERT_EQ(shot.height, 768);
  // The menu strip along the top, in the face colour behind its texts.
  EXPECT_EQ(shot.At(1000, 10), kFace);
  // The play window's 640 x 480 client area is centred in the client area below the strip; its
  // thick frame (a light outer edge on the left, a dark one on the right) is around it.
  const int client_top = 20, client_h = 768 - 20;
  const int play_x = (1024 - 640) / 2, play_y = client_top + (client_h - 480) / 2;
  EXPECT_EQ(shot.At(play_x - 4, play_y + 100), kLight);
  EXPECT_EQ(shot.At(play_x - 2, play_y + 100), kFace);
  EXPECT_EQ(shot.At(play_x + 640 + 3, play_y + 100), kBlack);
  EXPECT_EQ(shot.At(play_x + 100, play_y + 480 + 3), kBlack);
  // The main window's client area around it is painted (its background), not left as desktop.
  for (const auto& [x, y] : {std::pair{50, 400}, {1000, 700}, {play_x - 10, play_y + 100}}) {
    EXPECT_NE(shot.At(x, y), kDesktop) << x << "," << y;
    EXPECT_NE(shot.At(x, y), kFace) << x << "," << y;
  }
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

TEST(Startup, DataWithoutItsVolumeIsRefusedWithAMessageAndStatusOne) {
  const struct {
    const char* what;
    bool present;
    std::string volume;  // the install directory's resource.tbv
  } cases[] = {
      {"no volume", false, ""},
      {"an empty volume", true, ""},
      {"a volume of junk", true, std::string("TBVolume\0\xD0\x07\xFF\xFF\0\1\2\3 and no directory", 32)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramSandbox box;
    const std::string data = box.Path("data");
    ASSERT_EQ(::system(("mkdir -p " + data + "/install " + data + "/media").c_str()), 0);
    if (c.present) std::ofstream(data + "/install/resource.tbv", std::ios::binary) << c.volume;
    const ProgramRun run = box.Run("answer 1\nquit\n", {"PONDARA_DATA_DIR=" + data});
    EXPECT_EQ(run.status, 1) << run.stderr_text;
    EXPECT_NE(run.stderr_text.find("message box: Pondara: Pondara cannot find its pictures and screens: \"resource.tbv\" is "
                                   "missing or damaged in\n" + data + "/media\nand\n" + data + "/install."),
              std::string::npos)
        << run.stderr_text;
  }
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

namespace {

TEST(Startup, PauseHoldsTheGameUntilThePlayerResumes) {
  ProgramSandbox box;
  const ProgramRun run = box.Run("wait 3\nkey alt+f\nkey p\nwait 5\nscreenshot paused.png\nkey enter\nwait 3\nquit\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_NE(run.stderr_text.find("The game is paused."), std::string::npos) << run.stderr_text;
  EXPECT_EQ(access(box.Path("paused.png").c_str(), F_OK), 0);
}

}  // namespace

namespace {

TEST(Startup, TheMenusPlayTheirMusicAndButtonsClick) {
  ProgramSandbox box;
  const std::string log = box.Path("audio.log");
  // Skip the three parts of the intro, then press the first sign of the main menu.
  const ProgramRun run = box.Run("wait 5\nclick 500 400\nwait 10\nclick 500 400\nwait 10\nclick 500 400\nwait 30\nclick 340 316\nwait 20\nquit\n",
                                 {"PONDARA_AUDIO_LOG=" + log});
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  const std::string played = ReadText(log);
  EXPECT_NE(played.find("tag=1001"), std::string::npos) << "the title music\n" << played;
  EXPECT_NE(played.find("tag=1002"), std::string::npos) << "the menu music\n" << played;
  EXPECT_NE(played.find("start voice"), std::string::npos) << played;
  EXPECT_NE(played.find("tag=3108"), std::string::npos) << "the click\n" << played;
}

TEST(Startup, MusicSwitchedOffAndOnAgainPlaysAgainAtOnce) {
  ProgramSandbox box;
  const std::string log = box.Path("audio.log");
  const ProgramRun run = box.Run("wait 5\nclick 500 400\nwait 10\nclick 500 400\nwait 10\nclick 500 400\nwait 30\nkey m\nwait 3\nkey m\nwait 3\nquit\n",
                                 {"PONDARA_AUDIO_LOG=" + log});
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  const std::string played = ReadText(log);
  size_t pieces = 0;
  for (size_t at = played.find("music tag=1002"); at != std::string::npos; at = played.find("music tag=1002", at + 1)) {
    ++pieces;
  }
  EXPECT_EQ(pieces, 2u) << played;
}

}  // namespace

namespace {

TEST(Startup, TheArrowKeysChooseAmongTheDialogsButtons) {
  ProgramSandbox box;
  // The quit question starts on Yes; Right moves to No, and Enter presses it: the game goes on.
  const ProgramRun run = box.Run(
      "wait 5\nclick 500 400\nwait 10\nclick 500 400\nwait 10\nclick 500 400\nwait 30\nkey alt+f\nkey x\nwait 5\nkey right\nwait 3\nkey enter\n"
      "wait 5\nscreenshot still.png\nquit\n");
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_EQ(access(box.Path("still.png").c_str(), F_OK), 0) << "No must keep the game running";
}

}  // namespace

namespace {

// The intro skipped part by part, then the main menu's music plays.
const std::string kToTheMainMenu = "wait 5\nclick 500 400\nwait 10\nclick 500 400\nwait 10\nclick 500 400\nwait 30\n";

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(Startup, ASignClicksAsSoonAsItIsPressed) {
  ProgramSandbox box;
  const std::string log = box.Path("audio.log");
  // Held down on Go Fishing and never let go: the screen never changes, the click has sounded.
  const ProgramRun run = box.Run(kToTheMainMenu + "down 340 316\nwait 5\nquit\n", {"PONDARA_AUDIO_LOG=" + log});
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  const std::string played = ReadText(log);
  EXPECT_EQ(Count(played, "start voice"), 1u) << played;
  EXPECT_NE(played.find("tag=3108"), std::string::npos) << played;
}

TEST(Startup, WithTheMusicOffNothingPlaysNotEvenTheIntro) {
  ProgramSandbox box;
  const std::string log = box.Path("audio.log");
  std::filesystem::create_directories(box.ConfigDir());
  std::ofstream(box.ConfigDir() + "/PONDARA.INI") << "[PONDARA]\nMusic=0\n";
  const ProgramRun run = box.Run(kToTheMainMenu + "quit\n", {"PONDARA_AUDIO_LOG=" + log});
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_EQ(Count(ReadText(log), "music tag="), 0u) << ReadText(log);
}

TEST(Startup, TheMenuMusicComesBackAfterAPause) {
  ProgramSandbox box;
  const std::string log = box.Path("audio.log");
  const ProgramRun run =
      box.Run(kToTheMainMenu + "key alt+f\nkey p\nwait 5\nkey enter\nwait 5\nquit\n", {"PONDARA_AUDIO_LOG=" + log});
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  const std::string played = ReadText(log);
  EXPECT_EQ(Count(played, "music tag=1002"), 2u) << played;
}

}  // namespace

namespace {

// Pixels of the menu strip's texts drawn in black, the colour of an item that can be chosen.
int BlackInTheMenuStrip(const Picture& shot) {
  int black = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 420; ++x) black += shot.At(x, y) == kBlack;
  return black;
}

TEST(Startup, TheMenuStripGraysWhileASignIsHeldDown) {
  ProgramSandbox box;
  const ProgramRun run = box.Run(kToTheMainMenu + "screenshot before.png\ndown 340 316\nwait 3\nscreenshot held.png\n"
                                 "up 340 316\nwait 20\nscreenshot after.png\nquit\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  Picture before, held, after;
  ASSERT_TRUE(ReadPng(box.Path("before.png"), before));
  ASSERT_TRUE(ReadPng(box.Path("held.png"), held));
  ASSERT_TRUE(ReadPng(box.Path("after.png"), after));
  EXPECT_GT(BlackInTheMenuStrip(before), 50);
  EXPECT_EQ(BlackInTheMenuStrip(held), 0);
  EXPECT_GT(BlackInTheMenuStrip(after), 50);
}

}  // namespace
