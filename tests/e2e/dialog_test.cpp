// The game's dialog as a player meets it: answered by a quick click, and the host window closed
// while it is up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/e2e/program_runner.h"

namespace {

// Past the intro, on the main menu.
const std::string kToTheMainMenu = "wait 5\nclick 500 400\nwait 10\nclick 500 400\nwait 10\nclick 500 400\nwait 30\n";
// The quit question's buttons on the 1024 x 768 desktop.
const std::string kNo = "575 437";

TEST(Dialog, AQuickClickOnNoClosesTheQuitQuestionAndTheGameGoesOn) {
  ProgramSandbox box;
  // The headless click presses and releases within one frame, as a touchpad tap does.
  const ProgramRun run = box.Run(kToTheMainMenu + "screenshot before.png\nkey alt+f\nkey x\nwait 5\nscreenshot asked.png\n" +
                                 "click " + kNo + "\nwait 5\nscreenshot after.png\nquit\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  Picture before, asked, after;
  ASSERT_TRUE(ReadPng(box.Path("before.png"), before));
  ASSERT_TRUE(ReadPng(box.Path("asked.png"), asked));
  ASSERT_TRUE(ReadPng(box.Path("after.png"), after));
  // Where the dialog stood the menu shows again.
  int shown = 0, gone = 0;
  for (int y = 330; y < 460; y += 5) {
    for (int x = 420; x < 600; x += 5) {
      shown += asked.At(x, y) != before.At(x, y);
      gone += after.At(x, y) == before.At(x, y);
    }
  }
  EXPECT_GT(shown, 300) << "the question must have been up";
  EXPECT_EQ(gone, 26 * 36) << "No must close the question";
}

TEST(Dialog, ClosingTheWindowWhileADialogOrThePreviewsAreUpEndsTheGameAndKeepsTheSettings) {
  const struct {
    const char* what;
    const char* opens;
  } cases[] = {
      {"the quit question", "key alt+f\nkey x\n"},
      {"the pause notice", "key alt+f\nkey p\n"},
      {"the previews", "click 343 471\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramSandbox box;
    const ProgramRun run = box.Run(kToTheMainMenu + c.opens + "wait 5\nquit\n");
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_NE(ReadText(box.ConfigDir() + "/PONDARA.INI").find("Music="), std::string::npos)
        << "the settings must be saved on the way out";
  }
}

}  // namespace
