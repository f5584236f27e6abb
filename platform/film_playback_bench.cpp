// One picture of a 640 x 480 film decoded and shown in a window and the screen presented: an
// 8-bit ZMBV film (the game's own) and a true-colour MPEG-4 one mapped to its palette. Beside
// them a plain copy of the picture's bytes; the game's frame lasts 48 ms.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/film_reader.h"
#include "platform/film_test_files.h"
#include "platform/headless/headless_test_support.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
// Reported beside the timings for comparison; it does not pace the loop.
constexpr double kFrameMs = 48;

std::vector<uint8_t> Film(const char* codec, AVPixelFormat pixels) {
  plat::test::TestFilm film;
  film.width = kWidth;
  film.height = kHeight;
  film.frames = 60;
  film.codec = codec;
  film.pixels = pixels;
  return plat::test::WriteTestFilm(film);
}

// Times decoding, drawing and presenting together, one picture per iteration. The film is read
// from memory, so no disk access enters the figures.
void DecodeAndShow(benchmark::State& state, const std::vector<uint8_t>& bytes) {
  plat::HeadlessWindowSystem system(1024, 768);
  plat::WindowCreate create;
  create.kind = plat::WindowKind::kMain;
  create.style = plat::WS_VISIBLE;
  const plat::WindowHandle main = plat::CreateWindow(create);
  create.kind = plat::WindowKind::kChild;
  create.parent = main;
  create.client = {192, 154, kWidth, kHeight};
  const plat::WindowHandle window = plat::CreateWindow(create);
  std::string error;
  std::unique_ptr<plat::FilmReader> reader;
  plat::FilmPicture picture;
  for (auto _ : state) {
    // True on the first iteration, when there is no reader, and again whenever the film runs out,
    // so a run may last longer than the 60 pictures.
    if (!reader || !reader->NextPicture(picture)) {
      // Opening the film stays outside the measurement, but decoding its first picture is timed
      // like the others.
      state.PauseTiming();
      reader = plat::FilmReader::OpenBytes(bytes, plat::FilmColors{}, error);
      state.ResumeTiming();
      if (!reader || !reader->NextPicture(picture)) {
        state.SkipWithError("the film does not read");
        return;
      }
    }
    const plat::PixelView view{picture.pixels.data(), picture.width, picture.height, picture.width, 8, picture.colors.data()};
    // Source and destination have the same size, so no scaling is measured.
    plat::BlitToWindow(window, view, {0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight});
    plat::Present();
  }
  state.counters["frame_budget_ms"] = kFrameMs;
}

void BM_ZmbvFramePresented(benchmark::State& state) {
  // Static, because the library may call this function several times while it settles the
  // iteration count; the film is encoded once.
  static const std::vector<uint8_t> film = Film("zmbv", AV_PIX_FMT_PAL8);
  DecodeAndShow(state, film);
}

void BM_Mpeg4FrameMappedAndPresented(benchmark::State& state) {
  static const std::vector<uint8_t> film = Film("mpeg4", AV_PIX_FMT_YUV420P);
  DecodeAndShow(state, film);
}

void BM_CopyOfAFramesBytes(benchmark::State& state) {
  // 307200 bytes, one per pixel, as in the 8-bit pictures above.
  std::vector<uint8_t> from(size_t(kWidth) * kHeight, 7), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    // Makes the result count as used, so the compiler cannot drop the copy.
    benchmark::DoNotOptimize(to.data());
  }
}

}  // namespace

BENCHMARK(BM_ZmbvFramePresented)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mpeg4FrameMappedAndPresented)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyOfAFramesBytes)->Unit(benchmark::kMillisecond);
