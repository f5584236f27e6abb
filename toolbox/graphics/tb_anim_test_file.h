// For tests: ANM bytes built field by field, so that any field can also be made wrong.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolbox/graphics/tb_anim_program.h"
#include "toolbox/resources/tb_endian.h"

struct TestAnmRecord {
  int16_t x = 0, y = 0, w = 0, h = 0;
  uint16_t offset = 0;  // as stored: the low 16 bits of the word offset
};

// Describes an animation field by field; File() turns it into bytes without checking anything, so
// inconsistent values reach the loader as they are.
struct TestAnm {
  int version = kTBAnimVersion;
  int width = 0, height = 0;
  std::vector<uint16_t> map;
  std::vector<TestAnmRecord> records;
  std::vector<std::pair<int16_t, int16_t>> sequences;  // first frame, id
  std::vector<uint16_t> program;
  // Counts and size as stored; -1 takes the real ones.
  int map_count = -1, record_count = -1, sequence_count = -1;
  // In bytes, not words. It is 64 bits wide so that -1 stays distinct from every 32-bit size a
  // test may want to store.
  int64_t program_bytes = -1;
  std::vector<std::pair<uint16_t, std::string>> tables;  // written as a "TAG:" chunk when present

  std::string AnmData() const {
    std::string s = "TB";
    // From this version on the header has 6 more bytes and each record 2 more, 12 instead of 10.
    const bool spare = version >= kTBAnimMirrorFixVersion;
    TBAppendLE16(s, uint16_t(version));
    TBAppendLE16(s, uint16_t(map_count >= 0 ? map_count : int(map.size())));
    TBAppendLE16(s, uint16_t(record_count >= 0 ? record_count : int(records.size())));
    TBAppendLE16(s, uint16_t(sequence_count >= 0 ? sequence_count : int(sequences.size())));
    // Three program words are stored as size 6. The older layout keeps only the low 16 bits of the
    // size.
    const uint32_t size = program_bytes >= 0 ? uint32_t(program_bytes) : uint32_t(program.size() * 2);
    if (version >= kTBAnimWideSizeVersion) TBAppendLE32(s, size);
    else TBAppendLE16(s, uint16_t(size));
    TBAppendLE16(s, uint16_t(width));
    TBAppendLE16(s, uint16_t(height));
    if (spare) s.append(6, '\0');
    for (uint16_t m : map) TBAppendLE16(s, m);
    for (const TestAnmRecord& r : records) {
      for (int16_t v : {r.x, r.y, r.w, r.h}) TBAppendLE16(s, uint16_t(v));
      TBAppendLE16(s, r.offset);
      if (spare) s.append(2, '\0');
    }
    for (auto [first, id] : sequences) {
      TBAppendLE16(s, uint16_t(first));
      TBAppendLE16(s, uint16_t(id));
    }
    for (uint16_t w : program) TBAppendLE16(s, w);
    return s;
  }

  // A count, then each table's number and zero-terminated name: number 1 with "x.tbb" takes 2 + 2
  // + 5 + 1 = 10 bytes.
  std::string TagData() const {
    std::string s;
    TBAppendLE16(s, uint16_t(tables.size()));
    for (const auto& [number, name] : tables) {
      TBAppendLE16(s, number);
      s += name;
      s.push_back('\0');
    }
    return s;
  }

  // The tag must have at least four characters, since exactly four are copied. The stored length
  // covers the data only, not the 8 bytes of tag and length.
  static std::string Chunk(const char* tag, const std::string& data) {
    std::string s(tag, 4);
    TBAppendLE32(s, uint32_t(data.size()));
    return s + data;
  }

  std::string File() const { return Chunk("ANM:", AnmData()) + (tables.empty() ? "" : Chunk("TAG:", TagData())); }
};

// Frame programs written out word by word.
struct TestProgram {
  std::vector<uint16_t> words;

  // The word offset the next instruction starts at.
  uint16_t Here() const { return uint16_t(words.size()); }
  // Each value is cut to 16 bits, so -5 is stored as 0xFFFB and 0x8005 stays as it is. Returning
  // the program itself lets calls be chained in the order the instructions run.
  TestProgram& Op(std::initializer_list<int> ws) {
    for (int w : ws) words.push_back(uint16_t(w));
    return *this;
  }
  TestProgram& Bitmap(int table, int index, int x, int y, int mode) { return Op({kTBAnimBitmap, table, index, x, y, mode}); }
  TestProgram& Rect(int x, int y, int w, int h, int outline, int fill) { return Op({kTBAnimRect, x, y, w, h, outline, fill}); }
  TestProgram& Line(int x1, int y1, int x2, int y2, int color) { return Op({kTBAnimLine, x1, y1, x2, y2, color}); }
  TestProgram& Tag(int id, int x, int y, int w, int h) { return Op({kTBAnimTag, id, x, y, w, h}); }
  TestProgram& Sound(int n) { return Op({kTBAnimSound, n}); }
  // Ends one frame only; the whole program is closed by EndProgram(), or by OneFrame() in the
  // tests, which adds that word itself.
  TestProgram& EndFrame() { return Op({kTBAnimEndFrame}); }
  TestProgram& EndProgram() { return Op({kTBAnimEndProgram}); }
};
