/*
 * Turns the chunks of an animation file into TBAnimContents and refuses data that does not fit
 * together. TBReadAnimFile copies a chunk into memory and passes it to its decoder, first the
 * frames, then the table names. TBDecodeAnimChunk reads its parts strictly in file order through
 * one TBByteReader, then has WalkProgram mark the instruction starts against which the record
 * offsets are checked. After a failure the contents may be partly filled, so callers must go by
 * the status. The two name helpers serve TBAnim when it opens the tables.
 */
#include "toolbox/graphics/tb_anim_file.h"

#include <algorithm>

#include "toolbox/core/tb_status.h"
#include "toolbox/graphics/tb_anim_program.h"
#include "toolbox/graphics/tb_byte_reader.h"
#include "toolbox/resources/tb_bfile.h"

namespace {

int16_t S16(TBByteReader& in) { return int16_t(in.U16()); }

// Walks the program from its first word to the end-of-program opcode, marking where each
// instruction starts; the pre-1002 mirror swap is made on the way. False for an unknown
// opcode, an instruction cut off by the end, or no end at all.
bool WalkProgram(std::vector<uint16_t>& program, bool swapMirrors, std::vector<bool>& starts) {
  starts.assign(program.size(), false);
  size_t pc = 0;
  while (pc < program.size()) {
    const uint16_t opcode = program[pc];
    const size_t words = size_t(TBAnimInstructionWords(opcode));
    // An opcode of length 0 would keep pc in place for ever. The subtraction cannot wrap, as pc is
    // below the size here.
    if (words == 0 || words > program.size() - pc) return false;
    // Set before the end test, so the end-of-program word also counts as a start and a record may
    // point at it. Words after it stay unmarked.
    starts[pc] = true;
    if (opcode == kTBAnimEndProgram) return true;
    if (opcode == kTBAnimBitmap && swapMirrors) {
      // Only a plain mirror is swapped: the rotation bits mean the same in every version.
      uint16_t& mode = program[pc + 5];
      // Flipping both bits exchanges 1 and 2, so mode 5 becomes 6; 0 and 3 read the same either
      // way and are left alone. The length check above guarantees the sixth word exists.
      if ((mode & 3) == 1 || (mode & 3) == 2) mode ^= 3;
    }
    pc += words;
  }
  return false;
}

int DecodeHeader(TBByteReader& in, TBAnimContents& c, int& mapCount, int& recordCount,
                          int& sequenceCount, uint32_t& programBytes) {
  if (in.U8() != 'T' || in.U8() != 'B') return kTBBadData;
  c.version = S16(in);
  mapCount = S16(in);
  recordCount = S16(in);
  sequenceCount = S16(in);
  programBytes = c.version >= kTBAnimWideSizeVersion ? in.U32() : in.U16();
  c.width = in.U16();
  c.height = in.U16();
  if (c.version >= kTBAnimMirrorFixVersion) in.Skip(6);
  if (in.Failed() || c.version > kTBAnimVersion) return kTBBadData;
  // Negative counts must stop here, since later casts to unsigned types would turn them into huge
  // sizes.
  if (mapCount < 0 || recordCount < 0 || sequenceCount < 0) return kTBBadData;
  return kTBOk;
}

}  // namespace

int TBDecodeAnimChunk(std::span<const uint8_t> chunk, TBAnimContents& c) {
  c = {};
  TBByteReader in(chunk);
  int mapCount = 0, recordCount = 0, sequenceCount = 0;
  uint32_t programBytes = 0;
  if (const int status = DecodeHeader(in, c, mapCount, recordCount, sequenceCount, programBytes);
      status != kTBOk) {
    return status;
  }
  const size_t recordBytes = c.version >= kTBAnimMirrorFixVersion ? 12 : 10;
  // Everything the counts promise must be there before anything is allocated for it.
  const uint64_t needed = uint64_t(mapCount) * 2 + uint64_t(recordCount) * recordBytes +
                          uint64_t(sequenceCount) * 4 + programBytes;
  // The 64-bit sum cannot wrap. At version 1005, 3 map entries, 2 records, 2 sequences and 22
  // program words need 6 + 24 + 8 + 44 = 82 bytes. Bytes beyond the sum are ignored.
  if (needed > in.Remaining()) return kTBBadData;

  c.map.resize(size_t(mapCount));
  for (uint16_t& entry : c.map) {
    entry = in.U16();
    // TBAnim::Record indexes the records with this value unchecked. Without records any map entry
    // is refused.
    if (entry >= recordCount) return kTBBadData;
  }

  c.records.resize(size_t(recordCount));
  uint32_t base = 0;
  uint16_t previous = 0;
  for (TBAnimRecord& r : c.records) {
    r.x = S16(in);
    r.y = S16(in);
    r.w = S16(in);
    r.h = S16(in);
    const uint16_t offset = in.U16();
    if (c.version >= kTBAnimMirrorFixVersion) in.Skip(2);
    // Offsets only grow; one that went down has passed the 16-bit limit.
    if (offset < previous) base += 0x10000;
    previous = offset;
    // Offsets 0, 0xFFFF and 2 give 0, 0xFFFF and 0x10002. Equal offsets add nothing to base, so
    // neighbouring records can share a program.
    r.program = base + offset;
  }

  c.sequences.resize(size_t(sequenceCount));
  for (TBAnimSequence& s : c.sequences) {
    s.first_frame = S16(in);
    s.id = S16(in);
  }

  // An odd last byte belongs to no word.
  c.program.resize(programBytes / 2);
  for (uint16_t& word : c.program) word = in.U16();
  if (in.Failed()) return kTBBadData;

  std::vector<bool> starts;
  const bool walked = WalkProgram(c.program, c.version < kTBAnimMirrorFixVersion, starts);
  // Without records the map is empty too, so there are no frames to run and the outcome of the
  // walk does not matter.
  if (c.records.empty()) return kTBOk;
  if (!walked) return kTBBadData;
  for (const TBAnimRecord& r : c.records) {
    // The size test comes first because starts has one mark per program word.
    if (r.program >= c.program.size() || !starts[r.program]) return kTBBadData;
  }
  return kTBOk;
}

int TBDecodeAnimTags(std::span<const uint8_t> chunk, std::vector<TBAnimTableName>& tables) {
  tables.clear();
  TBByteReader in(chunk);
  const int count = in.U16();
  if (in.Failed()) return kTBBadData;
  for (int i = 0; i < count; ++i) {
    TBAnimTableName entry;
    entry.number = in.U16();
    for (;;) {
      const uint8_t ch = in.U8();
      // The length is tested before the next byte is used: after 511 characters a zero is still
      // accepted, while a 512th is stored and then refused on the following pass.
      if (in.Failed() || entry.name.size() > size_t(kTBAnimTableNameMax)) return kTBBadData;
      if (ch == 0) break;
      entry.name.push_back(char(ch));
    }
    tables.push_back(std::move(entry));
  }
  return kTBOk;
}

namespace {

// The data of a chunk, cut to what the file holds.
bool ReadChunk(TBBFile& file, const char* tag, std::string& bytes) {
  if (!file.FindChunk(tag, 1)) return false;
  const int64_t left = std::max<int64_t>(file.Length() - file.Tell(), 0);
  bytes.assign(size_t(std::min<int64_t>(file.ChunkLength(), left)), '\0');
  // Shrinks to what was really read, so a short read reaches the decoder as a short chunk.
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  return true;
}

// A view, not a copy: the string must outlive the span and stay unchanged meanwhile.
std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

}  // namespace

int TBReadAnimFile(const std::string& name, TBAnimContents& contents) {
  TBBFile file;
  if (!file.Open(name, "rb")) return kTBFileNotOpened;
  std::string bytes;
  if (!ReadChunk(file, "ANM:", bytes)) return kTBBadData;
  // Has to come before the tag chunk, because TBDecodeAnimChunk resets the whole contents, tables
  // included.
  if (const int status = TBDecodeAnimChunk(Bytes(bytes), contents); status != kTBOk) return status;
  if (!ReadChunk(file, "TAG:", bytes)) return kTBOk;
  return TBDecodeAnimTags(Bytes(bytes), contents.tables);
}

bool TBAnimTableNameIsPlain(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos;
}

std::string TBAnimTablePath(std::string_view animation, std::string_view table) {
  size_t cut = animation.find_last_of("/\\");
  if (cut == std::string_view::npos) cut = animation.rfind(':');
  const size_t start = cut == std::string_view::npos ? 0 : cut + 1;
  // Only the last component is searched, so a dot in a directory does not count: "/a.b/fish" is
  // taken as a directory and gets the table's name appended.
  if (animation.substr(start).find('.') != std::string_view::npos) {
    return std::string(animation.substr(0, start)).append(table);
  }
  std::string path(animation);
  if (!path.empty() && path.back() != '/' && path.back() != '\\' && path.back() != ':') path.push_back('/');
  return path.append(table);
}
