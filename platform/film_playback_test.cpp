/*
 * Runs real film files through FilmPlayback on a headless window system whose clock the tests move
 * by hand. The fixture makes a main window and a child that hosts the film, both recording their
 * messages in g_seen, and Run advances the tick and dispatches what arrives, which is what makes
 * the film play. Sound is checked through the null audio device's record of calls. Both records
 * outlive a single step, so tests clear them before the part they measure.
 */
#include "platform/film_playback.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/audio_null_device.h"
#include "platform/film_test_files.h"
#include "platform/headless/headless_test_support.h"

namespace plat {
namespace {

std::vector<Message> g_seen;

LResult Recording(WindowHandle w, uint32_t m, WParam wp, LParam lp) {
  // Recorded before the default handling. Both windows use this procedure, so the window field
  // tells which one got the message.
  g_seen.push_back({w, m, wp, lp, 0});
  return DefWindowProc(w, m, wp, lp);
}

// Packs an entry as 0xRRGGBB, the form in which the screen's pixels are compared below.
uint32_t Rgb(const PaletteEntry& e) { return uint32_t(e.red) << 16 | uint32_t(e.green) << 8 | e.blue; }

class FilmPlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(system_.Started());
    g_seen.clear();
    WindowCreate main;
    main.kind = WindowKind::kMain;
    main.proc = Recording;
    main.style = WS_VISIBLE;
    main_ = CreateWindow(main);
    WindowCreate child;
    child.proc = Recording;
    child.style = WS_CHILD | WS_VISIBLE;
    // Twice the 32 x 24 of the test film, so scaling shows in the pixels.
    child.client = {100, 50, 64, 48};
    child.parent = main_;
    host_ = CreateWindow(child);
    ASSERT_NE(host_, kNoWindow);
  }
  void TearDown() override { std::remove(path_.c_str()); }

  std::string Write(const test::TestFilm& film) {
    const std::vector<uint8_t> bytes = test::WriteTestFilm(film);
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path_;
  }
  // Lets ms of the clock pass, a frame at a time, dispatching what comes.
  void Run(uint32_t ms) {
    // Steps of 10 ms match the playback's timer period. Times are rounded up to whole steps:
    // Run(15) passes 20 ms.
    for (uint32_t passed = 0; passed < ms; passed += 10) {
      system_.Host().SetTick(GetTick() + 10);
      Message m;
      while (PeekMessage(m, true) && m.message != WM_QUIT) DispatchMessage(m);
    }
  }
  std::vector<Message> Seen(uint32_t message) const {
    std::vector<Message> out;
    for (const Message& m : g_seen) {
      if (m.message == message) out.push_back(m);
    }
    return out;
  }

  HeadlessWindowSystem system_;
  WindowHandle main_ = kNoWindow;
  WindowHandle host_ = kNoWindow;
  // Tests run side by side: each writes its own film.
  std::string path_ = ::testing::TempDir() + "film_playback_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(getpid()) + ".avi";
};

TEST_F(FilmPlaybackTest, PlaysScaledToItsWindowAndTellsOfItsEnd) {
  test::TestFilm film;
  film.frames = 6;  // 400 ms at 15 a second
  std::string error;
  auto playback = FilmPlayback::Open(Write(film), error);
  ASSERT_TRUE(playback) << error;
  EXPECT_EQ(playback->Source(), (TBRect{0, 0, 32, 24}));
  ASSERT_TRUE(playback->ShowIn(host_));
  playback->SetDestination({});
  ASSERT_TRUE(playback->Play(main_));
  EXPECT_EQ(playback->Mode(), FilmMode::kPlaying);

  // Halfway through the film, so it must still be playing; the next 400 ms carry the clock past
  // its end.
  Run(200);
  EXPECT_EQ(playback->Mode(), FilmMode::kPlaying);
  EXPECT_TRUE(Seen(kFilmNotifyMessage).empty());
  Run(400);
  EXPECT_EQ(playback->Mode(), FilmMode::kStopped);
  const std::vector<Message> ends = Seen(kFilmNotifyMessage);
  // One message exactly: the timer is stopped at the end, so later ticks must not report it again.
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].window, main_);
  EXPECT_EQ(ends[0].wParam, kFilmEnded);
  EXPECT_EQ(ends[0].lParam, LParam(host_));

  // The last picture fills the window at twice its size.
  const std::vector<WindowHandle> views = GetChildren(host_);
  ASSERT_EQ(views.size(), 1u);
  const std::vector<uint32_t> shown = ReadClientPixels(views[0]);
  ASSERT_EQ(shown.size(), 64u * 48u);
  for (const auto& [x, y] : {std::pair{0, 0}, {63, 47}, {21, 9}}) {
    // Halving the position undoes the scaling: view pixel 21, 9 shows film pixel 10, 4, and 63, 47
    // shows 31, 23. Frames count from 0, so the last is frames - 1.
    EXPECT_EQ(shown[size_t(y * 64 + x)], Rgb(test::TestFilmColor(test::TestFilmIndex(x / 2, y / 2, film.frames - 1))))
        << x << "," << y;
  }
  // Played again at its end, it ends again at once.
  g_seen.clear();
  ASSERT_TRUE(playback->Play(main_));
  // The end message is posted, so it is seen only after the queue has been dispatched.
  Run(10);
  EXPECT_EQ(Seen(kFilmNotifyMessage).size(), 1u);
}

TEST_F(FilmPlaybackTest, PassesInputOnAndGoesWithItsWindow) {
  std::string error;
  auto playback = FilmPlayback::Open(Write({}), error);
  ASSERT_TRUE(playback);
  ASSERT_TRUE(playback->ShowIn(host_));
  // Without a window to notify, the end of the film is not reported to anyone.
  playback->Play(kNoWindow);
  const WindowHandle view = GetChildren(host_).at(0);
  SendMessage(view, WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 6));
  const std::vector<Message> clicks = Seen(WM_LBUTTONDOWN);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].window, host_);
  EXPECT_EQ(clicks[0].lParam, MakeLParam(5, 6));

  // The view is a child of the host and is destroyed with it; its WM_DESTROY stops the film while
  // the playback object lives on.
  DestroyWindow(host_);
  EXPECT_EQ(playback->Mode(), FilmMode::kStopped);
  // There is no view left to play in.
  EXPECT_FALSE(playback->Play(kNoWindow));
}

TEST_F(FilmPlaybackTest, SoundStreamsOnTheFilmVoiceWhilePlaying) {
  test::TestFilm film;
  film.sound_rate = 22050;
  std::string error;
  auto playback = FilmPlayback::Open(Write(film), error);
  ASSERT_TRUE(playback);
  ASSERT_TRUE(playback->ShowIn(host_));
  ClearNullAudioRecord();
  playback->Play(kNoWindow);
  // No time passes between Play and Stop, so the record holds just the start and the stop of the
  // stream.
  playback->Stop();
  std::vector<std::string> record = NullAudioRecord();
  ASSERT_EQ(record.size(), 2u);
  // rfind from position 0 that returns 0 is a test for the prefix; the rest of the line is left
  // open.
  EXPECT_EQ(record[0].rfind("stream voice=16", 0), 0u) << record[0];
  EXPECT_EQ(record[1].rfind("stop voice=16", 0), 0u) << record[1];

  // A second film takes the voice; the first one stopping leaves it alone.
  auto first = FilmPlayback::Open(path_, error), second = FilmPlayback::Open(path_, error);
  // Both read the file written above, which stays on disk until TearDown.
  ASSERT_TRUE(first && first->ShowIn(host_) && second && second->ShowIn(host_));
  ClearNullAudioRecord();
  first->Play(kNoWindow);
  second->Play(kNoWindow);
  first->Stop();
  record = NullAudioRecord();
  // The two entries are the two starts. A third would mean the first film had stopped a voice it
  // no longer owned.
  EXPECT_EQ(record.size(), 2u) << record.back();
  second->Stop();
  EXPECT_EQ(NullAudioRecord().back().rfind("stop voice=16", 0), 0u);
}

TEST_F(FilmPlaybackTest, AFilmThatCannotBeReadDoesNotOpen) {
  std::FILE* file = std::fopen(path_.c_str(), "wb");
  // Begins like an AVI file but ends before any stream is described, so opening gets past neither
  // the headers nor a first picture.
  std::fputs("RIFF....AVI LIST", file);
  std::fclose(file);
  std::string error;
  EXPECT_FALSE(FilmPlayback::Open(path_, error));
  // A failed open has to give its reason as well as return nothing.
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace plat
