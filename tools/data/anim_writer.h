// Writes animations (ANM files) the way TBAnim reads them: frames given as records with their
// programs, an optional frame map, the sequences and the bitmap tables by number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolbox/core/tb_types.h"
#include "toolbox/graphics/tb_anim_file.h"
#include "toolbox/graphics/tb_anim_program.h"

// One frame record and its program; the writer ends the program.
struct AnimFrame {
  int32_t x = 0, y = 0, w = 0, h = 0;
  std::vector<uint16_t> words;

  AnimFrame() = default;
  explicit AnimFrame(const TBRect& r) : x(r.x), y(r.y), w(r.w), h(r.h) {}

  // Modes are given as they draw (kTBMirrorX ...), whatever the version written.
  AnimFrame& Bitmap(int table, int index, int32_t bx, int32_t by, int mode = 0);
  // A fill colour of -1 leaves the rectangle an outline.
  AnimFrame& Rect(int32_t rx, int32_t ry, int32_t rw, int32_t rh, int outline, int fill);
  AnimFrame& Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int color);
  AnimFrame& Sound(int n);
  AnimFrame& Sound(int n, int priority, int flags);
  AnimFrame& StopSound(int n);
  AnimFrame& Tag(int id, int32_t tx, int32_t ty, int32_t tw, int32_t th);

  // False once an operand did not fit its 16-bit word.
  bool Fits() const { return fits_; }

 private:
  AnimFrame& Op(std::initializer_list<int32_t> operands);
  bool fits_ = true;
};

struct AnimDesign {
  int version = kTBAnimVersion;
  int32_t width = 0, height = 0;
  std::vector<AnimFrame> frames;    // the records, in order
  std::vector<int> frame_map;       // empty: frame n is record n
  std::vector<TBAnimSequence> sequences;
  std::vector<TBAnimTableName> tables;
};

// The whole file: an "ANM:" chunk and, when tables are named, a "TAG:" chunk. False, with the
// reason in error, when the animation does not fit the format of its version: counts or
// values beyond 16 bits, a map entry without its record, a table name that is no plain file
// name of at most 511 characters, or a program too long for the version's offsets and size.
bool WriteAnm(const AnimDesign& design, std::string& file, std::string& error);
