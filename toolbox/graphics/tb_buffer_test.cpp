/*
 * Draws into small in-memory buffers and compares the pixels with values worked out by hand or
 * with a second draw. The helpers build a picture from a list of numbers and read a buffer back as
 * a list in the same row order, so a test is often one draw followed by one comparison. The tests
 * go from the ring, flags, colours and clipping to drawing, copying and dirty tracking. The ring
 * and the current buffer are shared by the whole process, so the test that changes them puts the
 * current buffer back.
 */
#include "toolbox/graphics/tb_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "toolbox/core/tb_debug.h"
#include "toolbox/graphics/tb_dirty.h"
#include "toolbox/graphics/tb_palette.h"

namespace {

// A picture with its own pixels.
struct Picture {
  // bitmap.pixels points into this vector, so a copied Picture would still describe the original's
  // memory. The remap table is only borrowed and must outlive the picture.
  std::vector<uint8_t> pixels;
  TBBitmap bitmap;
  Picture(int w, int h, int bpp, const std::vector<uint32_t>& values, const uint16_t* remap = nullptr) {
    bitmap.width = w;
    bitmap.height = h;
    bitmap.bytesPerPixel = bpp;
    bitmap.stride = TBStride(w, bpp);
    pixels.assign(size_t(bitmap.stride) * h, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t v = values[size_t(y) * w + x];
        uint8_t* p = pixels.data() + y * bitmap.stride + x * bpp;
        // Pixels are stored low byte first; with one byte per pixel anything above 255 is cut off.
        p[0] = uint8_t(v);
        if (bpp == 2) p[1] = uint8_t(v >> 8);
      }
    bitmap.pixels = pixels.data();
    bitmap.remap = remap;
  }
};

// Counting starts at 1 by default so that no pixel is 0, which a new buffer would not draw.
std::vector<uint32_t> Ramp(int n, int start = 1) {
  std::vector<uint32_t> v(n);
  for (int i = 0; i < n; ++i) v[i] = uint32_t(start + i);
  return v;
}

// 16-bit pixels come back from GetPixel with the kTBColorRGB555 tag, so expected lists must carry
// it too: 0x7777 reads as 0x17777.
std::vector<uint32_t> Pixels(const TBBuffer& b) {
  std::vector<uint32_t> out;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) out.push_back(b.GetPixel(x, y));
  return out;
}

// Writes straight into the image, past the clip and the draw flags. The low byte is 0 in about a
// third of the pixels, so an 8-bit buffer gives kTBBehind both pixels to write and pixels to keep.
void Fill(TBBuffer& b, std::mt19937& rng) {
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      const uint32_t v = rng() % 3 == 0 ? 0 : rng() % 256;
      uint8_t* p = b.PixelAddress(x, y);
      p[0] = uint8_t(v);
      if (b.BytesPerPixel() == 2) p[1] = uint8_t(rng());
    }
}

TEST(BufferTest, RingAndCurrentBuffer) {
  // Whatever else is alive, a new buffer goes right after the current one.
  TBBuffer a(4, 4, true, 8);
  TBBuffer* saved = TBBuffer::SetCurrent(&a);
  {
    TBBuffer b(4, 4, false, 8);
    EXPECT_EQ(a.Next(), &b);
    TBBuffer c(4, 4, false, 8);
    EXPECT_EQ(a.Next(), &c);
    EXPECT_EQ(c.Next(), &b);
    EXPECT_EQ(TBBuffer::SetCurrent(&c), &a);
  }
  EXPECT_EQ(TBBuffer::Current(), nullptr);  // the current buffer was destroyed
  // a is still alive, so a walk round the ring still has a place to start.
  EXPECT_NE(TBBuffer::RingStart(), nullptr);
  // Puts back whatever was current before the test, or none; a itself is destroyed at the closing
  // brace.
  TBBuffer::SetCurrent(saved ? saved : &a);
  if (!saved) TBBuffer::SetCurrent(nullptr);
}

TEST(BufferTest, ConstructionDefaults) {
  TBBuffer b(13, 3, true, 8);
  // Rows are rounded up: 13 bytes take 16, and below 3 pixels of 2 bytes take 8 instead of 6.
  EXPECT_EQ(b.Stride(), 16);
  EXPECT_EQ(b.TestFlags(0xFFF), kTBTransparent);
  EXPECT_EQ(b.GetClipRect(), (TBRect{0, 0, 13, 3}));
  EXPECT_NE(b.Palette(), nullptr);
  TBBuffer wide(3, 1, true, 16);
  EXPECT_EQ(wide.Stride(), 8);
  EXPECT_EQ(wide.Palette(), nullptr);
  b.SetColor(7);
  b.SetFlags(kTBXor);
  // The copy takes over colour and flags and has its model as target, but with allocate false it
  // has no image.
  TBBuffer copy(&b, false);
  EXPECT_EQ(copy.Width(), 13);
  EXPECT_EQ(copy.Target(), &b);
  EXPECT_EQ(copy.Color(), 7u);
  EXPECT_EQ(copy.TestFlags(kTBXor), kTBXor);
  EXPECT_EQ(copy.Bits(), nullptr);
}

TEST(BufferTest, FlagsReturnWhatWasSet) {
  TBBuffer b(2, 2, true, 8);
  // Only the bit that was on beforehand comes back, although Fill is now set as well.
  EXPECT_EQ(b.SetFlags(kTBTransparent | kTBFill), kTBTransparent);
  // Xor was not set, so it is missing from the result.
  EXPECT_EQ(b.ClearFlags(kTBFill | kTBXor), kTBFill);
  EXPECT_EQ(b.ClearFlags(0x1000), kTBTransparent);  // a mask this large changes nothing
  EXPECT_EQ(b.Dirty(), nullptr);
  b.SetFlags(kTBTrackDirty);
  EXPECT_NE(b.Dirty(), nullptr);
}

TEST(BufferTest, ColoursConvertToTheBuffersDepth) {
  TBBuffer eight(2, 2, true, 8);
  TBPaletteEntry entries[3] = {{0, 0, 0, 0}, {250, 0, 0, 0}, {0, 250, 0, 0}};
  TBPalette p(entries, 0, 3);
  eight.SetPalette(&p);
  // Entry 2, (0, 250, 0), is the nearest to this tagged colour. The untagged 77 further down is
  // kept as an index, though the palette has only three entries.
  eight.SetColor(TBColorFromRGB(0, 240, 8));
  EXPECT_EQ(eight.Color(), 2u);
  eight.SetColor(77);
  EXPECT_EQ(eight.Color(), 77u);
  TBBuffer sixteen(2, 2, true, 16);
  sixteen.SetColor(5);  // through the global palette: black
  EXPECT_EQ(sixteen.Color(), kTBColorRGB555);
  sixteen.SetColor(TBColorFromRGB(255, 255, 255));
  EXPECT_EQ(sixteen.Color(), kTBColorRGB555 | 0x7FFF);
  uint8_t r, g, b;
  // Each component keeps its top five bits: 130 >> 3 is 16, which comes back as 128, and 7 drops
  // to 0.
  TBColorToRGB(TBColorFromRGB(255, 130, 7), r, g, b);
  EXPECT_EQ(r, 248);
  EXPECT_EQ(g, 128);
  EXPECT_EQ(b, 0);
}

TEST(BufferTest, GetAndSetPixel) {
  TBBuffer sixteen(4, 4, true, 16);
  sixteen.SetColor(kTBColorRGB555 | 0x1234);
  sixteen.SetPixel(1, 2);
  EXPECT_EQ(sixteen.GetPixel(1, 2), kTBColorRGB555 | 0x1234);
  // A read outside the image gives plain 0, without the tag that a 16-bit pixel carries.
  EXPECT_EQ(sixteen.GetPixel(4, 0), 0u);
  EXPECT_EQ(sixteen.GetPixel(-1, 0), 0u);
  TBBuffer eight(4, 4, true, 8);
  eight.SetClipRect(0, 0, 2, 2);
  eight.SetColor(9);
  eight.SetPixel(1, 1);
  eight.SetPixel(3, 3);  // outside the clip
  EXPECT_EQ(eight.GetPixel(1, 1), 9u);
  EXPECT_EQ(eight.GetPixel(3, 3), 0u);
}

TEST(BufferTest, ClipRectForms) {
  TBBuffer b(100, 100, false, 8);
  b.SetClipRect(-5, 0, 20, 10);
  EXPECT_EQ(b.GetClipRect(), (TBRect{0, 0, 15, 10}));

  // Each case starts from the clip {1, 1, 1, 1}, so a refusal shows as that value surviving. {-5,
  // -5, 20, 20} loses 5 on each axis and becomes {0, 0, 15, 15}, in the caller's rectangle as
  // well; a refused rectangle is not adjusted.
  const struct {
    TBRect given;
    bool accepted;
    TBRect callerAfter;
  } rects[] = {
      {{-5, -5, 20, 20}, true, {0, 0, 15, 15}},
      {{100, 0, 10, 10}, true, {100, 0, 0, 10}},  // at the right edge: width 0
      {{101, 0, 10, 10}, false, {101, 0, 10, 10}},
      {{10, 10, -3, 5}, false, {10, 10, -3, 5}},
      {{90, 95, 50, 50}, true, {90, 95, 10, 5}},
  };
  for (const auto& c : rects) {
    b.SetClipRect(1, 1, 1, 1);
    TBRect r = c.given;
    b.SetClipRect(&r);
    EXPECT_EQ(r, c.callerAfter);
    EXPECT_EQ(b.GetClipRect(), c.accepted ? c.callerAfter : (TBRect{1, 1, 1, 1}));
  }

  // The bounds form clamps each edge, so a clip wholly beyond the buffer is accepted as empty,
  // where the rectangle form refuses x = 101. {-3, 2, 50, 60} gives width 50 - 0 and height 60 - 2
  // = 58.
  const struct {
    TBBounds given;
    TBRect clip;
  } bounds[] = {
      {{-3, 2, 50, 60}, {0, 2, 50, 58}},
      {{10, 10, 5, 20}, {1, 1, 1, 1}},        // right < left: refused
      {{150, 120, 200, 130}, {100, 100, 0, 0}},  // beyond the buffer: empty, never negative
      {{0, 0, 200, 200}, {0, 0, 100, 100}},
  };
  for (const auto& c : bounds) {
    b.SetClipRect(1, 1, 1, 1);
    TBBounds v = c.given;
    b.SetClipRect(&v);
    EXPECT_EQ(b.GetClipRect(), c.clip);
    EXPECT_GE(b.GetClipRect().w, 0);
    EXPECT_GE(b.GetClipRect().h, 0);
  }
}

TEST(BufferTest, NewBufferDrawsTransparently) {
  TBBuffer b(4, 1, true, 8);
  Picture pic(4, 1, 1, {0, 3, 0, 4});
  b.Clear(9);
  b.Draw(&pic.bitmap, 0, 0, 0);
  EXPECT_EQ(Pixels(b), (std::vector<uint32_t>{9, 3, 9, 4}));
  b.ClearFlags(kTBTransparent);
  b.Draw(&pic.bitmap, 0, 0, 0);
  EXPECT_EQ(Pixels(b), (std::vector<uint32_t>{0, 3, 0, 4}));
}

TEST(BufferTest, OrientationModesAreNormalised) {
  Picture pic(3, 2, 1, Ramp(6));
  // Rotate180 flips both mirror bits: 9 is 8 | 1, and 1 ^ 3 leaves 2; 12 keeps its quarter turn
  // and gains both mirrors, which makes 7.
  const struct {
    int mode, same;
  } cases[] = {{8, 3}, {9, 2}, {12, 7}, {10, 1}};
  for (const auto& c : cases) {
    TBBuffer a(4, 4, true, 8), b(4, 4, true, 8);
    a.Draw(&pic.bitmap, 0, 0, c.mode);
    b.Draw(&pic.bitmap, 0, 0, c.same);
    EXPECT_EQ(Pixels(a), Pixels(b)) << c.mode;
  }
  TBBuffer b(3, 2, true, 8);
  b.Draw(&pic.bitmap, 0, 0, kTBRotate180);
  EXPECT_EQ(Pixels(b), (std::vector<uint32_t>{6, 5, 4, 3, 2, 1}));
  TBBuffer r(2, 3, true, 8);
  r.Draw(&pic.bitmap, 0, 0, kTBRotate90);  // a quarter turn clockwise
  // The rows 1 2 3 and 4 5 6 become three rows of two; the old left column, read upwards, is the
  // new top row 4 1.
  EXPECT_EQ(Pixels(r), (std::vector<uint32_t>{4, 1, 5, 2, 6, 3}));
}

TEST(BufferTest, MirroredDrawCutAtTheLeft) {
  // The clip cuts the destination; the source is read from the other side.
  TBBuffer b(4, 1, true, 8);
  Picture pic(4, 1, 1, Ramp(4));
  // Mirrored, the row reads 4 3 2 1 and its first two pixels fall left of the buffer, so 2 1
  // stays. Skipping the first two source pixels instead would show 4 3.
  b.Draw(&pic.bitmap, -2, 0, kTBMirrorX);
  EXPECT_EQ(Pixels(b), (std::vector<uint32_t>{2, 1, 0, 0}));
  b.Draw(&pic.bitmap, 2, 0, 0);
  EXPECT_EQ(Pixels(b), (std::vector<uint32_t>{2, 1, 1, 2}));
}

TEST(BufferTest, EightBitPictureIntoSixteenBits) {
  alignas(512) uint16_t remap[256] = {};
  remap[1] = 0x0111;
  // Transparency goes by the index and not by the colour: index 0 is skipped, while index 2 maps
  // to colour 0 and is still drawn.
  remap[2] = 0;
  Picture pic(3, 1, 1, {0, 1, 2}, remap);
  TBBuffer b(3, 1, true, 16);
  b.Clear(kTBColorRGB555 | 0x7777);
  b.Draw(&pic.bitmap, 0, 0, 0);
  EXPECT_EQ(Pixels(b), (std::vector<uint32_t>{0x17777, 0x10111, 0x10000}));
  // Without a remap table an 8-bit picture has no 16-bit colours, so the draw is reported and the
  // image stays as it was. Reports are cleared first so that the check cannot find an older one.
  Picture bare(3, 1, 1, {1, 1, 1});
  TBClearDebugReports();
  b.Draw(&bare.bitmap, 0, 0, 0);
  EXPECT_EQ(Pixels(b), (std::vector<uint32_t>{0x17777, 0x10111, 0x10000}));
  ASSERT_FALSE(TBDebugReports().empty());
  EXPECT_NE(TBDebugReports().back().find("no remap table"), std::string::npos);
}

// The clip only ever selects pixels: a clipped draw shows exactly what the same draw shows
// unclipped inside the clip, and nothing outside it.
TEST(BufferTest, ClippedDrawEqualsUnclippedDrawMasked) {
  // The fixed seed makes a failing trial repeatable.
  std::mt19937 rng(99);
  alignas(512) uint16_t remap[256];
  for (auto& r : remap) r = uint16_t(rng() & 0x7FFF);
  for (int trial = 0; trial < 600; ++trial) {
    // kind repeats every 3 trials and scaled every 2, so any six trials in a row cover all the
    // pairings.
    const int kind = trial % 3;  // 8 into 8, 8 into 16, 16 into 16
    const int srcBpp = kind == 2 ? 2 : 1, dstBpp = kind == 0 ? 1 : 2;
    const int W = 1 + int(rng() % 14), H = 1 + int(rng() % 14);
    std::vector<uint32_t> values(size_t(W) * H);
    for (auto& v : values) v = rng() % 3 == 0 ? 0 : rng() % (srcBpp == 1 ? 256 : 65536);
    Picture pic(W, H, srcBpp, values, remap);
    const bool scaled = trial % 2;
    const int w = scaled ? 1 + int(rng() % 25) : 0, h = scaled ? 1 + int(rng() % 25) : 0;
    // Positions run from -10 to 19 on a buffer of 24, so a picture can be cut at each of its
    // sides.
    const int x = int(rng() % 30) - 10, y = int(rng() % 30) - 10;
    const int mode = int(rng() % 16);
    const uint32_t flags = (rng() & (kTBTransparent | kTBChecker | kTBBehind | kTBXor | kTBTranslate));
    TBBuffer whole(24, 24, true, dstBpp * 8), clipped(24, 24, true, dstBpp * 8);
    Fill(whole, rng);
    // Both buffers have the same size and depth and so the same stride; one copy makes them
    // identical, row padding included.
    std::memcpy(clipped.Bits(), whole.Bits(), size_t(whole.Stride()) * 24);
    const std::vector<uint32_t> before = Pixels(whole);
    TBRect clip{int(rng() % 20), int(rng() % 20), 1 + int(rng() % 12), 1 + int(rng() % 12)};
    clipped.SetClipRect(&clip);
    for (TBBuffer* b : {&whole, &clipped}) {
      // SetFlags only adds bits, so the default Transparent must be cleared first or it would be
      // on in every trial.
      b->ClearFlags(0xFFF);
      b->SetFlags(flags);
      if (scaled) b->DrawScaled(&pic.bitmap, x, y, w, h, mode);
      else b->Draw(&pic.bitmap, x, y, mode);
    }
    const std::vector<uint32_t> a = Pixels(whole), c = Pixels(clipped);
    // Read back because setting the clip trims it: x = 19 with width 12 would end at 31, beyond
    // the 24 columns.
    const TBRect k = clipped.GetClipRect();
    for (int py = 0; py < 24; ++py)
      for (int px = 0; px < 24; ++px) {
        const size_t i = size_t(py) * 24 + px;
        ASSERT_EQ(c[i], k.Contains(px, py) ? a[i] : before[i])
            << "trial " << trial << " at " << px << "," << py << " mode " << mode << " scaled " << scaled;
      }
  }
}

TEST(BufferTest, ClippedScaledDrawStartsOnTheRightPixel) {
  Picture pic(12, 1, 1, Ramp(12));
  TBBuffer whole(9, 1, true, 8), cut(9, 1, true, 8);
  // Squeezing 12 pixels into 9 moves 4/3 of a source pixel per step, so a draw cut at x = 3 has to
  // begin 4 source pixels in. Starting at the picture's edge would shift the whole row.
  whole.DrawScaled(&pic.bitmap, 0, 0, 9, 1, 0);
  cut.SetClipRect(3, 0, 6, 1);
  cut.DrawScaled(&pic.bitmap, 0, 0, 9, 1, 0);
  for (int x = 3; x < 9; ++x) EXPECT_EQ(cut.GetPixel(x, 0), whole.GetPixel(x, 0)) << x;
}

TEST(BufferTest, FilledRectOfWidthOneIsALine) {
  TBBuffer b(3, 4, true, 8);
  b.Clear(5);
  // At width 1 neither flag shows: Xor would give 5 ^ 9 = 12, and Checker would leave every other
  // row at 5.
  b.SetFlags(kTBFill | kTBXor | kTBChecker);
  b.SetColor(9);
  b.DrawRect({1, 0, 1, 4});
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(b.GetPixel(1, y), 9u);
    EXPECT_EQ(b.GetPixel(0, y), 5u);
  }
  b.ClearFlags(kTBFill);
  b.ClearFlags(kTBXor | kTBChecker);
  b.SetColor(1);
  // With Fill off only the border is drawn, so the two inner pixels keep their 9.
  b.DrawRect({0, 0, 3, 4});
  EXPECT_EQ(Pixels(b), (std::vector<uint32_t>{1, 1, 1, 1, 9, 1, 1, 9, 1, 1, 1, 1}));
}

TEST(BufferTest, LinesStayInTheClipAndStayConnected) {
  // The far ends strain the clipping arithmetic: the last line spans 4294966000 columns, more than
  // a signed 32-bit difference can hold.
  const TBLine lines[] = {
      {{-100000, -50000}, {100000, 60000}}, {{5, 5}, {5, 5}},          {{0, 0}, {19, 3}},
      {{19, 0}, {0, 19}},                    {{3, 40000}, {7, -40000}}, {{-2147483000, 10}, {2147483000, 12}},
  };
  for (const TBLine& line : lines) {
    TBBuffer b(20, 20, true, 8);
    b.SetClipRect(2, 2, 15, 15);
    b.SetColor(1);
    b.DrawLine(line);
    int previousLeft = -1, previousRight = -1;
    for (int y = 0; y < 20; ++y) {
      int left = -1, right = -1;
      for (int x = 0; x < 20; ++x)
        if (b.GetPixel(x, y)) {
          EXPECT_TRUE(b.GetClipRect().Contains(x, y)) << x << "," << y;
          if (left < 0) left = x;
          EXPECT_TRUE(right < 0 || right == x - 1) << "one run per row";
          right = x;
        }
      if (left >= 0 && previousLeft >= 0) {
        // Touching includes diagonal contact: a run may start one past the end of the run above,
        // or end one before its start.
        EXPECT_LE(left, previousRight + 1);  // consecutive runs touch
        EXPECT_GE(right, previousLeft - 1);
      }
      if (left >= 0) {
        previousLeft = left;
        previousRight = right;
      }
    }
  }
  TBBuffer b(10, 10, true, 8);
  b.SetColor(3);
  b.DrawLine({{1, 1}, {8, 4}});
  EXPECT_EQ(b.GetPixel(1, 1), 3u);
  EXPECT_EQ(b.GetPixel(8, 4), 3u);
  int count = 0;
  for (uint32_t v : Pixels(b)) count += v != 0;
  EXPECT_EQ(count, 8);  // |dx| + 1 pixels shared among the rows
}

TEST(BufferTest, LinesTallerThanTheSpanTableOfOld) {
  TBBuffer tall(2, 5000, true, 8);
  tall.SetColor(4);
  tall.DrawLine({{0, 0}, {1, 4999}});
  // A sum of 4 means that exactly one of the two columns is set in each row; none would give 0 and
  // both 8.
  for (int y = 0; y < 5000; ++y) ASSERT_EQ(tall.GetPixel(0, y) + tall.GetPixel(1, y), 4u) << y;
}

TEST(BufferTest, EllipsesStayInTheirBox) {
  for (bool fill : {false, true}) {
    TBBuffer b(40, 40, true, 8);
    if (fill) b.SetFlags(kTBFill);
    b.SetColor(2);
    b.DrawEllipse({20, 18, 9, 5});
    int drawn = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        if (b.GetPixel(x, y)) {
          ++drawn;
          // The box is centre minus radius up to, but not including, centre plus radius: 20 - 9 =
          // 11 to 28, and 18 - 5 = 13 to 22. Its middle lies at 19.5, hence the mirror partner 39
          // - x.
          EXPECT_TRUE(x >= 11 && x <= 28 && y >= 13 && y <= 22) << x << "," << y;
          EXPECT_TRUE(b.GetPixel(39 - x, y)) << "symmetric";
        }
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(b.GetPixel(20, 18), fill ? 2u : 0u);
  }
}

TEST(BufferTest, TileCoversTheBufferAndSurvivesEmptyPictures) {
  Picture pic(3, 2, 1, {1, 2, 3, 4, 0, 6});
  TBBuffer b(5, 3, true, 8);
  b.Clear(9);
  // Half of 3 x 2 is one pixel each way, so tiling starts at (-1, -1) and the top row shows 4 0 6
  // from its second pixel on: 0 6 4 0 6.
  b.Tile(&pic.bitmap);
  // Tiles start half a picture up and to the left; Transparent is off while tiling.
  EXPECT_EQ(Pixels(b), (std::vector<uint32_t>{0, 6, 4, 0, 6, 2, 3, 1, 2, 3, 0, 6, 4, 0, 6}));
  EXPECT_EQ(b.TestFlags(kTBTransparent), kTBTransparent);
  Picture empty(1, 1, 1, {1});
  // A tile of width 0 covers no ground, so the call has to return without stepping by it.
  empty.bitmap.width = 0;
  b.Tile(&empty.bitmap);
}

TEST(BufferTest, CopyToAndShow) {
  TBBuffer src(4, 2, true, 8), dst(8, 4, true, 8);
  Picture pic(4, 2, 1, Ramp(8));
  src.ClearFlags(kTBTransparent);
  src.Draw(&pic.bitmap, 0, 0, 0);
  // The source rows are 1 2 3 4 and 5 6 7 8; columns 1 and 2 land at x = 5 and 6, and the
  // neighbours at 4 and 7 stay 0.
  src.CopyTo({1, 0, 2, 2}, &dst, {5, 1, 2, 2});
  EXPECT_EQ(dst.GetPixel(5, 1), 2u);
  EXPECT_EQ(dst.GetPixel(6, 2), 7u);
  EXPECT_EQ(dst.GetPixel(4, 1), 0u);
  EXPECT_EQ(dst.GetPixel(7, 1), 0u);

  // Different sizes scale the whole source; the destination rectangle selects the part.
  TBBuffer big(8, 4, true, 8);
  src.CopyTo({0, 0, 4, 2}, &big, {0, 0, 8, 4});
  // At twice the size, target pixel (7, 3) comes from source pixel (3, 1), which is 8.
  EXPECT_EQ(big.GetPixel(7, 3), 8u);
  EXPECT_EQ(big.GetPixel(2, 0), 2u);

  // Show on a target twice the size, stretched.
  TBBuffer shown(8, 4, true, 8);
  src.SetTarget(&shown);
  src.SetFlags(kTBStretchShow);
  // The rectangle is in the source's own coordinates; stretching turns it into the full 8 x 4 of
  // the target.
  src.Show({0, 0, 4, 2});
  EXPECT_EQ(Pixels(shown), Pixels(big));
}

TEST(BufferTest, DrawingTracksDirtyAreas) {
  TBBuffer b(50, 50, true, 8);
  b.SetFlags(kTBTrackDirty);
  Picture pic(10, 10, 1, std::vector<uint32_t>(100, 1));
  b.SetClipRect(0, 0, 45, 45);
  b.Draw(&pic.bitmap, 40, 40, 0);
  ASSERT_NE(b.Dirty(), nullptr);
  // Only the part inside the clip counts: 40 to 45 on each axis, 5 x 5 of the 10 x 10 picture.
  EXPECT_EQ(b.Dirty()->Rects(), (std::vector<TBRect>{{40, 40, 5, 5}}));
  b.Dirty()->Clear();
  b.SetPixel(3, 4);
  EXPECT_EQ(b.Dirty()->Rects(), (std::vector<TBRect>{{3, 4, 1, 1}}));
}

}  // namespace
