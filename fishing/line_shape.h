// Line shapes: a cast or a mend as a short film of the fly line, 64 points per frame from the rod
// tip (point 0) to the line's end (point 63), in 1/64 pixel. A shape is fitted onto a throw by
// scaling and turning every frame about its point 0; the fitted frames are what is drawn.
//
// File ("CAST1.CST" .. "CAST6.CST", "MENDLFT.CST"; little-endian): a 16-byte NUL-terminated
// version string "CAST VERSION 3" and one more character, the points per frame (u32, 64), the
// frame count N (u32, 1 .. kMaxLineFrames), then N x 64 points of two signed 32-bit coordinates.
// The file must be exactly that long.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

constexpr int kLinePoints = 64;
constexpr uint32_t kMaxLineFrames = 512;
// Stored coordinates are kept within this many 1/64 pixels of 0 (about 262000 pixels), so a
// point times any scale fits 64 bits.
constexpr int32_t kMaxLineCoordinate = 1 << 24;
constexpr size_t kLineShapeHeader = 24;
constexpr size_t kLineFrameBytes = kLinePoints * 8;

struct LinePoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const LinePoint&) const = default;
};

struct LineShape {
  int frames = 0;
  std::vector<LinePoint> stored;  // frames x 64, as in the file (mirrored: y negated)
  std::vector<LinePoint> fitted;  // the same after fitting, relative to the rod tip

  bool Empty() const { return frames == 0; }
  std::span<const LinePoint> StoredFrame(int frame) const;
  std::span<const LinePoint> FittedFrame(int frame) const;
};

enum class LineShapeResult { kLoaded, kMissing, kNotAShape, kCorrupt };

// Reads a whole file's bytes; mirrored negates every second coordinate. On any refusal the
// shape is left empty. Wrong version: kNotAShape; any other fault (points per frame, frame
// count, length, a coordinate out of range): kCorrupt.
LineShapeResult ParseLineShape(std::span<const uint8_t> bytes, bool mirrored, LineShape& shape);
// The file of a shape (the data builder writes these).
std::string LineShapeBytes(const LineShape& shape);
// Opens and parses a file (kMissing when it cannot be opened).
LineShapeResult LoadLineShape(const std::string& name, bool mirrored, LineShape& shape);

// Fits every frame so that the last frame's line end lies at (dx, dy) from the rod tip (1/64
// pixel). Lengths are measured in 1/64 pixel, so short throws keep their precision.
// False (the fitted frames all at the rod tip) when the shape is empty or its last frame has no
// length.
bool FitShapeToThrow(LineShape& shape, int32_t dx, int32_t dy);
// Fits a mend shape to lineOut pixels of line laid along `angle` (16-bit) from the rod tip:
// the scale from the first frame's length L and first segment S, the rotation turning the first
// frame onto the angle. False when the shape is empty or L or S is 0.
bool FitMendShape(LineShape& shape, int lineOut, uint16_t angle);

// Point 63 of a fitted frame, 1/64 pixel from the rod tip.
LinePoint FittedLineEnd(const LineShape& shape, int frame);
// The line out of a fitted throw: 63 segments of the last frame's first segment, in pixels.
int FittedLineOut(const LineShape& shape);
