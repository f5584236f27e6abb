// Integer helpers shared by the world and the fishing game: fixed-point cosine and sine,
// integer square root, vector length and angle, and the octagonal distance estimate.
//
// Angles are 16-bit: 65536 per turn, 0 along +x, growing toward +y. Cosine and sine are scaled
// by 16384 (kTBOne) and come from a table of 2049 values floor(16384 cos(i pi / 2048)), one per
// 16 angle units over a half turn.
#pragma once

#include <cstdint>

constexpr int32_t kTBOne = 16384;
constexpr int kTBCosTableSize = 2049;

// Entry i of the table, 0 <= i <= 2048 (clamped).
int32_t TBCosTableEntry(int i);
// Cosine and sine of a 16-bit angle (any integer; only its low 16 bits count), scale 16384.
int32_t TBCos(int32_t angle);
int32_t TBSin(int32_t angle);

// The largest r with r * r <= value.
uint32_t TBSqrt(uint64_t value);
// The length of (dx, dy), rounded down.
uint32_t TBVectorLength(int32_t dx, int32_t dy);
// The direction of (dx, dy) in 16-bit angle units, 0..65535; 0 for the zero vector.
uint16_t TBVectorAngle(int32_t dx, int32_t dy);
// max(|dx|, |dy|) + 3/8 min(|dx|, |dy|), as max + min/4 + min/8 with shifts.
uint32_t TBOctagonalDistance(int32_t dx, int32_t dy);
