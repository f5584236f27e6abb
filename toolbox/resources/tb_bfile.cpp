/*
 * Finds and writes nested chunks on top of the TBFile stream. FindChunk decides whether to go on
 * from the current chunk or start over, and Walk then enters one header after another, keeping the
 * end of each open level. Writing works as a stack: BeginChunk leaves a dummy length that EndChunk
 * fills in. Reader and writer states are separate, and both are cleared through ResetStreamState
 * on open and close.
 */
#include "toolbox/resources/tb_bfile.h"

#include "toolbox/resources/tb_endian.h"

namespace {

constexpr uint32_t kHoldsChunks = 0x80000000u;
constexpr int kHeaderSize = 8;

}  // namespace

void TBBFile::ResetStreamState() {
  reader_ = {};
  writer_ = {};
}

// Success is remembered, failure is not. The stream position is put back either way, and the file
// length is taken once, here, as the end of level 0.
bool TBBFile::CheckChunkFile() {
  if (reader_.checked) return true;
  const int64_t here = Tell();
  uint8_t tag[4];
  const bool read = Seek(0, 0) == 0 && Read(tag, sizeof tag) == sizeof tag;
  Seek(here, 0);
  if (!read) return false;
  for (const uint8_t c : tag) {
    if (c <= 32) return false;
  }
  reader_.ends[0] = Length();
  reader_.holds_chunks[0] = true;
  reader_.checked = true;
  return true;
}

// Walks chunk headers from the reader's position until the given number of chunks with the
// path were passed. Every step moves forward and every chunk must end inside the one holding
// it, so a corrupt file ends the walk instead of looping.
bool TBBFile::Walk(std::string_view path, int matches) {
  Reader& r = reader_;
  if (r.level > 0 && !r.holds_chunks[r.level]) r.header_position = r.ends[r.level];
  while (true) {
    // At the end of a chunk the position already equals the parent's next header, so going up one
    // level is enough; several levels may close in a row.
    if (r.header_position >= r.ends[r.level]) {
      if (r.level == 0) return false;
      --r.level;
      continue;
    }
    // Plain data must not be parsed as headers, so the position jumps to its end and the next turn
    // leaves the chunk.
    if (!r.holds_chunks[r.level]) {
      r.header_position = r.ends[r.level];
      continue;
    }
    if (r.level == kMaxDepth) return false;  // a third level
    if (r.header_position + kHeaderSize > r.ends[r.level]) return false;
    uint8_t header[kHeaderSize];
    if (Seek(r.header_position, 0) != r.header_position || Read(header, sizeof header) != sizeof header) {
      return false;
    }
    const uint32_t length = TBGetLE32(header + 4);
    const int64_t data = r.header_position + kHeaderSize;
    // Computed in 64 bits, so even the largest length cannot wrap round and pass the check below.
    const int64_t end = data + (length & ~kHoldsChunks);
    if (end > r.ends[r.level]) return false;
    ++r.level;
    // Each level owns four characters of the path, so an "INF:" inside an "ITF:" gives "ITF:INF:"
    // and does not match a search for plain "INF:".
    std::copy(header, header + 4, r.path.begin() + 4 * (r.level - 1));
    r.ends[r.level] = end;
    r.holds_chunks[r.level] = (length & kHoldsChunks) != 0;
    r.header_position = data;
    r.chunk_length = length & ~kHoldsChunks;
    if (path.size() == static_cast<size_t>(4 * r.level) &&
        std::string_view(r.path.data(), path.size()) == path && --matches == 0) {
      return true;
    }
  }
}

bool TBBFile::FindChunk(std::string_view path, int occurrence) {
  if (!IsOpen() || (path.size() != 4 && path.size() != 8) || !CheckChunkFile()) return false;
  const Reader saved = reader_;
  const int64_t saved_position = Tell();

  const bool same_path = path == std::string_view(reader_.path.data(), 4 * reader_.level);
  bool restart = false;
  int matches = 1;
  int found_occurrence = 0;
  if (same_path && occurrence == 0 && saved_position == reader_.header_position) return true;
  if (occurrence >= 1) {
    found_occurrence = occurrence;
    const int current = same_path ? reader_.occurrence : 0;
    // Already there: only the stream goes back to the start of the data, which may have been read.
    if (current == occurrence) return Seek(reader_.header_position, 0) == reader_.header_position;
    // An uncounted position says nothing about how many matches lie before it.
    if (current == 0 || current > occurrence) {
      restart = true;
      matches = occurrence;
    } else {
      // Standing at the second match and asked for the third, the walk needs 3 - 2 = 1 more.
      matches = occurrence - current;
    }
  } else if (same_path && reader_.occurrence > 0) {
    found_occurrence = reader_.occurrence + 1;
  }

  if (restart) {
    const int64_t file_end = reader_.ends[0];
    reader_ = {};
    reader_.checked = true;
    reader_.ends[0] = file_end;
    reader_.holds_chunks[0] = true;
  }
  if (Walk(path, matches)) {
    reader_.occurrence = found_occurrence;
    return true;
  }
  // Walk has changed level, path and ends on its way, so the whole reader is put back, not just
  // the position.
  reader_ = saved;
  Seek(saved_position, 0);
  return false;
}

bool TBBFile::BeginChunk(std::string_view tag) {
  if (tag.size() != 4 || writer_.depth >= kMaxDepth) return false;
  const int64_t start = Tell();
  // The four placeholder bytes reserve the length field, which is unknown until EndChunk.
  if (start < 0 || Write(tag.data(), 4) != 4 || Write("####", 4) != 4) return false;
  if (writer_.depth > 0) writer_.holds_chunks[writer_.depth - 1] = true;
  writer_.starts[writer_.depth] = start;
  writer_.holds_chunks[writer_.depth] = false;
  ++writer_.depth;
  return true;
}

bool TBBFile::EndChunk() {
  if (writer_.depth == 0) return false;
  const int k = writer_.depth - 1;
  const int64_t here = Tell();
  // For an "INF:" starting at 8 with three data bytes, the stream stands at 19 and the length is
  // 19 - 8 - 8 = 3.
  const int64_t length = here - writer_.starts[k] - kHeaderSize;
  if (length < 0 || length > static_cast<int64_t>(~kHoldsChunks)) return false;
  const uint32_t field = static_cast<uint32_t>(length) | (writer_.holds_chunks[k] ? kHoldsChunks : 0);
  // The final seek returns behind the data so that writing goes on there. After a failure the
  // chunk stays open.
  if (Seek(writer_.starts[k] + 4, 0) != writer_.starts[k] + 4 || !Write32(field) || Seek(here, 0) != here) {
    return false;
  }
  --writer_.depth;
  return true;
}
