/*
 * These tests play generated films through TBAvi on a headless window system and check windows,
 * timing, notices and palettes. The fixture builds a fresh system and main window for each test
 * and resets the toolbox's static state, since that state outlives a single test. Parent windows
 * made by the fixture record film notices in a global list, which RunFor watches while it pumps
 * the game loop. Modal plays are measured by the time the call takes; asynchronous ones by what
 * the film object and the screen show afterwards. The generated films run at 15 frames a second,
 * so frame counts translate directly into expected durations.
 */
#include "toolbox/audio/tb_avi.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/film_playback.h"
#include "platform/film_test_files.h"
#include "platform/headless/headless_test_support.h"
#include "platform/window_system.h"
#include "toolbox/graphics/tb_system_palette.h"
#include "toolbox/ui/tb_window.h"

using namespace plat;

namespace {

// Global because a window procedure is a plain function with no access to the fixture; SetUp
// empties it so that one test's notices cannot end another's RunFor.
std::vector<Message> g_notices;

// Records the film notice and still passes each message on, so the window otherwise behaves as an
// ordinary toolbox child.
LResult ParentProc(WindowHandle w, uint32_t m, WParam wp, LParam lp) {
  if (m == kFilmNotifyMessage) g_notices.push_back({w, m, wp, lp, 0});
  return TBWindow::ProcessChild(w, m, wp, lp);
}

class TBAviTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = std::make_unique<HeadlessWindowSystem>();
    ASSERT_TRUE(system_->Started());
    // These resets follow the creation of the window system and come before CreateParent, so the
    // main window is registered in clean toolbox state.
    TBWindow::Reset();
    TBAvi::Reset();
    TBResetPalettes();
    g_notices.clear();
    main_ = TBWindow::CreateParent("Test", nullptr, 0xCF0000, 0, 0, 0, 0);
    ASSERT_NE(main_, kNoWindow);
  }
  void TearDown() override {
    // Films are reset while the window system still exists; the toolbox's own window state is
    // cleared after it has gone.
    TBAvi::Reset();
    system_.reset();
    TBWindow::Reset();
    for (const std::string& path : written_) std::remove(path.c_str());
  }

  // Tests run side by side: each writes its own files.
  static std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "tb_avi_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
           std::to_string(getpid()) + "_" + name;
  }
  // A borderless 640 x 480 window whose client area starts at screen x.
  WindowHandle Parent(int screen_x) {
    // A child's position is relative to its parent's client area, so the main window's client
    // origin is subtracted. With an origin at x = 4, a request for screen x 13 gives a child x of
    // 9.
    const TBPoint origin = ClientToScreen(main_, {0, 0});
    WindowCreate create;
    create.proc = ParentProc;
    create.style = WS_CHILD | WS_VISIBLE;
    create.client = {screen_x - origin.x, 40, 640, 480};
    create.parent = main_;
    return CreateWindow(create);
  }
  // Writes the film to disk, since Play takes a file name, and notes the path for removal in
  // TearDown. A second call with the same name in one test overwrites the first file.
  std::string Film(const test::TestFilm& film, const std::string& name = "film.avi") {
    const std::string path = TempPath(name);
    const std::vector<uint8_t> bytes = test::WriteTestFilm(film);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    written_.push_back(path);
    return path;
  }
  static test::TestFilm Sized(int width, int height, int frames) {
    test::TestFilm film;
    film.width = width;
    film.height = height;
    film.frames = frames;
    return film;
  }
  // Injects a press and then a release, so the key is not left held down.
  void Key(uint16_t key) {
    for (bool down : {true, false}) {
      HostEvent e;
      e.kind = HostEvent::Kind::kKey;
      e.key = key;
      e.down = down;
      system_->Host().Inject(e);
    }
  }
  // Frames of the game's loop until the notice comes or ms pass.
  void RunFor(uint32_t ms) {
    // The unsigned difference stays right even if the tick counter wraps during the wait. A notice
    // already in the list makes the loop end at once.
    const uint32_t start = GetTick();
    while (g_notices.empty() && GetTick() - start < ms) TBWindow::Wait(48, false);
  }

  std::unique_ptr<HeadlessWindowSystem> system_;
  WindowHandle main_ = kNoWindow;
  std::vector<std::string> written_;
};

// Centring alone gives x = (640 - 320) / 2 = 160 and y = (480 - 240) / 2 = 120. With the parent at
// screen x 13 that would be screen x 173, so the film moves left by one to 159 and starts at 172.
// At 15 it moves by three, from 175 to 172.
TEST_F(TBAviTest, ACentredFilmStartsOnAFourPixelBoundaryOfTheScreen) {
  const std::string film = Film(Sized(320, 240, 4));
  const struct {
    int parent_screen_x;
    int x;  // in the parent's client area
  } cases[] = {{12, 160}, {13, 159}, {15, 157}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parent_screen_x);
    const WindowHandle parent = Parent(c.parent_screen_x);
    TBAvi avi;
    ASSERT_TRUE(avi.Play(parent, film.c_str(), 0, 0, 0, 0, kTBAviCentre | kTBAviAsync));
    EXPECT_EQ(GetWindowRect(avi.Window()), (TBRect{c.x, 120, 320, 240}));
    EXPECT_EQ(ClientToScreen(avi.Window(), {0, 0}).x % 4, 0);
    // The film closes before its parent is destroyed, and each case gets a new parent at its own
    // screen position.
    avi.Close();
    DestroyWindow(parent);
  }
}

TEST_F(TBAviTest, AKeyEndsModalPlayAtOnce) {
  const std::string film = Film(Sized(32, 24, 150));  // ten seconds
  TBAvi avi;
  const uint32_t start = GetTick();
  // The key is queued before Play starts, because a modal Play does not return until the film is
  // over. Ending within 500 ms of a ten second film shows that the key stopped it.
  Key('A');
  EXPECT_TRUE(avi.Play(kNoWindow, film.c_str(), 10, 10, 0, 0, kTBAviHideCursor));
  EXPECT_LT(GetTick() - start, 500u);
  EXPECT_EQ(avi.Window(), kNoWindow);
  EXPECT_FALSE(avi.IsPlaying());
  // The key was the film's.
  TBWindow::LatchInput();
  EXPECT_EQ(TBWindow::Input().virtual_key, 0);
  EXPECT_EQ(system_->Host().Cursor(), CursorShape::kArrow);
}

TEST_F(TBAviTest, ModalPlayRunsToTheEndOrAJoystickButton) {
  const std::string film = Film(Sized(32, 24, 15));  // one second
  TBAvi avi;
  uint32_t start = GetTick();
  EXPECT_TRUE(avi.Play(kNoWindow, film.c_str(), 0, 0, 0, 0, 0));
  // The lower bound proves that the film ran its full second; the upper one leaves 300 ms for
  // opening, closing and scheduling.
  EXPECT_GE(GetTick() - start, 1000u);
  EXPECT_LT(GetTick() - start, 1300u);
  EXPECT_TRUE(GetChildren(main_).empty());

  // The callback reports a button as down from the first poll, so the same film must now end
  // almost immediately.
  TBAvi::SetJoystickButtons([] { return true; });
  start = GetTick();
  EXPECT_TRUE(avi.Play(kNoWindow, film.c_str(), 0, 0, 0, 0, 0));
  EXPECT_LT(GetTick() - start, 200u);
}

// Expecting number 1 depends on the TBAvi::Reset in SetUp, as other tests in the same process also
// play films. Closing the first film neither frees its number for the second nor clears its own
// alias.
TEST_F(TBAviTest, FilmsTakeTheNextAliasEachTime) {
  const std::string film = Film(Sized(32, 24, 2));
  TBAvi first, second;
  ASSERT_TRUE(first.Play(kNoWindow, film.c_str(), 0, 0, 0, 0, kTBAviAsync));
  first.Close();
  ASSERT_TRUE(second.Play(kNoWindow, film.c_str(), 0, 0, 0, 0, kTBAviAsync));
  EXPECT_EQ(first.Alias(), "TBAvi1");
  EXPECT_EQ(second.Alias(), "TBAvi2");
}

TEST_F(TBAviTest, AnAsynchronousFilmTellsItsParentOfItsEnd) {
  const WindowHandle parent = Parent(100);
  const std::string film = Film(Sized(32, 24, 6));
  TBAvi avi;
  // The explicit 64 x 48 size overrides the film's 32 x 24; the later calls pass 0, 0 instead.
  ASSERT_TRUE(avi.Play(parent, film.c_str(), 8, 8, 64, 48, kTBAviAsync));
  EXPECT_TRUE(avi.IsPlaying());
  EXPECT_EQ(GetClientRect(avi.Window()), (TBRect{0, 0, 64, 48}));
  RunFor(2000);
  // Six frames last 0.4 seconds, well inside the limit. This has to be an ASSERT because the next
  // lines read element 0.
  ASSERT_EQ(g_notices.size(), 1u);
  EXPECT_EQ(g_notices[0].window, parent);
  EXPECT_EQ(g_notices[0].lParam, LParam(avi.Window()));
  EXPECT_FALSE(avi.IsPlaying());

  ASSERT_TRUE(avi.Play(parent, film.c_str(), 8, 8, 0, 0, kTBAviAsync));
  TBAvi::CloseAll();
  EXPECT_EQ(avi.Window(), kNoWindow);
  EXPECT_TRUE(GetChildren(parent).empty());

  // A modal dialog takes over from a film.
  ASSERT_TRUE(avi.Play(parent, film.c_str(), 8, 8, 0, 0, kTBAviAsync));
  TBWindow::DialogFromBuffer(
      nullptr,
      [](WindowHandle dialog, uint32_t message, WParam, LParam) -> LResult {
        // The dialog ends itself while initialising, so DialogFromBuffer returns without any
        // input.
        if (message == WM_INITDIALOG) EndDialog(dialog, 1);
        return 0;
      },
      WS_POPUP, kTBCentre, kTBCentre);
  EXPECT_EQ(avi.Window(), kNoWindow);
}

TEST_F(TBAviTest, TheFilmsPaletteIsTheScreensUntilItCloses) {
  TBPaletteEntry grey{90, 90, 90, 0};
  TBPalette game;
  // One entry is set at a time because the source pointer refers to a single colour. A uniform
  // grey makes any index a valid probe for whose palette is on the screen.
  for (int i = 0; i < kTBPaletteSize; ++i) game.SetEntries(&grey, i, 1);
  RealizeSystemPalette(&game);
  ASSERT_TRUE(TBScreenPaletteSet());
  const auto device = [](int i) {
    PaletteEntry e;
    GetSystemPaletteEntries(i, 1, &e);
    return e;
  };

  TBAvi avi;
  // The path string is a temporary that dies with this statement while the film plays on, so the
  // test also relies on Play being done with the pointer when it returns.
  ASSERT_TRUE(avi.Play(kNoWindow, Film(Sized(32, 24, 4)).c_str(), 0, 0, 0, 0, kTBAviAsync));
  EXPECT_FALSE(TBScreenPaletteSet());
  EXPECT_EQ(device(100).red, test::TestFilmColor(100).red);
  EXPECT_EQ(device(100).green, test::TestFilmColor(100).green);

  // Closing does not put the game's palette back by itself; the screen counts as unset until the
  // game realises its palette again.
  avi.Close();
  EXPECT_FALSE(TBScreenPaletteSet());
  // The same palette as before realises in full.
  RealizeSystemPalette(&game);
  EXPECT_TRUE(TBScreenPaletteSet());
  EXPECT_EQ(device(100).red, 90);
}

TEST_F(TBAviTest, AFilmWhosePaletteChangesTakesTheScreenWithEachOne) {
  test::TestFilm film = Sized(32, 24, 15);
  // Each frame shifts the colours by one index, so entry 100 shows test colour 107 at frame 7 and
  // 108 at frame 8.
  film.palette_step = 1;
  TBAvi avi;
  ASSERT_TRUE(avi.Play(kNoWindow, Film(film).c_str(), 0, 0, 0, 0, kTBAviAsync));
  const uint32_t first = avi.Palette();
  // ParentProc is not installed on any window here, so no notice can cut the wait short. 500 ms at
  // 15 frames a second is 7.5 frames, hence the two accepted colours.
  RunFor(500);  // frame 7 or 8 shows
  ASSERT_TRUE(avi.IsPlaying());
  EXPECT_NE(avi.Palette(), first);
  PaletteEntry shown;
  GetSystemPaletteEntries(100, 1, &shown);
  const PaletteEntry seventh = test::TestFilmColor(107), eighth = test::TestFilmColor(108);
  EXPECT_TRUE(shown.red == seventh.red || shown.red == eighth.red) << int(shown.red);
}

TEST_F(TBAviTest, AFilmThatCannotPlayGivesFalseAndLeavesNoWindow) {
  test::TestFilm film = Sized(32, 24, 4);
  std::vector<uint8_t> cut = test::WriteTestFilm(film);
  // Keeps just the first 150 bytes, giving a file that exists and opens but is incomplete, unlike
  // the missing, empty and null names tried next to it.
  cut.resize(150);
  const std::string path = TempPath("cut.avi");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(cut.data(), 1, cut.size(), file);
  std::fclose(file);
  written_.push_back(path);

  TBAvi avi;
  // The cast gives the null element the same type as the others, without which the list's type
  // could not be deduced.
  for (const char* name : {path.c_str(), "no such film.avi", "", static_cast<const char*>(nullptr)}) {
    EXPECT_FALSE(avi.Play(kNoWindow, name, 0, 0, 0, 0, 0)) << (name ? name : "(null)");
    EXPECT_EQ(avi.Window(), kNoWindow);
  }
  EXPECT_TRUE(GetChildren(main_).empty());
}

}  // namespace
