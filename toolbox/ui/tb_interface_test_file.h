// For tests: ITF bytes built field by field in the layout of any version, so that any field can
// also be made wrong, and the animation the test interfaces draw from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolbox/graphics/tb_anim_test_file.h"
#include "toolbox/resources/tb_endian.h"

struct TestButton {
  uint16_t type = 1;
  uint16_t id = 0;
  uint32_t flags = 0;
  int16_t cursor = 0;
  int16_t x = 0, y = 0;
  uint16_t w = 10, h = 10;
  uint16_t order = 0;
  uint16_t sequence = 1;
  int16_t dx = 0, dy = 0;
  int16_t state = 0;
  int16_t edit_style = 0;  // edit buttons
  uint32_t text_color = 0, background_color = 0;

  // The record after its type, as a file of that version holds it.
  std::string Fields(int version) const {
    std::string s;
    TBAppendLE16(s, id);
    if (version >= 2001) TBAppendLE32(s, flags);
    for (int16_t v : {cursor, x, y}) TBAppendLE16(s, uint16_t(v));
    TBAppendLE16(s, w);
    TBAppendLE16(s, h);
    if (version >= 2002) TBAppendLE16(s, order);
    if (version >= 1103 && version <= 1999) s.append(2, '\0');
    TBAppendLE16(s, sequence);
    if (version >= 1102) {
      TBAppendLE16(s, uint16_t(dx));
      TBAppendLE16(s, uint16_t(dy));
    }
    if (version >= 2000) TBAppendLE16(s, uint16_t(state));
    if (type == 4) {
      if (version >= 2000) {
        TBAppendLE16(s, uint16_t(edit_style));
        TBAppendLE32(s, text_color);
        TBAppendLE32(s, background_color);
      } else {
        s.append(18, '\0');
      }
    }
    return s;
  }
  std::string Record(int version) const {
    std::string s;
    TBAppendLE16(s, type);
    return s + Fields(version);
  }
};

struct TestItf {
  int version = 2002;
  std::string animation = "buttons.anm";
  std::vector<TestButton> buttons;
  int count = -1;      // as stored; -1 takes the real one
  int cut_last = 0;    // bytes taken off the end of the last record

  static std::string Chunk(const char* tag, const std::string& data, bool holds_chunks = false) {
    std::string s(tag, 4);
    TBAppendLE32(s, uint32_t(data.size()) | (holds_chunks ? 0x80000000u : 0u));
    return s + data;
  }
  std::string Info() const {
    std::string s;
    TBAppendLE16(s, uint16_t(version));
    s += animation;
    s.push_back('\0');
    TBAppendLE16(s, uint16_t(count >= 0 ? count : int(buttons.size())));
    return s;
  }
  std::string Record(size_t i) const {
    std::string r = buttons[i].Record(version);
    if (i + 1 == buttons.size()) r.resize(r.size() - size_t(cut_last));
    return r;
  }
  std::string File() const {
    if (version < 2000) {
      std::string data = "TB" + Info();
      data.append(2 * buttons.size(), '\0');
      for (size_t i = 0; i < buttons.size(); ++i) data += Record(i);
      return Chunk("ITF:", data);
    }
    std::string data = Chunk("INF:", Info());
    for (size_t i = 0; i < buttons.size(); ++i) data += Chunk("BTN:", Record(i));
    return Chunk("ITF:", data, true);
  }
};

// Sequences 1 (frames 0 to 3), 2 (4 and 5) and 3 (6 to 9) of a 64 x 64 animation. Frame n is a
// filled square of colour 10 + n, 10 x 10 at (0, 0), except frame 9: 4 x 4.
inline TestAnm TestButtonAnimation() {
  TestAnm a;
  a.width = 64;
  a.height = 64;
  TestProgram p;
  for (int frame = 0; frame < 10; ++frame) {
    const int16_t size = frame == 9 ? 4 : 10;
    a.records.push_back({0, 0, size, size, p.Here()});
    p.Rect(0, 0, size, size, 10 + frame, 0x8000 | (10 + frame)).EndFrame();
  }
  p.EndProgram();
  a.program = p.words;
  a.sequences = {{0, 1}, {4, 2}, {6, 3}};
  return a;
}
