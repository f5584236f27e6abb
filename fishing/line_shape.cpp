/*
 * Turns the bytes of a line shape file into frames of points and fits those frames onto a throw or
 * a mend. Parsing fills the stored points, which the fits only read; a fit rewrites the fitted
 * points from them, so one fit never builds on another. Both fits work out just a scale and a
 * rotation and leave the points to one shared transform. The line end and the line out are read
 * from the fitted frames, so they describe the latest fit.
 */
#include "fishing/line_shape.h"

#include <algorithm>
#include <cstring>

#include "toolbox/core/tb_fixed_math.h"
#include "toolbox/resources/tb_file.h"

namespace {

constexpr char kVersionPrefix[] = "CAST VERSION 3";
constexpr char kVersionWritten[] = "CAST VERSION 30";

// Built from single bytes, so neither the host's byte order nor the alignment of p matters.
uint32_t ReadU32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

void AppendU32(std::string& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(char((v >> shift) & 0xFF));
}

// field must hold 16 bytes. The prefix fills bytes 0 to 13, byte 14 may be anything but NUL, and
// byte 15 must be NUL.
bool KnownVersion(const uint8_t* field) {
  const size_t prefix = sizeof kVersionPrefix - 1;
  if (std::memcmp(field, kVersionPrefix, prefix) != 0) return false;
  // One version character, then the terminator inside the field.
  return field[prefix] != 0 && std::memchr(field + prefix + 1, 0, 16 - prefix - 1) != nullptr;
}

int32_t Clamp32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Every frame's points about its point 0, times scale (2^14 = 1), turned by angle.
void Transform(LineShape& shape, int64_t scale, uint16_t rotation) {
  const int64_t c = TBCos(rotation), s = TBSin(rotation);
  shape.fitted.resize(shape.stored.size());
  for (int f = 0; f < shape.frames; ++f) {
    const size_t base = size_t(f) * kLinePoints;
    const LinePoint origin = shape.stored[base];
    for (int i = 0; i < kLinePoints; ++i) {
      const LinePoint p = shape.stored[base + i];
      // Taking off point 0 first puts it at exactly (0, 0) whatever the scale and angle. The shift
      // brings the result back to 1/64 pixels before the turn, whose sine and cosine also count
      // 2^14 as 1.
      const int64_t x = (int64_t(p.x) - origin.x) * scale >> 14;
      const int64_t y = (int64_t(p.y) - origin.y) * scale >> 14;
      shape.fitted[base + i] = {Clamp32((x * c - y * s) >> 14), Clamp32((x * s + y * c) >> 14)};
    }
  }
}

uint64_t Length64(int64_t dx, int64_t dy) { return TBSqrt(uint64_t(dx * dx) + uint64_t(dy * dy)); }

// As many zero points as stored ones, so FittedFrame() still answers with whole frames.
void FoldToRodTip(LineShape& shape) { shape.fitted.assign(shape.stored.size(), LinePoint{}); }

}  // namespace

std::span<const LinePoint> LineShape::StoredFrame(int frame) const {
  if (frame < 0 || frame >= frames) return {};
  return std::span<const LinePoint>(stored).subspan(size_t(frame) * kLinePoints, kLinePoints);
}

std::span<const LinePoint> LineShape::FittedFrame(int frame) const {
  // The sizes differ on a shape built by hand and not yet fitted. Callers must test for the empty
  // span before indexing it.
  if (frame < 0 || frame >= frames || fitted.size() != stored.size()) return {};
  return std::span<const LinePoint>(fitted).subspan(size_t(frame) * kLinePoints, kLinePoints);
}

LineShapeResult ParseLineShape(std::span<const uint8_t> bytes, bool mirrored, LineShape& shape) {
  shape = LineShape{};
  if (bytes.size() < kLineShapeHeader) return LineShapeResult::kCorrupt;
  if (!KnownVersion(bytes.data())) return LineShapeResult::kNotAShape;
  const uint32_t points = ReadU32(bytes.data() + 16);
  const uint32_t frames = ReadU32(bytes.data() + 20);
  // Capping the frame count here bounds both the size sum below and the allocation.
  if (points != kLinePoints || frames == 0 || frames > kMaxLineFrames) return LineShapeResult::kCorrupt;
  if (bytes.size() != kLineShapeHeader + size_t(frames) * kLineFrameBytes) return LineShapeResult::kCorrupt;
  // Filled apart from shape, so a bad coordinate halfway through leaves the caller an empty shape.
  std::vector<LinePoint> stored(size_t(frames) * kLinePoints);
  const uint8_t* p = bytes.data() + kLineShapeHeader;
  for (LinePoint& point : stored) {
    const int32_t x = int32_t(ReadU32(p)), y = int32_t(ReadU32(p + 4));
    p += 8;
    if (x < -kMaxLineCoordinate || x > kMaxLineCoordinate || y < -kMaxLineCoordinate || y > kMaxLineCoordinate) {
      return LineShapeResult::kCorrupt;
    }
    point = {x, mirrored ? -y : y};
  }
  shape.frames = int(frames);
  shape.stored = std::move(stored);
  FoldToRodTip(shape);
  return LineShapeResult::kLoaded;
}

std::string LineShapeBytes(const LineShape& shape) {
  std::string out(16, '\0');
  // This copies 15 characters; the sixteenth byte stays NUL, as KnownVersion() demands.
  std::memcpy(out.data(), kVersionWritten, sizeof kVersionWritten - 1);
  AppendU32(out, kLinePoints);
  AppendU32(out, uint32_t(shape.frames));
  for (const LinePoint& p : shape.stored) {
    AppendU32(out, uint32_t(p.x));
    AppendU32(out, uint32_t(p.y));
  }
  return out;
}

LineShapeResult LoadLineShape(const std::string& name, bool mirrored, LineShape& shape) {
  shape = LineShape{};
  TBFile file;
  if (!file.Open(name, "rb")) return LineShapeResult::kMissing;
  const int64_t length = file.Length();
  // The largest valid file is 24 + 512 x 512 = 262168 bytes; the exact length is left to
  // ParseLineShape().
  if (length < 0 || uint64_t(length) > kLineShapeHeader + uint64_t(kMaxLineFrames) * kLineFrameBytes) {
    return LineShapeResult::kCorrupt;
  }
  std::string bytes;
  if (!file.ReadAll(bytes)) return LineShapeResult::kCorrupt;
  return ParseLineShape({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, mirrored, shape);
}

bool FitShapeToThrow(LineShape& shape, int32_t dx, int32_t dy) {
  if (shape.Empty()) return false;
  const std::span<const LinePoint> last = shape.StoredFrame(shape.frames - 1);
  const int64_t sx = int64_t(last[kLinePoints - 1].x) - last[0].x, sy = int64_t(last[kLinePoints - 1].y) - last[0].y;
  const uint64_t stored_length = Length64(sx, sy);
  if (stored_length == 0) {
    FoldToRodTip(shape);
    return false;
  }
  // A stored reach of 24192 units thrown 630 pixels (40320 units) gives 40320 x 16384 / 24192 =
  // 27306, about 1.67. A throw of length 0 gives scale 0 and still counts as fitted.
  const int64_t scale = int64_t(Length64(dx, dy) << 14) / int64_t(stored_length);
  // The 16-bit wrap keeps the difference a proper turn: from 0xF000 to 0x1000 is 0x2000.
  const uint16_t rotation = uint16_t(TBVectorAngle(dx, dy) - TBVectorAngle(int32_t(sx), int32_t(sy)));
  Transform(shape, scale, rotation);
  return true;
}

bool FitMendShape(LineShape& shape, int lineOut, uint16_t angle) {
  if (shape.Empty()) return false;
  const std::span<const LinePoint> first = shape.StoredFrame(0);
  const int64_t sx = int64_t(first[kLinePoints - 1].x) - first[0].x, sy = int64_t(first[kLinePoints - 1].y) - first[0].y;
  const uint64_t segment = Length64(int64_t(first[1].x) - first[0].x, int64_t(first[1].y) - first[0].y);
  // Unlike in FitShapeToThrow(), a refusal leaves the fitted frames as they were.
  if (segment == 0 || Length64(sx, sy) == 0) return false;
  // 63 segments of the shape become the line out, less a sixteenth for the slack a mend takes.
  int64_t scale = (int64_t(std::max(lineOut, 0)) * 64 << 14) / (int64_t(segment) * (kLinePoints - 1));
  // With a first segment of 150 units and 630 pixels out, 69905 less 4369 leaves 65536, four times
  // the stored size.
  scale -= scale / 16;
  Transform(shape, scale, uint16_t(angle - TBVectorAngle(int32_t(sx), int32_t(sy))));
  return true;
}

LinePoint FittedLineEnd(const LineShape& shape, int frame) {
  const std::span<const LinePoint> points = shape.FittedFrame(frame);
  return points.empty() ? LinePoint{} : points[kLinePoints - 1];
}

int FittedLineOut(const LineShape& shape) {
  const std::span<const LinePoint> last = shape.FittedFrame(shape.frames - 1);
  if (last.empty()) return 0;
  // Multiplying before dividing keeps the fraction: a segment of 639 units gives 639 x 63 / 64 =
  // 629 pixels, where dividing first would give 9 x 63 = 567.
  const uint64_t segment = Length64(int64_t(last[1].x) - last[0].x, int64_t(last[1].y) - last[0].y);
  return int(std::min<uint64_t>(segment * (kLinePoints - 1) / 64, INT32_MAX));
}
