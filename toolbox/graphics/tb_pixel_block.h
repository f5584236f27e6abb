// The pixel blocks of bitmap table files: a method byte, the sizes, and the stored bytes, kept
// as they are (method 0) or compressed with back references (method 3).
#pragma once

#include <cstdint>
#include <span>

#include "toolbox/graphics/tb_byte_reader.h"

constexpr uint8_t kTBBlockStored = 0;
constexpr uint8_t kTBBlockCompressed = 3;
constexpr uint8_t kTBBlockTwoSizes = 0x80;  // the two-size header follows even in an old file

// The most bytes a block of that many bytes (the rest of a file, say) can deliver: a back
// reference of two bytes gives at most 66, so no block expands more than 33 times.
constexpr size_t TBPixelBlockMaxOutput(size_t blockBytes) { return blockBytes * 33; }

// Decodes method-3 data into out, stopping after the last item or when out is full (a copy
// longer than the room left is cut). The number of bytes delivered, or -1 when the data ends
// before its items do or refers back before the start of the output. Bytes of out past the
// delivered ones may be overwritten.
int TBDecodeCompressed(std::span<const uint8_t> data, std::span<uint8_t> out);

// The most bytes a pixel block's head (method and sizes) takes.
constexpr size_t kTBPixelBlockLongestHead = 9;

// The whole length of the pixel block whose first bytes are head (its head and its stored
// bytes, as the sizes say), or 0 when the head is cut off or its sizes cannot be right.
size_t TBPixelBlockLength(std::span<const uint8_t> head, bool twoSizes);

// Reads one pixel block at the reader's position into out (the size the reader expects).
// twoSizes: the file is of the current version, so both sizes are stored. The number of bytes
// delivered, or -1 for a block that is refused or cannot be decoded.
int TBReadPixelBlock(TBByteReader& in, bool twoSizes, std::span<uint8_t> out);
