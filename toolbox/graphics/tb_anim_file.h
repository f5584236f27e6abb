// ANM files: a chunk file with an "ANM:" chunk (the frames, their programs and the sequences)
// and a "TAG:" chunk naming the bitmap tables the programs draw from (little-endian).
//
// "ANM:": "TB", version (at most 1005), map count, record count, sequence count (signed
// 16-bit each), program size in bytes (32-bit from 1005, else 16-bit), width, height (16-bit),
// from 1002 six spare bytes; the frame map (16-bit record indices); the frame records (x, y, w,
// h signed 16-bit, the program offset in words as 16-bit, from 1002 two spare bytes); the
// sequences (16-bit first frame, 16-bit id); the program words.
//
// "TAG:": 16-bit count, then per entry a 16-bit table number and a zero-terminated name.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TBAnimRecord {
  int16_t x = 0;
  int16_t y = 0;
  int16_t w = 0;
  int16_t h = 0;
  uint32_t program = 0;  // word offset of the frame's first instruction
};

struct TBAnimSequence {
  int first_frame = 0;
  int id = 0;
};

struct TBAnimTableName {
  int number = 0;
  std::string name;
};

struct TBAnimContents {
  int version = 0;
  int width = 0;
  int height = 0;
  std::vector<uint16_t> map;  // empty: frame n is record n
  std::vector<TBAnimRecord> records;
  std::vector<TBAnimSequence> sequences;
  std::vector<uint16_t> program;
  std::vector<TBAnimTableName> tables;
};

// Reads the "ANM:" chunk's data and checks it whole, so that drawing can trust it: counts not
// negative, map entries naming records, every frame starting on an instruction of a program
// made of known opcodes that ends with kTBAnimEndProgram. Program offsets that go down again
// have passed 65536 words. Versions before 1002 have the two mirror bits of bitmap modes
// swapped; they are put right here. The result is a status code: kTBOk, kTBBadData (wrong
// signature, version above 1005, anything cut short or out of bounds). Nothing is allocated
// before the data it stands for has been seen, so a size of a hostile file asks for no more
// memory than the file holds.
int TBDecodeAnimChunk(std::span<const uint8_t> chunk, TBAnimContents& contents);

// Reads the "TAG:" chunk's data: kTBOk, or kTBBadData when an entry is cut short or its name
// is longer than 511 characters.
int TBDecodeAnimTags(std::span<const uint8_t> chunk, std::vector<TBAnimTableName>& tables);

// Both chunks of a file; the tag chunk may be missing. kTBFileNotOpened when the file does not
// open, kTBBadData when it has no "ANM:" chunk, else as the decoders.
int TBReadAnimFile(const std::string& name, TBAnimContents& contents);

// A table name that is a plain file name: not empty, no directory or drive separator, not "."
// or "..". Names become file names beside the animation, so nothing may lead elsewhere.
bool TBAnimTableNameIsPlain(std::string_view name);

// Where a table named by an animation is: the animation's full name with its file name (what
// follows the last "/" or "\", or else the last ":", when it has a ".") replaced by the
// table's; a full name without separators that has a "." is replaced whole; anything else gets
// the table's name appended as a further component.
std::string TBAnimTablePath(std::string_view animation, std::string_view table);
