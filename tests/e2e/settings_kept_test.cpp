// The player's settings across starts, crashes and screens: window positions kept for the screen
// they were stored for, options kept the moment they are chosen, leftovers of an interrupted
// save cleaned away, and a data set without its drifting animations refused clearly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/files.h"
#include "tests/e2e/program_runner.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A process id that no process has: a child that has already ended and been waited for.
pid_t DeadPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(SettingsKept, AnotherScreenDropsThePopupPositionsButKeepsTheWindowedChoice) {
  ProgramSandbox box;
  std::filesystem::create_directories(box.ConfigDir());
  ASSERT_TRUE(plat::WriteFileAtomically(box.ConfigDir() + "/PONDARA.INI",
                                        "[PONDARA]\nVideoMode=1024x768\nFishingX=5\nHowToY=7\nfullScreen=0\n"));
  const ProgramRun run = box.Run("wait 5\nquit\n", {"PONDARA_SCREEN=800x600"});
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  const std::string settings = ReadText(box.ConfigDir() + "/PONDARA.INI");
  EXPECT_TRUE(Has(settings, "VideoMode=800x600")) << settings;
  EXPECT_FALSE(Has(settings, "FishingX=")) << settings;
  EXPECT_FALSE(Has(settings, "HowToY=")) << settings;
  EXPECT_TRUE(Has(settings, "fullScreen=0")) << "the player's window must not become full screen\n" << settings;
}

TEST(SettingsKept, AnOptionChosenInTheMenuSurvivesAKill) {
  ProgramSandbox box;
  // Options > Water Animations by the mouse, then the game waits in real time until it is killed.
  const int pid = box.Start("wait 3\nclick 120 9\nwait 1\nclick 160 200\nwait 3\nsleep 8000\nquit\n", "killed");
  const std::string path = box.ConfigDir() + "/PONDARA.INI";
  bool written = false;
  for (int i = 0; i < 300 && !written; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    written = Has(ReadText(path), "Show Animations=1");
  }
  ::kill(pid, SIGKILL);
  const ProgramRun run = box.Wait(pid);
  EXPECT_EQ(run.status, 128 + SIGKILL) << "the game must still have been running";
  EXPECT_TRUE(written) << ReadText(path);
  EXPECT_TRUE(Has(ReadText(path), "Show Animations=1"));
}

TEST(SettingsKept, TheLeftoversOfAnInterruptedSaveGoWhenTheirWriterIsGone) {
  ProgramSandbox box;
  const std::string dir = box.ConfigDir();
  std::filesystem::create_directories(dir);
  const std::string dead = "PONDARA.INI.tmp" + std::to_string(DeadPid());
  const std::string dead_company = "VANTOR.INI.tmp" + std::to_string(DeadPid());
  // Still running (this test), not a number, or not ours: kept.
  const std::string kept[] = {"PONDARA.INI.tmp" + std::to_string(::getpid()), "PONDARA.INI.tmpx1", "OTHER.INI.tmp1",
                              "PONDARA.INI.tmp"};
  for (const std::string& name : {dead, dead_company}) ASSERT_TRUE(plat::WriteFileAtomically(dir + "/" + name, "half"));
  for (const std::string& name : kept) ASSERT_TRUE(plat::WriteFileAtomically(dir + "/" + name, "x"));
  const ProgramRun run = box.Run("wait 3\nquit\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_FALSE(std::filesystem::exists(dir + "/" + dead));
  EXPECT_FALSE(std::filesystem::exists(dir + "/" + dead_company));
  for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(dir + "/" + name)) << name;
}

TEST(SettingsKept, DataWithoutTheDriftingLeavesEndsTheStartWithAMessage) {
  ProgramSandbox box;
  const std::string data = box.Path("data"), files = box.Path("files");
  std::filesystem::create_directories(data + "/install");
  std::filesystem::create_directories(data + "/media");
  const std::string tool = PONDARA_DATA_TOOL;
  const std::string volume = PONDARA_BUILD_DIR "/data/install/resource.tbv";
  ASSERT_EQ(std::system((tool + " extract " + volume + " " + files + " >/dev/null").c_str()), 0);
  ASSERT_TRUE(std::filesystem::remove(files + "/LEAF.ANM"));
  ASSERT_EQ(std::system((tool + " pack " + files + " " + data + "/install/resource.tbv >/dev/null").c_str()), 0);
  const ProgramRun run = box.Run("answer 1\nwait 3\nscreenshot never.png\nquit\n", {"PONDARA_DATA_DIR=" + data});
  EXPECT_EQ(run.status, 1) << run.stderr_text;
  EXPECT_TRUE(Has(run.stderr_text, "message box: Pondara: Pondara cannot find the drifting leaves and sticks"))
      << run.stderr_text;
  EXPECT_FALSE(std::filesystem::exists(box.Path("never.png")));
}

}  // namespace
