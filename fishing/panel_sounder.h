// The control panel's depth sounder, as anglers know it: the bottom under the lure (or under the
// angler while no lure is in the water) scrolls from right to left as a profile, fish seen
// below are drawn as arches at their depth, and the depth now is written in feet. The trace keeps
// one column a few frames; depth units are inches (docs/control-panel.md).
#pragma once

#include <array>
#include <cstdint>

#include "fishing/sounder_readings.h"

class TBHotspot;

constexpr int kSounderColumns = 76;
constexpr int kSounderFramesPerColumn = 3;
constexpr int kSounderMarksPerColumn = 3;
// The scale never shows less than this depth (units) from top to bottom.
constexpr int kSounderShallowestScale = 60;

struct SounderColumn {
  int bottom = 0;  // 0: dry or nothing read
  int lure = -1;   // the lure's depth; negative: none in the water
  int marks = 0;
  std::array<SounderMark, kSounderMarksPerColumn> fish{};
};

class SounderTrace {
 public:
  // A new column on the right; the oldest leaves on the left.
  void Push(const SounderColumn& column);
  // Column 0 is the oldest.
  const SounderColumn& At(int i) const { return columns_[size_t((next_ + i) % kSounderColumns)]; }
  const SounderColumn& Newest() const { return At(kSounderColumns - 1); }
  // The depth the screen's height stands for: the deepest bottom seen, a fifth more, rounded up
  // to 12 (a whole foot), at least kSounderShallowestScale.
  int Scale() const;
  void Clear() { *this = SounderTrace{}; }

 private:
  std::array<SounderColumn, kSounderColumns> columns_{};
  int next_ = 0;
};

// "12.5 ft": a depth in units (inches) as feet with one decimal.
void FormatFeet(int depth, char (&text)[16]);

// One frame: every few frames a column is read from the game's water and the pool.
void SounderStep();
void ResetSounder();
// The draw function of the panel's sounder button.
void DrawDepthSounder(TBHotspot* hotspot);
