/*
 * Builds bitmap table files byte by byte and checks what TBBitmapTable makes of them: pictures,
 * palette, color map, status, and which pictures are held in memory. Record packs one picture,
 * Chunk wraps tagged data, and Table joins them into a file whose offsets count from its first
 * byte. Most tests hand those bytes to OpenedTable, which writes them to a temporary file. The
 * tests of huge and shared files write and open their own, because they need control over the file
 * size or over the pairing of Open and Release.
 */
#include "toolbox/graphics/tb_bitmap_table.h"
#include "toolbox/graphics/tb_bitmap_table_test_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "toolbox/core/tb_status.h"

namespace {

// The result is eight bytes longer than data, four for the tag and four for a length that leaves
// those eight out; Table counts on this when it computes offsets. The tag must hold at least four
// characters, since exactly four are read.
std::string Chunk(const char* tag, const std::string& data) {
  std::string s(tag, 4);
  Put32(s, uint32_t(data.size()));
  return s + data;
}

// Nothing ties pixels to width and height, so a test can claim sides that the data does not fill.
// The field order matters because tests use braces: {4, 1, Pixels(4, 1), 3} sets method 3.
struct Picture {
  int width, height;
  std::string pixels;  // as stored (padded or not)
  int method = 0;
};

// A pixel block of the current version, the pixels stored as they are.
std::string Record(const Picture& p) {
  std::string s;
  Put16(s, p.width);
  Put16(s, p.height);
  s.push_back(char(p.method));
  // The first size also covers the four-byte size field behind it: 8 stored bytes give 12, then 8.
  Put32(s, uint32_t(p.pixels.size() + 4));
  Put32(s, uint32_t(p.pixels.size()));
  return s + p.pixels;
}

// A version-1001 table: INF:, PAL:, MAP:, BMP: in that order.
std::string Table(const std::vector<Picture>& pictures, int depth = 8, int version = 1001) {
  const size_t infSize = 6 + 8 * pictures.size();
  const size_t palSize = depth == 8 ? 8 + 1024 : 0;
  std::string pal, map;
  for (int i = 0; i < 256; ++i) pal += std::string{char(i), char(255 - i), char(i / 2), 0};
  for (int i = 0; i < 256; ++i) map.push_back(char(255 - i));
  // Offsets count from the start of the file. One 8-bit picture gives 8 + 14 + 1032 + 8 + 256 + 8
  // = 1326; at 16 bits the palette drops out and it is 294.
  size_t at = 8 + infSize + palSize + 8 + 256 + 8;  // the first record, inside BMP:
  std::string inf, body;
  Put16(inf, version);
  Put16(inf, int(pictures.size()));
  Put16(inf, depth);
  for (const auto& p : pictures) {
    // The offset is taken before the record is appended, so the length of body is where this
    // record will begin.
    Put32(inf, uint32_t(at + body.size()));
    body += Record(p);
  }
  for (const auto& p : pictures) {
    Put16(inf, p.width);
    Put16(inf, p.height);
  }
  return Chunk("INF:", inf) + (depth == 8 ? Chunk("PAL:", pal) : "") + Chunk("MAP:", map) + Chunk("BMP:", body);
}

std::string Pixels(int count, int seed) {
  std::string s;
  for (int i = 0; i < count; ++i) s.push_back(char(seed + i));
  return s;
}

TEST(BitmapTableTest, ReadsACurrentTable) {
  const std::vector<Picture> pictures = {{4, 2, Pixels(8, 1)}, {13, 2, Pixels(26, 50)}, {3, 1, Pixels(4, 9)}};
  OpenedTable table(Table(pictures), TBBitmapTable::kLoadOnAccess);
  ASSERT_EQ(table->GetCount(), 3);
  EXPECT_TRUE(table->Loaded(1) && table->Loaded(2));  // read whole with the header
  EXPECT_EQ(TBGetStatus(), kTBOk);
  EXPECT_EQ(table->Version(), 1001);
  ASSERT_NE(table->Palette(), nullptr);
  // Entry 3 was written as the bytes 3, 252, 1, 0, so the second one has to come back as green.
  EXPECT_EQ(table->Palette()->Entry(3).green, 252);
  ASSERT_NE(table->ColorMap(), nullptr);
  EXPECT_EQ(table->ColorMap()[0], 255);

  const TBBitmap* b = table->GetBitmap(0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->width, 4);
  EXPECT_EQ(b->stride, 4);
  EXPECT_EQ(b->pixels[7], 8);
  EXPECT_EQ(b->remap, table->Palette()->Remap());

  // 13 pixels stored without padding are spread to rows of 16 with zero padding.
  const TBBitmap* wide = table->GetBitmap(1);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->stride, 16);
  EXPECT_EQ(wide->pixels[12], 50 + 12);
  EXPECT_EQ(wide->pixels[13], 0);
  EXPECT_EQ(wide->pixels[15], 0);
  EXPECT_EQ(wide->pixels[16], 50 + 13);
  EXPECT_EQ(wide->pixels[16 + 12], 50 + 25);

  EXPECT_EQ(table->GetBitmap(3), nullptr);
  EXPECT_EQ(TBGetStatus(), kTBIndexOutOfRange);
  // -1 is no substitute here: it asks for the whole table, as the one-by-one test shows.
  EXPECT_EQ(table->GetBitmap(-2), nullptr);
  EXPECT_EQ(TBGetStatus(), kTBIndexOutOfRange);

  // -1 drops the whole table from memory. The next request brings back picture 1 alone, so picture
  // 0 stays unloaded.
  table->Unload(-1);
  EXPECT_FALSE(table->Loaded(0));
  ASSERT_NE(table->GetBitmap(1), nullptr);
  EXPECT_EQ(table->GetBitmap(1)->pixels[16], 50 + 13);
  EXPECT_FALSE(table->Loaded(0));
}

TEST(BitmapTableTest, OneByOneReadsOnlyWhatIsAskedFor) {
  std::vector<Picture> pictures;
  // The first pixels run 0, 10, 20 up to 50, so a picture read from the wrong offset would show.
  for (int i = 0; i < 6; ++i) pictures.push_back({4, 1, Pixels(4, 10 * i)});
  OpenedTable table(Table(pictures), TBBitmapTable::kLoadOneByOne);
  EXPECT_EQ(table->GetCount(), 6);  // the header and picture 0
  EXPECT_TRUE(table->Loaded(0));
  ASSERT_NE(table->GetBitmap(5), nullptr);
  EXPECT_EQ(table->GetBitmap(5)->pixels[0], 50);
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(table->Loaded(i)) << i;
  // Index -1 reads the pictures still absent and returns null, so null does not mean failure here.
  EXPECT_EQ(table->GetBitmap(-1), nullptr);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(table->Loaded(i)) << i;
}

TEST(BitmapTableTest, ReadsSixteenBitAndOldTables) {
  OpenedTable sixteen(Table({{2, 2, Pixels(8, 1)}}, 16), TBBitmapTable::kLoadAll);
  ASSERT_TRUE(sixteen->Loaded(0));
  EXPECT_EQ(sixteen->BytesPerPixel(), 2);
  EXPECT_EQ(sixteen->Palette(), nullptr);
  EXPECT_EQ(sixteen->GetBitmap(0)->stride, 4);
  EXPECT_EQ(sixteen->GetBitmap(0)->remap, nullptr);

  // Old form: BMP: starts with version, count and offsets; blocks hold the raw stored size.
  std::string body;
  Put16(body, 1000);
  Put16(body, 1);
  // Eight bytes of chunk header and eight of version, count and this offset put the block at byte
  // 16.
  Put32(body, 8 + 8);
  Put16(body, 3);
  Put16(body, 2);
  body.push_back(0);
  Put32(body, 8);
  body += Pixels(8, 20);  // padded rows: 2 x 4 bytes
  OpenedTable old(Chunk("BMP:", body), TBBitmapTable::kLoadOnAccess);
  const TBBitmap* b = old->GetBitmap(0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->width, 3);
  // Rows are 4 bytes wide, so index 4 starts the second row: 20 + 4.
  EXPECT_EQ(b->pixels[4], 24);
  EXPECT_EQ(old->ColorMap(), nullptr);
}

TEST(BitmapTableTest, BadFilesFailCleanly) {
  std::string shortOffsets = Table({{4, 1, Pixels(4, 1)}});
  // Twelve bytes keep the chunk header, version and count, and lose the depth and the offsets.
  shortOffsets.resize(12);
  std::string offsetBeyondEnd = Table({{4, 1, Pixels(4, 1)}});
  // Byte 14 is the low byte of the first offset: 1326 (0x52E) becomes 1520 (0x5F0), past the 1343
  // bytes of the file.
  offsetBeyondEnd[14] = char(0xF0);
  const struct {
    const char* what;
    std::string file;
    int status;
  } cases[] = {
      {"no chunks", "nothing to see here", kTBBadData},
      {"version too new", Table({{4, 1, Pixels(4, 1)}}, 8, 1002), kTBBadData},
      {"depth of 12 bits", Table({{4, 1, Pixels(4, 1)}}, 12), kTBBadData},
      {"offsets cut off", shortOffsets, kTBBadData},
      {"offset beyond the end", offsetBeyondEnd, kTBBadData},
      {"zero width", Table({{0, 1, Pixels(4, 1)}}), kTBBadData},
      {"negative height", Table({{4, -3, Pixels(4, 1)}}), kTBBadData},
      {"decode ends short", Table({{4, 4, Pixels(10, 1)}}), kTBBadData},
      {"sides far beyond what the file could hold", Table({{32767, 32767, Pixels(4, 1)}}), kTBBadData},
      {"sides beyond what the rest could expand to", Table({{4000, 4000, Pixels(200, 1), 3}}), kTBBadData},
      {"method 1", Table({{4, 1, Pixels(4, 1), 1}}), kTBBadData},
      {"method 2", Table({{4, 1, Pixels(4, 1), 2}}), kTBBadData},
      {"compressed, referring before the start", Table({{4, 1, std::string("\0\1\x80\0\0", 5), 3}}), kTBBadData},
  };
  for (const auto& c : cases) {
    OpenedTable table(c.file, TBBitmapTable::kLoadOnAccess);
    EXPECT_EQ(table->GetBitmap(0), nullptr) << c.what;
    EXPECT_EQ(TBGetStatus(), c.status) << c.what;
    EXPECT_FALSE(table->Loaded(0)) << c.what;
  }
}

TEST(BitmapTableTest, HugeFilesAreReadOnlyWhereNeeded) {
  // A table with a vast (sparse) tail still reads its picture; a vast file that is no table is
  // refused as too large for the BMP reader instead of being allocated.
  const std::string path = ::testing::TempDir() + "pondara_huge_table_test.tbb";
  const uintmax_t huge = uintmax_t(1) << 36;
  const std::string table = Table({{4, 1, Pixels(4, 7)}});
  for (const std::string& start : {table, std::string("not a table")}) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(start.data(), 1, start.size(), f);
    std::fclose(f);
    // Extending the file writes no data, so 64 GiB take little disk space where the file system
    // keeps holes.
    std::filesystem::resize_file(path, huge);
    TBBitmapTable* t = TBBitmapTable::Open(path, TBBitmapTable::kLoadOneByOne);
    if (start == table) {
      ASSERT_NE(t->GetBitmap(0), nullptr);
      EXPECT_EQ(t->GetBitmap(0)->pixels[3], 10);
    } else {
      EXPECT_EQ(t->GetBitmap(0), nullptr);
      EXPECT_EQ(TBGetStatus(), kTBNoMemory);
    }
    // The release must come before the next round, because Open shares tables by name and both
    // rounds use the same path.
    t->Release();
  }
  std::remove(path.c_str());
}

TEST(BitmapTableTest, OpenSharesTablesByName) {
  const std::string path = ::testing::TempDir() + "pondara_table_test.tbb";
  const std::string file = Table({{4, 1, Pixels(4, 7)}});
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(file.data(), 1, file.size(), f);
  std::fclose(f);

  TBBitmapTable* a = TBBitmapTable::Open(path, TBBitmapTable::kLoadAll);
  TBBitmapTable* b = TBBitmapTable::Open(path, TBBitmapTable::kLoadOnAccess);
  EXPECT_EQ(a, b);
  ASSERT_TRUE(a->Loaded(0));
  EXPECT_EQ(a->GetBitmap(0)->pixels[3], 10);
  // Two opens need two releases; after this first one the table must still work through a.
  b->Release();
  a->Unload(0);
  EXPECT_NE(a->GetBitmap(0), nullptr);  // read again from the file
  a->Release();
  std::remove(path.c_str());

  // The file is gone by now, yet Open still returns an object; the failure shows in GetBitmap and
  // the status, and the object needs its Release.
  TBBitmapTable* missing = TBBitmapTable::Open(path, TBBitmapTable::kLoadOnAccess);
  EXPECT_EQ(missing->GetBitmap(0), nullptr);
  EXPECT_EQ(TBGetStatus(), kTBFileNotOpened);
  missing->Release();
}

}  // namespace
