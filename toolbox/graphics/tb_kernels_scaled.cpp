// The stretched and rotated families.
//
// Each draw first works out, once, which source column (and row) every destination column
// (and row) takes, mirroring folded in, so the pixel loops only look positions up. 8-bit draws
// then fetch the source pixels of a run of destination rows as a plain picture, straight into
// the destination for the plain modes, and otherwise into a scratch strip that the copy kernel
// of the same index lays onto the destination, so the draw modes cost one row pass.
#include <cstring>
#include <vector>

#include "toolbox/graphics/tb_kernel_gather.h"
#include "toolbox/graphics/tb_kernel_pixel.h"
#include "toolbox/graphics/tb_kernel_turn.h"

namespace {
using namespace tb_kernel;

// from / to in 32.32 fixed point, the fraction truncated.
uint64_t Step(int from, int to) {
  return (uint64_t(from / to) << 32) | uint32_t((uint64_t(from % to) << 32) / uint64_t(to));
}

// The source position of each of the visible destination positions of one axis, in destination
// order. A mirrored axis is walked from its far end so the source advances while the
// destination goes backwards, which gives the mirror image of the unmirrored draw.
std::vector<int32_t> SourcePositions(int from, int full, int cut, int visible, bool mirror) {
  std::vector<int32_t> positions(static_cast<size_t>(visible));
  const uint64_t step = Step(from, full);
  uint64_t acc = uint64_t(mirror ? full - cut - visible : cut) * step;
  for (int m = 0; m < visible; ++m, acc += step) positions[size_t(mirror ? visible - 1 - m : m)] = int32_t(acc >> 32);
  return positions;
}

// The plain modes write the fetched pixels as they are (the translation table is the identity).
bool WritesAsFetched(int index) { return (index & 31 & ~kTBKernelTranslate) == 0; }
bool OnlyTransparent(int index) { return (index & 31 & ~kTBKernelTranslate) == kTBKernelTransparent; }

// Where the fetched pixels of a strip of rows go, and how they reach the destination.
class Strip {
 public:
  static constexpr int kRows = 64;  // the most rows a strip holds

  // A strip of at most rows rows (fewer keep its scratch in the processor's nearest cache).
  // writerBlends: the caller's writes keep the destination under source pixels 0 themselves
  // (see Transparent), so a transparent draw needs no second pass either.
  Strip(int index, const TBScaleArgs& a, int rows, bool writerBlends)
      : index_(index & 31),
        a_(a),
        transparent_(writerBlends && OnlyTransparent(index)),
        direct_(WritesAsFetched(index) || transparent_) {
    if (!direct_) scratch_.resize(size_t(a.width) * size_t(rows));
  }
  // Writes into the strip must leave the destination where the source pixel is 0.
  bool Transparent() const { return transparent_; }
  // Row t of the strip that starts at destination row y.
  uint8_t* Row(int y, int t) {
    return direct_ ? a_.dst + ptrdiff_t(y + t) * a_.dstStride : scratch_.data() + ptrdiff_t(t) * a_.width;
  }
  ptrdiff_t Stride() const { return direct_ ? a_.dstStride : a_.width; }
  // Lays rows 0 .. rows - 1 of the strip onto the destination from row y.
  void Finish(int y, int rows) {
    if (direct_) return;
    TBCopyArgs c;
    c.dst = a_.dst + ptrdiff_t(y) * a_.dstStride;
    c.dstStride = a_.dstStride;
    c.src = scratch_.data();
    c.srcStride = a_.width;
    c.width = a_.width;
    c.height = rows;
    c.parity = (a_.parity + y) & 1;
    TBCopy8To8(index_, c);
  }

 private:
  int index_;
  const TBScaleArgs& a_;
  bool transparent_;
  bool direct_;
  std::vector<uint8_t> scratch_;
};

bool Scaled8(int index, const TBScaleArgs& a) {
  const std::vector<int32_t> columns = SourcePositions(a.srcWidth, a.fullWidth, a.cutLeft, a.width, a.mirrorX);
  const std::vector<int32_t> rows = SourcePositions(a.srcHeight, a.fullHeight, a.cutTop, a.height, a.mirrorY);
  const RowBlocks blocks = MakeRowBlocks(columns.data(), a.width, a.srcWidth);
  constexpr int kRows = 8;
  Strip strip(index, a, kRows, false);
  for (int y = 0; y < a.height; y += kRows) {
    const int n = std::min(kRows, a.height - y);
    for (int t = 0; t < n; ++t) {
      uint8_t* d = strip.Row(y, t);
      // A row that shows the same source row as the one before is a copy of it.
      if (t > 0 && rows[size_t(y + t)] == rows[size_t(y + t - 1)]) std::memcpy(d, d - strip.Stride(), size_t(a.width));
      else GatherRow(d, a.src + ptrdiff_t(rows[size_t(y + t)]) * a.srcStride, columns.data(), a.width, blocks);
    }
    strip.Finish(y, n);
  }
  return true;
}

template <Pair P, int kIndex>
bool Scaled(const TBScaleArgs& a) {
  using M = Mode<kIndex>;
  if constexpr (P == Pair::k16To16 && M::translate) {
    return false;
  } else if constexpr (P == Pair::k8To8) {
    return Scaled8(kIndex, a);
  } else {
    const std::vector<int32_t> columns = SourcePositions(a.srcWidth, a.fullWidth, a.cutLeft, a.width, a.mirrorX);
    const std::vector<int32_t> rows = SourcePositions(a.srcHeight, a.fullHeight, a.cutTop, a.height, a.mirrorY);
    for (int j = 0; j < a.height; ++j) {
      const auto* s = reinterpret_cast<const Src<P>*>(a.src + ptrdiff_t(rows[size_t(j)]) * a.srcStride);
      auto* d = reinterpret_cast<Dst<P>*>(a.dst + j * a.dstStride);
      int i = 0, di = 1;
      if constexpr (M::checker) {
        i = CheckerStart(a.parity, j, 1);
        di = 2;
      }
      for (; i < a.width; i += di) Put<P, kIndex>(d + i, s[columns[size_t(i)]], a.remap);
    }
    return true;
  }
}

// The quarter turn as lookups: destination column x reads source row rows[x], destination row
// y source column columns[y].
struct TurnTables {
  std::vector<int32_t> rows;
  std::vector<int32_t> columns;
};

TurnTables Turn(const TBScaleArgs& a) {
  TurnTables t;
  t.rows = SourcePositions(a.srcHeight, a.fullWidth, a.cutLeft, a.width, a.mirrorY);
  for (int32_t& r : t.rows) r = a.srcHeight - 1 - r;
  t.columns = SourcePositions(a.srcWidth, a.fullHeight, a.cutTop, a.height, a.mirrorX);
  return t;
}

// Turned draws go by 16 x 16 tiles, a strip's four rows of tiles side by side so that each
// source row read is used for 64 destination rows at once.
constexpr int kTile = 16;

// An unscaled turn moves whole tiles through registers, two at a time where vectors are wide
// enough; the ragged edges go pixel by pixel.
void TurnStripUnscaled(const TBScaleArgs& a, const TurnTables& t, Strip& strip, int y, int n) {
  const int xDir = a.mirrorY ? 1 : -1;  // source rows per destination column
  const int yDir = a.mirrorX ? -1 : 1;  // source columns per destination row
  const ptrdiff_t stride = strip.Stride();
  const bool transparent = strip.Transparent();
  const int groups = n / kTile;
  const int pairs = HaveWideVectors() ? groups / 2 : 0;
  const int tiledWidth = groups ? a.width / kTile * kTile : 0;
  int32_t firstColumns[Strip::kRows / kTile];
  for (int g = 0; g < groups; ++g) {
    const int top = y + g * kTile;
    firstColumns[g] = yDir > 0 ? t.columns[size_t(top)] : t.columns[size_t(top + kTile - 1)];
  }
  int x = 0;
  // Runs of four tiles across the destination, a row of 64 pixels stored at once.
  for (; HaveWiderVectors() && x + 4 * kTile <= tiledWidth; x += 4 * kTile) {
    const uint8_t* rows[4 * kTile];
    for (int k = 0; k < 4 * kTile; ++k) rows[k] = a.src + ptrdiff_t(t.rows[size_t(x + k)]) * a.srcStride;
    for (int g = 0; g < groups; ++g) TurnTileRun(rows, firstColumns[g], yDir < 0, {strip.Row(y, g * kTile) + x, stride, transparent});
  }
  for (; x < tiledWidth; x += kTile) {
    const uint8_t* rows[kTile];
    for (int k = 0; k < kTile; ++k) rows[k] = a.src + ptrdiff_t(t.rows[size_t(x + k)]) * a.srcStride;
    // Neighbouring tiles take neighbouring source columns: the lowest ones first.
    for (int p = 0; p < pairs; ++p) {
      const int g = 2 * p, low = yDir > 0 ? g : g + 1, high = yDir > 0 ? g + 1 : g;
      const TileTarget first{strip.Row(y, low * kTile) + x, stride, transparent};
      const TileTarget second{strip.Row(y, high * kTile) + x, stride, transparent};
      TurnTilePair(rows, firstColumns[low], yDir < 0, first, second);
    }
    for (int g = 2 * pairs; g < groups; ++g) {
      Bytes16 v[kTile];
      for (int k = 0; k < kTile; ++k) std::memcpy(&v[k], rows[k] + firstColumns[g], kTile);
      Transpose16(v);
      uint8_t* d = strip.Row(y, g * kTile) + x;
      for (int k = 0; k < kTile; ++k) {
        const Bytes16& row = v[yDir > 0 ? k : kTile - 1 - k];
        uint8_t* to = d + k * stride;
        if (!transparent) std::memcpy(to, &row, kTile);
        else for (int i = 0; i < kTile; ++i) to[i] = row[i] ? row[i] : to[i];
      }
    }
  }
  for (int k = 0; k < n; ++k) {
    const int from = k < groups * kTile ? tiledWidth : 0;
    if (from == a.width) continue;
    uint8_t* d = strip.Row(y, k);
    const uint8_t* s = a.src + ptrdiff_t(t.rows[size_t(from)]) * a.srcStride + t.columns[size_t(y + k)];
    for (int i = from; i < a.width; ++i, s += xDir * a.srcStride) d[i] = transparent && *s == 0 ? d[i] : *s;
  }
}

// Rows first .. last - 1 of a scaled turn's strip from column x0, pixel by pixel: each
// destination column's source row is walked once for all of them, and a row that shows the
// same source column as the one before is a copy of it.
void TurnRowsOneByOne(const TBScaleArgs& a, const TurnTables& t, Strip& strip, int y, int first, int last, int x0) {
  if (first >= last || x0 >= a.width) return;
  const ptrdiff_t stride = strip.Stride();
  const auto column = [&](int k) { return t.columns[size_t(y + k)]; };
  int fresh[Strip::kRows];
  int freshCount = 0;
  for (int k = first; k < last; ++k)
    if (k == first || column(k) != column(k - 1)) fresh[freshCount++] = k;
  uint8_t* d0 = strip.Row(y, 0);
  for (int x = x0; x < a.width; ++x) {
    const uint8_t* s = a.src + ptrdiff_t(t.rows[size_t(x)]) * a.srcStride;
    for (int f = 0; f < freshCount; ++f) d0[fresh[f] * stride + x] = s[column(fresh[f])];
  }
  for (int k = first + 1; k < last; ++k)
    if (column(k) == column(k - 1)) std::memcpy(d0 + k * stride + x0, d0 + (k - 1) * stride + x0, size_t(a.width - x0));
}

// A scaled turn gathers whole tiles by shuffles where the tile's source columns lie close
// enough together, a whole strip's four rows of tiles at once where wide permutes reach them;
// the rest goes pixel by pixel.
void TurnStripScaled(const TBScaleArgs& a, const TurnTables& t, Strip& strip, int y, int n) {
  const ptrdiff_t stride = strip.Stride();
  const int groups = HaveShuffles() ? n / kTile : 0;
  ShuffleBlock blocks[Strip::kRows / kTile];
  for (int g = 0; g < groups; ++g) blocks[g] = MakeShuffleBlock(&t.columns[size_t(y + g * kTile)], a.srcWidth);
  WideBlock wide;
  if (groups == 4 && HaveWiderVectors() && HaveWidePermutes()) wide = MakeWideBlock(&t.columns[size_t(y)], a.srcWidth);
  const int tiledWidth = a.width / kTile * kTile;
  for (int x = 0; x < tiledWidth && groups; x += kTile) {
    const uint8_t* rows[kTile];
    for (int k = 0; k < kTile; ++k) rows[k] = a.src + ptrdiff_t(t.rows[size_t(x + k)]) * a.srcStride;
    if (wide.usable) {
      TileTarget targets[4];
      for (int g = 0; g < 4; ++g) targets[g] = {strip.Row(y, g * kTile) + x, stride, false};
      GatherTurnedQuad(rows, wide, targets);
      continue;
    }
    for (int g = 0; g < groups; ++g)
      if (blocks[g].usable) GatherTurnedTile(strip.Row(y, g * kTile) + x, stride, rows, blocks[g]);
  }
  for (int g = 0; g < groups; ++g)
    TurnRowsOneByOne(a, t, strip, y, g * kTile, (g + 1) * kTile, blocks[g].usable || wide.usable ? tiledWidth : 0);
  TurnRowsOneByOne(a, t, strip, y, groups * kTile, n, 0);
}

template <bool kStepped>
void Turned(int index, const TBScaleArgs& a) {
  const TurnTables t = Turn(a);
  Strip strip(index, a, Strip::kRows, !kStepped);
  for (int y = 0; y < a.height; y += Strip::kRows) {
    const int n = std::min(Strip::kRows, a.height - y);
    if constexpr (kStepped) TurnStripScaled(a, t, strip, y, n);
    else TurnStripUnscaled(a, t, strip, y, n);
    strip.Finish(y, n);
  }
}

using ScaledFn = bool (*)(const TBScaleArgs&);

template <Pair P>
constexpr auto kScaled = MakeTable([]<int I>() -> ScaledFn { return &Scaled<P, I>; });
}  // namespace

bool TBScaled8To8(int index, const TBScaleArgs& args) { return kScaled<Pair::k8To8>[index & 31](args); }
bool TBScaled8To16(int index, const TBScaleArgs& args) { return kScaled<Pair::k8To16>[index & 31](args); }
bool TBScaled16To16(int index, const TBScaleArgs& args) { return kScaled<Pair::k16To16>[index & 31](args); }
void TBRotated8To8(int index, const TBScaleArgs& args) { Turned<false>(index, args); }
void TBRotatedScaled8To8(int index, const TBScaleArgs& args) { Turned<true>(index, args); }
