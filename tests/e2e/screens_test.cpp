// The menu screens as a player walks them: the main menu after the intro, go fish and back,
// the network games and back, by the mouse and by Tab, Enter and Escape. Each screenshot is
// matched against the screen's own background picture from the data set, so the test knows
// which screen is up; a button under the pointer must look different from the same button
// elsewhere.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/pn_interface.h"
#include "platform/files.h"
#include "tests/e2e/menu_buttons.h"
#include "tests/e2e/program_runner.h"
#include "toolbox/graphics/tb_bitmap_table.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_volume.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_interface.h"

namespace {

// The play window's client area on the 1024 x 768 desktop.
constexpr int kPlayX = 192, kPlayY = 154;

struct ScreenPicture {
  std::vector<uint32_t> colors;  // 640 x 480, 0x00RRGGBB
  std::vector<TBRect> buttons;   // where the signs are
  std::vector<TBRect> panels;    // places the game draws into itself (lists, sliders)
};

class MenuScreensWalk : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(TBMountVolume(PONDARA_BUILD_DIR "/data/install/resource.tbv", 0));
    for (const char* name : {"MAINMENU", "GOFISH", "ONLINE"}) pictures_[name] = Load(name, name);
    pictures_["RIVERSEL"] = Load("RIVERSEL", "Lakesel2", "RiverSel");
    TBResource::DestroyAll();
    TBUnmountAllVolumes();
  }

  // The screen's background as the player sees it, and its buttons.
  static ScreenPicture Load(const std::string& name, const std::string& palette_name,
                            const std::string& interface_name = "") {
    ScreenPicture picture;
    TBBitmapTable* table = TBBitmapTable::Open(name + ".TBB", TBBitmapTable::kLoadAll);
    TBPalette palette;
    if (!table || !palette.Load((palette_name + ".PAL").c_str())) return picture;
    const TBBitmap* background = table->GetBitmap(0);
    if (!background || background->width != 640 || background->height != 480) return picture;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const TBPaletteEntry& e = palette.Entry(background->pixels[size_t(y) * background->stride + x]);
        picture.colors.push_back(uint32_t(e.red) << 16 | uint32_t(e.green) << 8 | e.blue);
      }
    PNInterface itf;
    if (itf.Load((interface_name.empty() ? name : interface_name) + ".ITF", 0)) {
      for (const auto& button : itf.Buttons()) {
        if (!(button->flags & kTBHotspotPassive)) picture.buttons.push_back(button->rect);
        else if (button->rect.w < 640) picture.panels.push_back(button->rect);
      }
      itf.Unload();
    }
    table->Release();
    return picture;
  }

  static bool Near(uint32_t a, uint32_t b) {
    for (int shift : {16, 8, 0}) {
      if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) return false;
    }
    return true;
  }

  // The share of points of the play window, away from the buttons, that show the screen's
  // background.
  static double Match(const Picture& shot, const std::string& screen) {
    const ScreenPicture& picture = pictures_[screen];
    if (picture.colors.empty()) return 0;
    int tried = 0, matched = 0;
    for (int y = 4; y < 480; y += 12)
      for (int x = 4; x < 640; x += 12) {
        bool on_button = false;
        for (const TBRect& b : picture.buttons) on_button = on_button || (x >= b.x - 8 && x < b.Right() + 8 && y >= b.y - 8 && y < b.Bottom() + 8);
        for (const TBRect& b : picture.panels) on_button = on_button || (x >= b.x - 160 && x < b.Right() + 8 && y >= b.y - 8 && y < b.Bottom() + 8);
        if (on_button) continue;
        ++tried;
        matched += Near(shot.At(kPlayX + x, kPlayY + y), picture.colors[size_t(y) * 640 + x]);
      }
    return tried ? double(matched) / tried : 0;
  }

  Picture Shot(const std::string& name) {
    Picture shot;
    EXPECT_TRUE(ReadPng(box_.Path(name + ".png"), shot)) << name;
    return shot;
  }

  // Expects the screenshot to show that screen and no other.
  // The previews' window shows a river's film: the play window is lit, and not by the main menu.
  static bool ShowsAPreviewFilm(const Picture& shot) {
    int dark = 0;
    for (int y = 0; y < 480; y += 4)
      for (int x = 0; x < 640; x += 4) dark += shot.At(kPlayX + x, kPlayY + y) == 0;
    return dark < 160 * 120 / 5 && Match(shot, "MAINMENU") < 0.5;
  }

  void ExpectScreen(const std::string& shot_name, const std::string& screen) {
    const Picture shot = Shot(shot_name);
    if (shot.pixels.empty()) return;
    for (const auto& [name, picture] : pictures_) {
      const double match = Match(shot, name);
      if (name == screen) {
        EXPECT_GT(match, 0.9) << shot_name << " should show " << screen;
      } else {
        EXPECT_LT(match, 0.5) << shot_name << " shows " << name << ", not " << screen;
      }
    }
  }

  // A desktop point in the middle of a button of a screen.
  static std::string At(const std::string& screen, size_t button) {
    const TBRect& b = pictures_[screen].buttons.at(button);
    return std::to_string(kPlayX + b.x + b.w / 2) + " " + std::to_string(kPlayY + b.y + b.h / 2);
  }

  ProgramRun Run(const std::string& script, const std::vector<std::string>& env = {}) {
    const ProgramRun run = box_.Run(kE2eSkipIntro + script + "quit\n", env);
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    return run;
  }

  ProgramSandbox box_;
  static inline std::map<std::string, ScreenPicture> pictures_;
};

TEST_F(MenuScreensWalk, TheDataSetHoldsEveryScreen) {
  for (const auto& [name, picture] : pictures_) {
    EXPECT_EQ(picture.colors.size(), 640u * 480u) << name;
    EXPECT_FALSE(picture.buttons.empty()) << name;
  }
}

TEST_F(MenuScreensWalk, MainMenuGoFishBackOnlineBackByTheMouse) {
  // Buttons in file order: main menu 0 Go Fishing, 1 Network Game; go fish and online: the
  // last one is Main Menu.
  const size_t go_fish_back = pictures_["GOFISH"].buttons.size() - 1;
  const size_t online_back = pictures_["ONLINE"].buttons.size() - 1;
  Run("screenshot main.png\n"
      "click " + At("MAINMENU", 0) + "\nwait 20\nscreenshot gofish.png\n"
      "click " + At("GOFISH", go_fish_back) + "\nwait 20\nscreenshot main2.png\n"
      "click " + At("MAINMENU", 1) + "\nwait 20\nscreenshot online.png\n"
      "click " + At("ONLINE", online_back) + "\nwait 20\nscreenshot main3.png\n");
  ExpectScreen("main", "MAINMENU");
  ExpectScreen("gofish", "GOFISH");
  ExpectScreen("main2", "MAINMENU");
  ExpectScreen("online", "ONLINE");
  ExpectScreen("main3", "MAINMENU");
}

TEST_F(MenuScreensWalk, AButtonUnderThePointerGlowsAndAClickAloneDoesNotFireUntilItsPressPlayed) {
  const TBRect b = pictures_["MAINMENU"].buttons.at(0);
  Run("move 5 700\nwait 3\nscreenshot rest.png\n"
      "move " + At("MAINMENU", 0) + "\nwait 3\nscreenshot glow.png\n"
      "down " + At("MAINMENU", 0) + "\nwait 1\nscreenshot pressed.png\nwait 10\nscreenshot held.png\n"
      "up " + At("MAINMENU", 0) + "\nwait 20\nscreenshot after.png\n");
  const Picture rest = Shot("rest"), glow = Shot("glow");
  ASSERT_FALSE(rest.pixels.empty());
  ASSERT_FALSE(glow.pixels.empty());
  int changed = 0;
  for (int y = b.y; y < b.Bottom(); ++y)
    for (int x = b.x; x < b.Right(); ++x) changed += rest.At(kPlayX + x, kPlayY + y) != glow.At(kPlayX + x, kPlayY + y);
  EXPECT_GT(changed, b.w * b.h / 4) << "the sign must light up under the pointer";
  // Held down, the game stays on the main menu; let go, it goes on to go fish.
  ExpectScreen("held", "MAINMENU");
  ExpectScreen("after", "GOFISH");
}

TEST_F(MenuScreensWalk, TabEnterAndEscape) {
  // The focus starts on the first sign: Tab moves it to the second (Network Game), Enter
  // presses it; Escape on the online screen is its Main Menu sign; Escape on the main menu asks
  // whether to quit, and No keeps the game.
  Run("key tab\nwait 3\nkey enter\nwait 20\nscreenshot online.png\n"
      "key escape\nwait 20\nscreenshot main.png\n"
      "key enter\nwait 20\nscreenshot gofish.png\n"
      "key escape\nwait 20\nscreenshot main2.png\n"
      "answer 2\nkey escape\nwait 20\nscreenshot still.png\n");
  ExpectScreen("online", "ONLINE");
  ExpectScreen("main", "MAINMENU");
  ExpectScreen("gofish", "GOFISH");
  ExpectScreen("main2", "MAINMENU");
  ExpectScreen("still", "MAINMENU");
}

TEST_F(MenuScreensWalk, AltEnterSwitchesTheScreenAndNothingElse) {
  // Alt+Enter neither presses the focused sign nor leaves the menu bar waiting for the next key:
  // the Enter after it presses Go Fishing.
  Run("key alt+enter\nwait 20\nexpect-fullscreen 1\nscreenshot main.png\n"
      "key enter\nwait 20\nscreenshot gofish.png\n"
      "key alt+enter\nwait 3\nexpect-fullscreen 0\n");
  ExpectScreen("main", "MAINMENU");
  ExpectScreen("gofish", "GOFISH");
}

TEST_F(MenuScreensWalk, TheArrowKeysGoFromSignToSign) {
  // From Go Fishing: down twice to How To Fish, up once to Network Game, and Enter presses it;
  // on the online screen the first sign has the focus and up from it finds nothing.
  Run("key down\nwait 3\nkey down\nwait 3\nkey up\nwait 3\nkey enter\nwait 20\nscreenshot online.png\n"
      "key up\nwait 3\nkey left\nwait 3\nscreenshot still.png\n");
  ExpectScreen("online", "ONLINE");
  ExpectScreen("still", "ONLINE");
}

TEST_F(MenuScreensWalk, TheRiverSelectionOpensFromATripAndGoesBackByEscapeAndByItsBackButton) {
  // River selection buttons in file order: 0 Easy, 1 Medium, 2 Hard, 3 Back, 4 Go Fishing.
  Run("click " + At("MAINMENU", 0) + "\nwait 20\nclick " + At("GOFISH", 0) + "\nwait 20\nscreenshot rivers.png\n"
      "key escape\nwait 20\nscreenshot gofish.png\n"
      "click " + At("GOFISH", 0) + "\nwait 20\nclick " + At("RIVERSEL", 3) + "\nwait 20\nscreenshot gofish2.png\n");
  ExpectScreen("rivers", "RIVERSEL");
  ExpectScreen("gofish", "GOFISH");
  ExpectScreen("gofish2", "GOFISH");
  // Go Fishing leaves the menus for the river (fishing_view_test.cpp).
}

TEST_F(MenuScreensWalk, TournamentAndCareerThatCannotStartYetLeaveThePlayerOnALiveGoFishScreen) {
  // Go fish buttons in file order: 0 Fishing Trip, 1 Tournament, 2 Career, 3 Hall of Fame, and
  // the last one is Main Menu. A tournament goes through the river selection first.
  const size_t back = pictures_["GOFISH"].buttons.size() - 1;
  const ProgramRun run = Run("click " + At("MAINMENU", 0) + "\nwait 20\nclick " + At("GOFISH", 1) + "\nwait 20\n"
                             "answer 1\nclick " + At("RIVERSEL", 4) + "\nwait 30\nscreenshot tournament.png\n"
                             "answer 1\nclick " + At("GOFISH", 2) + "\nwait 30\nscreenshot career.png\n"
                             "click " + At("GOFISH", back) + "\nwait 20\nscreenshot main.png\n");
  EXPECT_NE(run.stderr_text.find("Tournaments are not open yet."), std::string::npos) << run.stderr_text;
  EXPECT_NE(run.stderr_text.find("Careers are not open yet."), std::string::npos) << run.stderr_text;
  ExpectScreen("tournament", "GOFISH");
  ExpectScreen("career", "GOFISH");
  ExpectScreen("main", "MAINMENU");
}

TEST_F(MenuScreensWalk, TheHallOfFameOpensFromTheGoFishScreen) {
  const ProgramRun run = Run("click " + At("MAINMENU", 0) + "\nwait 20\nanswer 1\nclick " + At("GOFISH", 3) +
                             "\nwait 20\nscreenshot gofish.png\n");
  EXPECT_NE(run.stderr_text.find("The hall of fame is waiting for its first record catch."), std::string::npos)
      << run.stderr_text;
  ExpectScreen("gofish", "GOFISH");
}

TEST_F(MenuScreensWalk, GoToMainMenuFromTheMenuBar) {
  // The pointer leaves the signs first: a help bubble over a sign holds the keyboard.
  Run("click " + At("MAINMENU", 0) + "\nwait 20\nmove 5 700\nwait 3\nkey alt+g\nkey m\nwait 20\nscreenshot main.png\n");
  ExpectScreen("main", "MAINMENU");
}

constexpr uint32_t kBubbleGrey = 0xC0C0C0;  // a help bubble's ground

TEST_F(MenuScreensWalk, IdleOnTheMainMenuThePreviewsStartAndAClickNotAMoveEndsThem) {
  // The fake clock moves one frame period a frame: 700 frames are well over 30 seconds.
  // The click that ends them lands where Go Fishing is: it belongs to the previews alone.
  Run("move 5 700\nwait 700\nscreenshot previews.png\nmove 700 500\nwait 5\nscreenshot moved.png\n"
      "click " + At("MAINMENU", 0) + "\nwait 20\nscreenshot back.png\n");
  const Picture previews = Shot("previews"), moved = Shot("moved");
  ASSERT_FALSE(previews.pixels.empty());
  EXPECT_TRUE(ShowsAPreviewFilm(previews));
  EXPECT_TRUE(ShowsAPreviewFilm(moved)) << "moving the pointer must not end the previews";
  ExpectScreen("back", "MAINMENU");
}

TEST_F(MenuScreensWalk, ThePreviewsStartedByTheirSignShowNoHelpBubbleOfTheSignBelowThem) {
  // Main menu buttons in file order: 3 Previews. The pointer stays where it clicked.
  const TBRect b = pictures_["MAINMENU"].buttons.at(3);
  Run("click " + At("MAINMENU", 3) + "\nwait 60\nscreenshot previews.png\nkey space\nwait 20\n");
  const Picture previews = Shot("previews");
  ASSERT_FALSE(previews.pixels.empty());
  EXPECT_TRUE(ShowsAPreviewFilm(previews));
  // A bubble opens beside and below the pointer: no bubble grey may show in that corner.
  const int px = b.x + b.w / 2, py = b.y + b.h / 2;
  int bubble = 0;
  for (int y = py + 20; y < py + 50 && y < 480; ++y)
    for (int x = px + 10; x < px + 110 && x < 640; ++x) bubble += previews.At(kPlayX + x, kPlayY + y) == kBubbleGrey;
  EXPECT_EQ(bubble, 0) << "a help bubble shows over the previews";
}

TEST_F(MenuScreensWalk, WithThePreviewsLockedOutTheMainMenuStays) {
  std::filesystem::create_directories(box_.ConfigDir());
  ASSERT_TRUE(plat::WriteFileAtomically(box_.ConfigDir() + "/PONDARA.INI", "[PONDARA]\nPreview lockout=1\n"));
  Run("move 5 700\nwait 700\nscreenshot main.png\n");
  ExpectScreen("main", "MAINMENU");
}

TEST_F(MenuScreensWalk, MTogglesTheMusicOnTheMenuScreens) {
  Run("key m\nwait 3\n");
  EXPECT_NE(ReadText(box_.ConfigDir() + "/PONDARA.INI").find("Music=0"), std::string::npos);
}

TEST_F(MenuScreensWalk, F1GivesTheHelpOfTheScreenInFront) {
  const ProgramRun run = Run("answer 1\nkey f1\nwait 5\nclick " + At("MAINMENU", 0) +
                             "\nwait 20\nmove 5 700\nwait 3\nanswer 1\nkey f1\nwait 5\n");
  EXPECT_NE(run.stderr_text.find("The main menu."), std::string::npos) << run.stderr_text;
  EXPECT_NE(run.stderr_text.find("Go fishing.\n\nA fishing trip"), std::string::npos) << run.stderr_text;
}

}  // namespace
