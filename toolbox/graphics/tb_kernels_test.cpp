// Every kernel family against a slow per-pixel model of what it should draw, on random
// pictures with many zeros, for all 32 kernel indices and every mirror combination.
#include "toolbox/graphics/tb_kernels.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

enum class Fam { k8To8, k8To16, k16To16 };

// Rows are padded to a multiple of four bytes: 5 pixels of 1 byte take 8 bytes, and so do 3 pixels
// of 2 bytes. The bytes start as zero.
struct Image {
  int width = 0, height = 0, bpp = 1;
  ptrdiff_t stride = 0;
  std::vector<uint8_t> bytes;

  // stride is declared before bytes, so it is already set when it sizes the vector.
  Image(int w, int h, int b) : width(w), height(h), bpp(b), stride((w * b + 3) & ~3), bytes(size_t(stride) * h) {}
  uint8_t* At(int x, int y) { return bytes.data() + y * stride + x * bpp; }
  uint32_t Get(int x, int y) {
    const uint8_t* p = At(x, y);
    // Two-byte pixels are put together low byte first, the same order in which Set stores them.
    return bpp == 1 ? *p : uint32_t(p[0] | p[1] << 8);
  }
  void Set(int x, int y, uint32_t v) {
    uint8_t* p = At(x, y);
    p[0] = uint8_t(v);
    if (bpp == 2) p[1] = uint8_t(v >> 8);
  }
};

class KernelTest : public ::testing::Test {
 protected:
  // The seed is fixed and each test gets a fresh fixture, so a failure can be repeated and no test
  // shifts another's pictures. Adding or moving a draw changes everything drawn after it in the
  // same test.
  std::mt19937 rng{1234};
  // 256 entries of two bytes fill exactly one 512-byte block, the same placement TBPalette gives
  // its own table.
  alignas(512) uint16_t remap[256];

  void SetUp() override {
    for (auto& r : remap) r = uint16_t(Int(0, 0x7FFF));
    remap[5] = remap[77] = 0;  // indices whose colour is black
  }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  // Zero a third of the time, to exercise transparency and Behind.
  uint32_t Value(int bpp) {
    if (Int(0, 2) == 0) return 0;
    // One nonzero index in ten is 5 or 77, whose colours SetUp makes black, so a test of the index
    // and a test of the colour give different pictures.
    if (bpp == 1) return uint32_t(Int(0, 9) == 0 ? (Int(0, 1) ? 5 : 77) : Int(1, 255));
    return uint32_t(Int(1, 0xFFFF));
  }
  Image Random(int w, int h, int bpp) {
    Image im(w, h, bpp);
    // The tests compare all the bytes of a picture, so random padding also shows a kernel that
    // writes past the end of a row.
    for (auto& b : im.bytes) b = uint8_t(Int(0, 255));  // padding too
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) im.Set(x, y, Value(bpp));
    return im;
  }

  // The rule of one pixel, written from the kernel table.
  uint32_t Model(Fam fam, int index, bool scaled, int pixelParity, uint32_t s, uint32_t d) const {
    // The checker draws the even pixels in unscaled 8-to-16 copies and the odd ones everywhere
    // else.
    const int phase = (fam == Fam::k8To16 && !scaled) ? 0 : 1;
    if ((index & kTBKernelChecker) && pixelParity != phase) return d;
    uint32_t v = s;
    uint32_t tested = v;
    if (fam == Fam::k8To16) {
      // Only the plain transparent copy, with no other bit set, tests the source index. With any
      // other bit, or when scaling, the colour is tested, so index 5 counts as transparent there
      // although it is not 0.
      const bool testsIndex = index == kTBKernelTransparent && !scaled;
      v = remap[s];
      if (!testsIndex) tested = v;
    }
    // The order matters when several bits are set: Behind wins over Xor, and Xor over Transparent.
    // Behind draws only on destination pixels that are 0, and a tested value of 0 leaves the
    // destination alone in all three.
    if (index & kTBKernelBehind) return d == 0 && tested != 0 ? v : d;
    if (index & kTBKernelXor) return tested ? d ^ v : d;
    if (index & kTBKernelTransparent) return tested ? v : d;
    return v;
  }

  static int SrcBpp(Fam f) { return f == Fam::k16To16 ? 2 : 1; }
  static int DstBpp(Fam f) { return f == Fam::k8To8 ? 1 : 2; }
};

// Position k of the walk from one edge, exactly as the fixed-point step defines it.
int Pos(int from, int to, int k) {
  // The step has 32 whole and 32 fraction bits, and the fraction is cut, not rounded. From 2 to 6
  // it is 0x55555555, so k = 3 gives 0xFFFFFFFF and position 0, where exact thirds would give 1. A
  // model using exact division would disagree here.
  const uint64_t step = (uint64_t(from / to) << 32) | uint32_t((uint64_t(from % to) << 32) / uint64_t(to));
  return int((uint64_t(k) * step) >> 32);
}

// The whole destination area and its drawn part, which starts at pixel (1, 1) of dst.
struct Area {
  int fullW, fullH, cutLeft, cutTop, w, h;
};

// The source is passed from its top left corner even when mirrored, because the flags carry the
// mirroring; the copy test moves its start pixel instead. remap is left for the caller to set.
TBScaleArgs ScaleArgs(Image& src, Image& dst, const Area& area, bool mirrorX, bool mirrorY, int parity) {
  TBScaleArgs a;
  a.src = src.At(0, 0);
  a.srcStride = src.stride;
  a.srcWidth = src.width;
  a.srcHeight = src.height;
  // Starting at (1, 1) leaves a border of random pixels around the drawn part, so a write outside
  // it shows up in the comparison.
  a.dst = dst.At(1, 1);
  a.dstStride = dst.stride;
  a.width = area.w;
  a.height = area.h;
  a.fullWidth = area.fullW;
  a.fullHeight = area.fullH;
  a.cutLeft = area.cutLeft;
  a.cutTop = area.cutTop;
  a.mirrorX = mirrorX;
  a.mirrorY = mirrorY;
  a.parity = parity;
  return a;
}

TEST_F(KernelTest, CopiesMatchTheModel) {
  const struct {
    Fam fam;
    void (*kernel)(int, const TBCopyArgs&);
  } families[] = {{Fam::k8To8, TBCopy8To8}, {Fam::k8To16, TBCopy8To16}, {Fam::k16To16, TBCopy16To16}};
  for (const auto& f : families) {
    for (int index = 0; index < 32; ++index) {
      for (int flip = 0; flip < 4; ++flip) {
        const bool mirror = flip & 1, upward = flip & 2;
        Image src = Random(Int(1, 37), Int(1, 9), SrcBpp(f.fam));
        Image dst = Random(Int(src.width, 45), Int(src.height, 12), DstBpp(f.fam));
        // Taken before the kernel runs, so pixels it must not touch keep their old values in both
        // pictures.
        Image want = dst;
        const int w = Int(1, src.width), h = Int(1, src.height);
        // A mirrored copy reads leftwards from sx, so sx needs w - 1 pixels before it. With a
        // source 10 wide and w = 4, sx lies in 3..9 when mirrored and in 0..6 otherwise. sy
        // follows the same rule for upward copies.
        const int sx = mirror ? Int(w - 1, src.width - 1) : Int(0, src.width - w);
        const int sy = upward ? Int(h - 1, src.height - 1) : Int(0, src.height - h);
        const int dx = Int(0, dst.width - w), dy = Int(0, dst.height - h);
        const int parity = Int(0, 1);
        for (int j = 0; j < h; ++j)
          for (int i = 0; i < w; ++i) {
            const uint32_t s = src.Get(mirror ? sx - i : sx + i, upward ? sy - j : sy + j);
            want.Set(dx + i, dy + j, Model(f.fam, index, false, (parity + i + j) & 1, s, dst.Get(dx + i, dy + j)));
          }
        TBCopyArgs a;
        a.dst = dst.At(dx, dy);
        a.dstStride = dst.stride;
        a.src = src.At(sx, sy);
        // An upward copy starts at the lowest row it reads and steps back through the picture with
        // a negative stride.
        a.srcStride = upward ? -src.stride : src.stride;
        a.width = w;
        a.height = h;
        a.mirror = mirror;
        a.remap = remap;
        a.parity = parity;
        f.kernel(index, a);
        ASSERT_EQ(dst.bytes, want.bytes) << "family " << int(f.fam) << " index " << index << " flip " << flip;
      }
    }
  }
}

TEST_F(KernelTest, ScaledMatchTheModel) {
  const struct {
    Fam fam;
    bool (*kernel)(int, const TBScaleArgs&);
  } families[] = {{Fam::k8To8, TBScaled8To8}, {Fam::k8To16, TBScaled8To16}, {Fam::k16To16, TBScaled16To16}};
  // Narrow pictures for the ragged edges, wide ones for whole runs of 16 pixels beside them,
  // and very wide ones for the runs of 64 that wide permutes gather at once.
  for (int wide : {1, 4, 16}) {
    for (const auto& f : families) {
      for (int index = 0; index < 32; ++index) {
        for (int flip = 0; flip < 4; ++flip) {
          const bool mirrorX = flip & 1, mirrorY = flip & 2;
          Image src = Random(Int(1, 30 * wide), Int(1, 12), SrcBpp(f.fam));
          const int fullW = Int(1, 50 * wide), fullH = Int(1, 20);
          // At least one pixel is left after the cut: with fullW = 50 and cutLeft = 49, w can only
          // be 1.
          const int cutLeft = Int(0, fullW - 1), cutTop = Int(0, fullH - 1);
          const int w = Int(1, fullW - cutLeft), h = Int(1, fullH - cutTop);
          Image dst = Random(w + 3, h + 2, DstBpp(f.fam));
          Image want = dst;
          const int parity = Int(0, 1);
          // Scaled 16-to-16 kernels are expected to refuse the translate bit: they return false
          // and leave the destination as it was, so want stays a plain copy of dst.
          const bool drawn = !(f.fam == Fam::k16To16 && (index & kTBKernelTranslate));
          for (int j = 0; drawn && j < h; ++j)
            for (int i = 0; i < w; ++i) {
              const int c = cutLeft + i, r = cutTop + j;
              // Mirroring is applied to the destination position before scaling, and over the full
              // area, not the drawn part. From 10 to 5 pixels, mirrored pixel 0 takes Pos(4) = 8,
              // not the last source column 9.
              const int col = Pos(src.width, fullW, mirrorX ? fullW - 1 - c : c);
              const int row = Pos(src.height, fullH, mirrorY ? fullH - 1 - r : r);
              want.Set(1 + i, 1 + j,
                       Model(f.fam, index, true, (parity + i + j) & 1, src.Get(col, row), dst.Get(1 + i, 1 + j)));
            }
          TBScaleArgs a = ScaleArgs(src, dst, {fullW, fullH, cutLeft, cutTop, w, h}, mirrorX, mirrorY, parity);
          a.remap = remap;
          EXPECT_EQ(f.kernel(index, a), drawn);
          ASSERT_EQ(dst.bytes, want.bytes) << "family " << int(f.fam) << " index " << index << " flip " << flip;
        }
      }
    }
  }
}

TEST_F(KernelTest, RotatedMatchTheModel) {
  // Small pictures for the ragged edges, larger ones for whole tiles beside them, and large
  // ones for the runs of two and four tiles that wide vectors turn at once.
  for (int largest : {20, 70, 150}) {
    for (int scaled = 0; scaled < 2; ++scaled) {
      for (int index = 0; index < 32; ++index) {
        for (int flip = 0; flip < 4; ++flip) {
          const bool mirrorX = flip & 1, mirrorY = flip & 2;
          Image src = Random(Int(1, largest), Int(1, largest), 1);
          // The area is the picture's height wide and its width high.
          const int fullW = scaled ? Int(1, 2 * largest) : src.height, fullH = scaled ? Int(1, 2 * largest) : src.width;
          const int cutLeft = Int(0, fullW - 1), cutTop = Int(0, fullH - 1);
          const int w = Int(1, fullW - cutLeft), h = Int(1, fullH - cutTop);
          Image dst = Random(w + 2, h + 2, 1);
          Image want = dst;
          const int parity = Int(0, 1);
          for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
              const int i = cutLeft + x, j = cutTop + y;
              // A quarter turn clockwise: the destination row picks the source column and the
              // destination column picks the source row, so mirrorX acts along the destination's
              // height. Unscaled, the step is exactly 1 and Pos returns k itself.
              const int col = Pos(src.width, fullH, mirrorX ? fullH - 1 - j : j);
              // The row is turned round after scaling, unlike the mirroring inside Pos. From 10
              // rows to 5 columns, Pos gives 0, 2, 4, 6, 8 and the rows are 9, 7, 5, 3, 1.
              const int row = src.height - 1 - Pos(src.height, fullW, mirrorY ? fullW - 1 - i : i);
              want.Set(1 + x, 1 + y,
                       Model(Fam::k8To8, index, true, (parity + x + y) & 1, src.Get(col, row), dst.Get(1 + x, 1 + y)));
            }
          const TBScaleArgs a = ScaleArgs(src, dst, {fullW, fullH, cutLeft, cutTop, w, h}, mirrorX, mirrorY, parity);
          (scaled ? TBRotatedScaled8To8 : TBRotated8To8)(index, a);
          ASSERT_EQ(dst.bytes, want.bytes) << "scaled " << scaled << " index " << index << " flip " << flip;
        }
      }
    }
  }
}

TEST_F(KernelTest, FillsMatchTheModel) {
  for (int bpp = 1; bpp <= 2; ++bpp) {
    for (int index = 0; index < 32; ++index) {
      Image dst = Random(Int(1, 40), Int(1, 10), bpp);
      Image want = dst;
      const int w = Int(1, dst.width), h = Int(1, dst.height);
      const int x0 = Int(0, dst.width - w), y0 = Int(0, dst.height - h);
      // Every third index fills with 0; the others get an odd colour, which can never be 0.
      const uint32_t color = index % 3 == 0 ? 0 : Value(bpp) | 1;
      const int parity = Int(0, 1);
      for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
          const uint32_t d = dst.Get(x0 + i, y0 + j);
          // A fill has no source to test, so colour 0 is drawn like any other and the transparent
          // bit changes nothing.
          uint32_t out = color;
          if ((index & kTBKernelChecker) && ((parity + i + j) & 1) != 1) out = d;
          else if (index & kTBKernelBehind) out = d == 0 ? color : d;
          else if (index & kTBKernelXor) out = d ^ color;
          want.Set(x0 + i, y0 + j, out);
        }
      TBFillArgs a{dst.At(x0, y0), dst.stride, w, h, color, parity};
      (bpp == 1 ? TBFill8 : TBFill16)(index, a);
      ASSERT_EQ(dst.bytes, want.bytes) << "bpp " << bpp << " index " << index;
    }
  }
}

// The sizes the scaling steps are known by.
TEST_F(KernelTest, ScalingPicksTheExpectedSourcePixels) {
  const struct {
    int from, to;
    std::vector<int> columns;
  } cases[] = {
      {10, 20, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9}},
      {10, 5, {0, 2, 4, 6, 8}},
      {3, 3, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    Image src(c.from, 1, 1);
    // Each pixel holds its column plus one, so a pixel taken from column 0 differs from one never
    // written, which is still 0.
    for (int x = 0; x < c.from; ++x) src.Set(x, 0, uint32_t(x + 1));
    Image dst(c.to, 1, 1);
    TBScaleArgs a;
    a.src = src.At(0, 0);
    a.srcStride = src.stride;
    a.srcWidth = c.from;
    a.srcHeight = 1;
    a.dst = dst.At(0, 0);
    a.dstStride = dst.stride;
    a.width = a.fullWidth = c.to;
    a.height = a.fullHeight = 1;
    TBScaled8To8(0, a);
    for (int x = 0; x < c.to; ++x) EXPECT_EQ(dst.Get(x, 0), uint32_t(c.columns[x] + 1)) << c.from << "->" << c.to;
  }
}

// 8-to-16 transparency: the plain transparent copy skips index 0 only, the checker one also
// skips an index whose colour is black.
TEST_F(KernelTest, EightToSixteenTransparencyQuirk) {
  alignas(512) uint16_t table[256] = {};
  table[1] = 0x1234;
  table[2] = 0;  // black
  uint8_t src[4] = {0, 1, 2, 1};
  for (int index : {int(kTBKernelTransparent), kTBKernelTransparent | kTBKernelChecker}) {
    // The row starts as 9, not 0, so that a skipped pixel can be told from one drawn black.
    uint16_t dst[4] = {9, 9, 9, 9};
    TBCopyArgs a;
    a.dst = reinterpret_cast<uint8_t*>(dst);
    a.src = src;
    a.width = 4;
    a.height = 1;
    a.remap = table;
    TBCopy8To16(index, a);
    if (index == kTBKernelTransparent) {
      EXPECT_EQ(dst[0], 9);
      EXPECT_EQ(dst[2], 0);  // black is drawn
    } else {
      EXPECT_EQ(dst[0], 9);   // even x + y only: 0 and 2
      EXPECT_EQ(dst[1], 9);
      EXPECT_EQ(dst[2], 9);   // black counts as transparent
      EXPECT_EQ(dst[3], 9);
    }
  }
}

TEST(KernelSpanTest, SpanFillWritesOnlyTheRuns) {
  Image im(8, 3, 2);
  // A span is a row, a first column and an end column that is not drawn: {0, 1, 3} fills columns 1
  // and 2, and {1, 4, 4} fills nothing. The rows are out of order on purpose of the check, and {2,
  // 5, 8} runs to the picture's edge.
  const TBSpan spans[] = {{0, 1, 3}, {2, 5, 8}, {1, 4, 4}};
  TBSpanFill16(im.bytes.data(), im.stride, spans, 0x7FFF);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool in = (y == 0 && x >= 1 && x < 3) || (y == 2 && x >= 5);
      EXPECT_EQ(im.Get(x, y), in ? 0x7FFFu : 0u) << x << "," << y;
    }
}

}  // namespace
