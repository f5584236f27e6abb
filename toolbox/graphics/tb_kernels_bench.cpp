// Drawing a whole 640 x 480 8-bit screen, each beside memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "toolbox/graphics/tb_buffer.h"

namespace {
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// bitmap.pixels points into this object's own vector, so the picture must outlive every draw that
// uses its bitmap, and a copied Picture would still point at the original's bytes.
struct Picture {
  std::vector<uint8_t> pixels;
  TBBitmap bitmap;
  Picture(int w, int h, int zeroEvery) {
    // The fixed seed gives the same pixels on each run, so timings compare like with like.
    std::mt19937 rng(3);
    bitmap.width = w;
    bitmap.height = h;
    bitmap.bytesPerPixel = 1;
    bitmap.stride = TBStride(w, 1);
    pixels.resize(size_t(bitmap.stride) * h);
    // Runs of pixels, some of them transparent, as in sprites.
    for (size_t i = 0; i < pixels.size(); i += 16) {
      // With zeroEvery 0 the test stops before the modulo and every run is 1 to 255; with 3, about
      // one run in three is 0.
      const uint8_t v = zeroEvery && rng() % zeroEvery == 0 ? 0 : uint8_t(1 + rng() % 255);
      std::memset(pixels.data() + i, v, std::min<size_t>(16, pixels.size() - i));
    }
    bitmap.pixels = pixels.data();
  }
};

// The same bytes between the same picture and buffer as the draws below.
void Memcpy(benchmark::State& state) {
  TBBuffer buffer(kWidth, kHeight, true, 8);
  const Picture pic(kWidth, kHeight, 0);
  for (auto _ : state) {
    // The size is stride times height, row padding included, so the buffer must be at least that
    // large.
    std::memcpy(buffer.Bits(), pic.pixels.data(), pic.pixels.size());
    // Nothing reads the buffer afterwards; these two calls keep the compiler from dropping the
    // writes.
    benchmark::DoNotOptimize(buffer.Bits());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight);
}

// A scaled draw stretches the whole picture over the screen; an unscaled one keeps its size.
// Transparent draws rely on the flag the new buffer already carries.
void Draw(benchmark::State& state, int pictureW, int pictureH, bool transparent, bool scaled, int mode) {
  TBBuffer buffer(kWidth, kHeight, true, 8);
  if (!transparent) buffer.ClearFlags(kTBTransparent);
  const Picture pic(pictureW, pictureH, transparent ? 3 : 0);
  for (auto _ : state) {
    if (scaled) buffer.DrawScaled(&pic.bitmap, 0, 0, kWidth, kHeight, mode);
    else buffer.Draw(&pic.bitmap, 0, 0, mode);
    benchmark::DoNotOptimize(buffer.Bits());
    benchmark::ClobberMemory();
  }
  // Counts the 307200 screen pixels, not the source's, so rates stay comparable across picture
  // sizes.
  state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight);
}

void OpaqueCopy(benchmark::State& s) { Draw(s, kWidth, kHeight, false, false, 0); }
void TransparentCopy(benchmark::State& s) { Draw(s, kWidth, kHeight, true, false, 0); }
void ScaledUpTwice(benchmark::State& s) { Draw(s, kWidth / 2, kHeight / 2, false, true, 0); }
void ScaledDownHalf(benchmark::State& s) { Draw(s, kWidth * 2, kHeight * 2, false, true, 0); }
// 500 / 640 and 410 / 480 are both fractional steps, so source pixels repeat unevenly.
void ScaledOddRatio(benchmark::State& s) { Draw(s, 500, 410, false, true, 0); }
void ScaledMirroredTransparent(benchmark::State& s) { Draw(s, kWidth / 2, kHeight / 2, true, true, kTBMirrorX | kTBMirrorY); }
// Width and height are swapped: a 480 x 640 picture turned covers 640 x 480 exactly.
void Rotated90(benchmark::State& s) { Draw(s, kHeight, kWidth, false, false, kTBRotate90); }
void Rotated90Mirrored(benchmark::State& s) { Draw(s, kHeight, kWidth, false, false, kTBRotate90 | kTBMirrorX); }
void Rotated90Transparent(benchmark::State& s) { Draw(s, kHeight, kWidth, true, false, kTBRotate90); }
// 240 x 320 turns to 320 x 240, then doubles on both axes.
void RotatedScaled(benchmark::State& s) { Draw(s, kHeight / 2, kWidth / 2, false, true, kTBRotate90); }
// The fishing view: an 840 x 840 picture turned, of which the screen shows a part.
void RotatedFishingView(benchmark::State& s) { Draw(s, 840, 840, false, false, kTBRotate90); }
}  // namespace

BENCHMARK(Memcpy);
BENCHMARK(OpaqueCopy);
BENCHMARK(TransparentCopy);
BENCHMARK(ScaledUpTwice);
BENCHMARK(ScaledDownHalf);
BENCHMARK(ScaledOddRatio);
BENCHMARK(ScaledMirroredTransparent);
BENCHMARK(Rotated90);
BENCHMARK(Rotated90Mirrored);
BENCHMARK(Rotated90Transparent);
BENCHMARK(RotatedScaled);
BENCHMARK(RotatedFishingView);
