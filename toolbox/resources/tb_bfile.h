// Chunked Toolbox data files: tagged, sized chunks that nest at most two levels.
//
//   tag     4   four characters above 32, by convention three letters and a colon ("INF:")
//   length  4   bit 31: the data is itself a sequence of chunks; bits 0..30: data bytes
//   data
//
// A chunk is named by its tag path from the top level down: "INF:" at the top, "ITF:INF:" for
// an "INF:" inside an "ITF:".
#pragma once

#include <array>
#include <cstdint>

#include "toolbox/resources/tb_file.h"

class TBBFile : public TBFile {
 public:
  // Positions the stream at the data of a chunk with the tag path (4 or 8 characters).
  // occurrence >= 1: the n-th chunk with this path counted from the start of the file.
  // occurrence 0: the chunk the reader stands at when nothing was read from it since, else
  // the next one; occurrence < 0: always the next one after the current chunk.
  // On failure the reader and the stream position are as before the call.
  bool FindChunk(std::string_view path, int occurrence) override;
  // Writes a chunk around whatever is written between the two calls; at most two open.
  bool BeginChunk(std::string_view tag) override;
  bool EndChunk() override;

  // Data length of the chunk found last.
  uint32_t ChunkLength() const { return reader_.chunk_length; }

 protected:
  void ResetStreamState() override;

 private:
  static constexpr int kMaxDepth = 2;

  struct Reader {
    bool checked = false;  // the file starts with a printable tag
    int level = 0;         // depth of the chunk the reader stands in, 0 = top level
    int occurrence = 0;    // which match of the current path, 0 = not counted
    // End of the file (level 0) and of the chunk open at levels 1 and 2.
    std::array<int64_t, kMaxDepth + 1> ends{};
    std::array<bool, kMaxDepth + 1> holds_chunks{};
    int64_t header_position = 0;  // after a found chunk, the start of its data
    uint32_t chunk_length = 0;
    std::array<char, 4 * kMaxDepth> path{};
  };

  struct Writer {
    int depth = 0;
    std::array<int64_t, kMaxDepth> starts{};
    std::array<bool, kMaxDepth> holds_chunks{};
  };

  bool CheckChunkFile();
  bool Walk(std::string_view path, int matches);

  Reader reader_;
  Writer writer_;
};
