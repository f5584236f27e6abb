/*
 * Turns an AnimDesign into the bytes of an ANM file. The AnimFrame methods append instructions as
 * 16-bit words and remember whether a value failed to fit. WriteAnm joins the frames' programs
 * into one, noting where each starts, then writes header, map, records, sequences and program into
 * one chunk and the table names into a second. Checks are spread along the way, but the caller's
 * file is assigned only at the end, so a failure leaves it untouched and sets error.
 */
#include "tools/data/anim_writer.h"

#include "tools/data/bitmap_bytes.h"

namespace {

// Takes signed and unsigned values alike, so -1 and 65535 both pass and give the same word,
// 0xFFFF.
bool Fits16(int64_t v) { return v >= INT16_MIN && v <= UINT16_MAX; }
// For fields that are read back as signed: 40000 would return as -25536.
bool FitsSigned16(int64_t v) { return v >= INT16_MIN && v <= INT16_MAX; }

// Files before 1002 store the two mirror bits of bitmap modes the other way round.
uint16_t StoredMode(uint16_t mode, int version) {
  // Flipping both bits swaps 1 and 2. Modes 0 and 3 read the same either way and are left alone,
  // as are the higher bits: 5 becomes 6.
  return version < kTBAnimMirrorFixVersion && ((mode & 3) == 1 || (mode & 3) == 2) ? mode ^ 3 : mode;
}

// The size counts the data alone, not the tag or itself, and no padding follows an odd size.
void WriteChunk(ByteWriter& out, const char* tag, const std::string& data) {
  out.Tag(tag);
  out.U32(uint32_t(data.size()));
  out.Bytes(data.data(), data.size());
}

bool Fail(std::string& error, std::string why) {
  error = std::move(why);
  return false;
}

}  // namespace

AnimFrame& AnimFrame::Op(std::initializer_list<int32_t> operands) {
  for (int32_t v : operands) {
    // Once false it stays false. The word is still appended, so the instruction keeps its length
    // and the error surfaces later, in WriteAnm.
    fits_ = fits_ && Fits16(v);
    words.push_back(uint16_t(v));
  }
  return *this;
}

AnimFrame& AnimFrame::Bitmap(int table, int index, int32_t bx, int32_t by, int mode) {
  // The mode must stay the last operand, because WriteAnm rewrites the last word of a bitmap
  // instruction for old versions.
  return Op({kTBAnimBitmap, table, index, bx, by, mode});
}
AnimFrame& AnimFrame::Rect(int32_t rx, int32_t ry, int32_t rw, int32_t rh, int outline, int fill) {
  // The colour shares its word with the kTBAnimFilled flag, so it must lie below it. The flag also
  // tells a fill of colour 0 from an outline, whose word is 0.
  fits_ = fits_ && fill < kTBAnimFilled;
  return Op({kTBAnimRect, rx, ry, rw, rh, outline, fill < 0 ? 0 : fill | kTBAnimFilled});
}
AnimFrame& AnimFrame::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int color) {
  return Op({kTBAnimLine, x1, y1, x2, y2, color});
}
AnimFrame& AnimFrame::Sound(int n) { return Op({kTBAnimSound, n}); }
AnimFrame& AnimFrame::Sound(int n, int priority, int flags) { return Op({kTBAnimSoundEx, n, priority, flags}); }
AnimFrame& AnimFrame::StopSound(int n) { return Op({kTBAnimStopSound, n}); }
AnimFrame& AnimFrame::Tag(int id, int32_t tx, int32_t ty, int32_t tw, int32_t th) {
  return Op({kTBAnimTag, id, tx, ty, tw, th});
}

bool WriteAnm(const AnimDesign& design, std::string& file, std::string& error) {
  const int version = design.version;
  if (version > kTBAnimVersion || !FitsSigned16(version)) return Fail(error, "version " + std::to_string(version));
  if (design.frames.size() > size_t(INT16_MAX) || design.frame_map.size() > size_t(INT16_MAX) ||
      design.sequences.size() > size_t(INT16_MAX)) {
    return Fail(error, "more than 32767 frames, map entries or sequences");
  }
  if (!Fits16(design.width) || !Fits16(design.height)) return Fail(error, "size beyond 16 bits");

  // The program, the frames one after the other, each ended, then the end of the program.
  std::vector<uint16_t> program;
  std::vector<uint32_t> offsets;
  for (size_t i = 0; i < design.frames.size(); ++i) {
    const AnimFrame& f = design.frames[i];
    if (!f.Fits()) return Fail(error, "frame " + std::to_string(i) + " holds a value beyond 16 bits");
    for (int32_t v : {f.x, f.y, f.w, f.h}) {
      if (!FitsSigned16(v)) return Fail(error, "frame " + std::to_string(i) + " lies beyond 16 bits");
    }
    // The reader can only follow an offset that moved on by less than 65536 words.
    if (!offsets.empty() && program.size() - offsets.back() >= 0x10000) {
      // The gap is known only when the next frame starts, so the frame to blame is i - 1. The last
      // frame has no offset after it and needs no such check.
      return Fail(error, "frame " + std::to_string(i - 1) + " has a program of 65536 words or more");
    }
    offsets.push_back(uint32_t(program.size()));
    // The words are public and may have been filled by hand, so they are walked one instruction at
    // a time rather than copied blindly.
    for (size_t pc = 0; pc < f.words.size();) {
      const uint16_t opcode = f.words[pc];
      const size_t words = size_t(TBAnimInstructionWords(opcode));
      // Refuses an unknown opcode, an instruction cut short, and the two end marks, which only the
      // writer may place: an early one would end the frame or the whole program.
      if (words == 0 || opcode == kTBAnimEndFrame || opcode == kTBAnimEndProgram || words > f.words.size() - pc) {
        return Fail(error, "frame " + std::to_string(i) + " holds no instruction at word " + std::to_string(pc));
      }
      program.insert(program.end(), f.words.begin() + ptrdiff_t(pc), f.words.begin() + ptrdiff_t(pc + words));
      // Changes the copy just appended; the design keeps the mode as it draws.
      if (opcode == kTBAnimBitmap) program.back() = StoredMode(program.back(), version);
      pc += words;
    }
    program.push_back(kTBAnimEndFrame);
  }
  program.push_back(kTBAnimEndProgram);
  const uint64_t programBytes = uint64_t(program.size()) * 2;
  // The older header has 16 bits for this size. As the size is even, the longest program is 65534
  // bytes, or 32767 words, end marks included.
  if (version < kTBAnimWideSizeVersion && programBytes > UINT16_MAX) {
    return Fail(error, "a program of " + std::to_string(programBytes) + " bytes needs version 1005");
  }

  ByteWriter anm;
  anm.U8('T');
  anm.U8('B');
  anm.U16(uint16_t(version));
  anm.U16(uint16_t(design.frame_map.size()));
  anm.U16(uint16_t(design.frames.size()));
  anm.U16(uint16_t(design.sequences.size()));
  if (version >= kTBAnimWideSizeVersion) anm.U32(uint32_t(programBytes));
  else anm.U16(uint16_t(programBytes));
  anm.U16(uint16_t(design.width));
  anm.U16(uint16_t(design.height));
  // From this version on the header has six more bytes and each record one more word.
  const bool spare = version >= kTBAnimMirrorFixVersion;
  if (spare) anm.Bytes("\0\0\0\0\0\0", 6);
  for (int record : design.frame_map) {
    if (record < 0 || size_t(record) >= design.frames.size()) return Fail(error, "a map entry without its record");
    anm.U16(uint16_t(record));
  }
  for (size_t i = 0; i < design.frames.size(); ++i) {
    const AnimFrame& f = design.frames[i];
    for (int32_t v : {f.x, f.y, f.w, f.h}) anm.U16(uint16_t(v));
    // Counted in words from the start of the program, with only the low 16 bits kept. A start at
    // 60000 followed by one at 70000 is stored as 60000 and 4464; the drop tells the reader to add
    // 65536.
    anm.U16(uint16_t(offsets[i]));
    if (spare) anm.U16(0);
  }
  for (const TBAnimSequence& s : design.sequences) {
    if (!FitsSigned16(s.first_frame) || !FitsSigned16(s.id)) return Fail(error, "a sequence beyond 16 bits");
    anm.U16(uint16_t(s.first_frame));
    anm.U16(uint16_t(s.id));
  }
  for (uint16_t w : program) anm.U16(w);

  ByteWriter out;
  WriteChunk(out, "ANM:", anm.Take());
  if (!design.tables.empty()) {
    ByteWriter tag;
    tag.U16(uint16_t(design.tables.size()));
    for (const TBAnimTableName& t : design.tables) {
      if (t.number < 0 || t.number > UINT16_MAX) return Fail(error, "table number " + std::to_string(t.number));
      if (!TBAnimTableNameIsPlain(t.name) || t.name.size() > size_t(kTBAnimTableNameMax)) {
        return Fail(error, "table name \"" + t.name + "\"");
      }
      tag.U16(uint16_t(t.number));
      // One byte more than the name, so that its closing zero is written too.
      tag.Bytes(t.name.c_str(), t.name.size() + 1);
    }
    WriteChunk(out, "TAG:", tag.Take());
  }
  file = out.Take();
  return true;
}
