// The frame program of an animation: 16-bit words, each instruction an opcode followed by its
// operands, the length fixed per opcode. Coordinates are relative to the frame record's corner
// and signed; colours are palette indices.
#pragma once

#include <cstdint>

enum TBAnimOpcode : uint16_t {
  kTBAnimEndFrame = 0,    // end of one frame's program
  kTBAnimEndProgram = 1,  // after the last frame
  kTBAnimBitmap = 2,      // table number, bitmap number, x, y, draw mode
  kTBAnimRect = 3,        // x, y, w, h, outline colour, fill word
  kTBAnimLine = 4,        // x1, y1, x2, y2, colour
  kTBAnimSound = 5,       // sound number (priority 1, no flags)
  kTBAnimStopSound = 6,   // sound number
  kTBAnimTag = 7,         // tag id, x, y, w, h (not drawn)
  kTBAnimSoundEx = 8,     // sound number, priority, play flags
};

// Bit 15 of a rectangle's fill word: drawn filled in the colour of bits 0-14.
constexpr uint16_t kTBAnimFilled = 0x8000;

// The frame number that stands for every frame.
constexpr int kTBAnimAllFrames = 7777;

// The newest ANM version; from 1002 on the header and the frame records carry two spare fields,
// and 1005 widened the program size to 32 bits.
constexpr int kTBAnimVersion = 1005;
constexpr int kTBAnimMirrorFixVersion = 1002;
constexpr int kTBAnimWideSizeVersion = 1005;

// Words of one instruction, its opcode included; 0 for an opcode that does not exist.
constexpr int TBAnimInstructionWords(uint16_t opcode) {
  constexpr int kWords[] = {1, 1, 6, 7, 6, 2, 2, 6, 4};
  return opcode < sizeof kWords / sizeof kWords[0] ? kWords[opcode] : 0;
}

// Tag names of bitmap tables hold at most this many characters before their zero.
constexpr int kTBAnimTableNameMax = 511;
