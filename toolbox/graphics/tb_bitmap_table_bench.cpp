// Reading 600 tiles of 60 x 60 pixels (a 2.2 MB table) one by one as they are asked for, beside
// reading the same table whole when it is opened.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "toolbox/graphics/tb_bitmap_table.h"

namespace {
constexpr int kTiles = 600;
constexpr int kSide = 60;

// Low byte first, the order the table reader expects.
void Put16(std::string& s, int v) {
  s.push_back(char(v));
  s.push_back(char(v >> 8));
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, int(v & 0xFFFF));
  Put16(s, int(v >> 16));
}

// A current-version table of stored (uncompressed) tiles: INF: then BMP:.
std::string TileTable() {
  // Version, count and depth take 6 bytes; each tile adds a 4-byte offset and two 2-byte sides,
  // 4806 bytes in all.
  const size_t infSize = 6 + 8 * kTiles;
  const std::string pixels(size_t(kSide) * kSide, char(7));
  std::string inf, body;
  Put16(inf, TBBitmapTable::kCurrentVersion);
  Put16(inf, kTiles);
  Put16(inf, 8);
  for (int i = 0; i < kTiles; ++i) {
    // Offsets count from the start of the file: two 8-byte chunk heads, the INF: data and the
    // tiles so far. The first tile is at 4822, and the next 3613 bytes later.
    Put32(inf, uint32_t(8 + infSize + 8 + body.size()));
    Put16(body, kSide);
    Put16(body, kSide);
    body.push_back(0);
    // The first size, 3604, includes the 4 bytes of the second, which is the 3600 pixels alone.
    Put32(body, uint32_t(pixels.size() + 4));
    Put32(body, uint32_t(pixels.size()));
    body += pixels;
  }
  // The sides follow all the offsets because the header reader takes them in that order.
  for (int i = 0; i < kTiles; ++i) {
    Put16(inf, kSide);
    Put16(inf, kSide);
  }
  std::string file = "INF:";
  Put32(file, uint32_t(inf.size()));
  file += inf + "BMP:";
  Put32(file, uint32_t(body.size()));
  return file + body;
}

class TableFile {
 public:
  TableFile() : path_(std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/pondara_tiles_bench.tbb") {
    const std::string bytes = TileTable();
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  ~TableFile() { std::remove(path_.c_str()); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

void TilesOneByOne(benchmark::State& state) {
  const TableFile file;
  for (auto _ : state) {
    // The release below drops the last reference, so each round starts with a new table and reads
    // the file again. This flag keeps the first access from loading every tile, and each GetBitmap
    // call then opens the file for its own tile.
    TBBitmapTable* table = TBBitmapTable::Open(file.Path(), TBBitmapTable::kLoadOneByOne);
    for (int i = 0; i < kTiles; ++i) benchmark::DoNotOptimize(table->GetBitmap(i));
    table->Release();
  }
}

void TilesAllAtOnce(benchmark::State& state) {
  const TableFile file;
  for (auto _ : state) {
    TBBitmapTable* table = TBBitmapTable::Open(file.Path(), TBBitmapTable::kLoadAll);
    // Open has already read every tile, so this only returns one from memory.
    benchmark::DoNotOptimize(table->GetBitmap(kTiles - 1));
    table->Release();
  }
}
}  // namespace

BENCHMARK(TilesOneByOne)->Unit(benchmark::kMillisecond);
BENCHMARK(TilesAllAtOnce)->Unit(benchmark::kMillisecond);
