/*
 * Checks that a stream gives the same results over a volume entry and over a disk file, and where
 * the two differ. The fixture mounts a small volume and writes the same 100 bytes to disk, so one
 * set of expectations can run on both.
 */
#include "toolbox/resources/tb_file.h"

#include <gtest/gtest.h>

#include "toolbox/resources/tb_test_files.h"

namespace {

class TBFileTest : public TBScratchDirTest {
 protected:
  void SetUp() override {
    TBScratchDirTest::SetUp();
    // Each byte equals its own offset, so a value read back tells the position it came from.
    for (int i = 0; i < 100; ++i) hundred_.push_back(static_cast<char>(i));
    // The entry has a neighbour on either side, so a read or seek that left its bounds would meet
    // foreign data.
    WriteFile("v.tbv", TBMakeTestVolume({{"FIRST.DAT", "xyz"}, {"HUNDRED.DAT", hundred_}, {"LAST.DAT", "abc"}}));
    ASSERT_TRUE(TBMountVolume("v.tbv", 0));
    WriteFile("hundred.bin", hundred_);
  }
  std::string hundred_;
};

// The same 100 bytes as a volume entry and as a disk file behave alike.
TEST_F(TBFileTest, SeekAndReadStayInsideTheData) {
  for (const char* name : {"HUNDRED.DAT", "hundred.bin"}) {
    SCOPED_TRACE(name);
    TBFile file;
    ASSERT_TRUE(file.Open(name, "rb"));
    EXPECT_EQ(file.IsVolumeEntry(), std::string(name) == "HUNDRED.DAT");
    EXPECT_EQ(file.Length(), 100);
    // Origin 2 counts backwards from the end: 100 - 10 = 90.
    EXPECT_EQ(file.Seek(10, 2), 90);
    EXPECT_EQ(file.Tell(), 90);
    char buffer[64];
    // Fifty bytes are asked for, but only 100 - 90 = 10 are left.
    EXPECT_EQ(file.Read(buffer, 50), 10u);
    EXPECT_EQ(buffer[0], 90);
    EXPECT_TRUE(file.AtEnd());
    EXPECT_EQ(file.Read(buffer, 50), 0u);
    // 100 - 500 is below the start and is clamped to 0, which also ends the end-of-data state.
    EXPECT_EQ(file.Seek(-500, 1), 0);
    EXPECT_FALSE(file.AtEnd());
    EXPECT_EQ(file.Seek(5, 0), 5);
    EXPECT_EQ(file.Seek(3, 1), 8);
    uint8_t byte = 0;
    ASSERT_TRUE(file.Read8(byte));
    EXPECT_EQ(byte, 8);
    // A negative offset from the end points past it: 100 + 10 = 110, which an entry clamps to 100.
    EXPECT_EQ(file.Seek(-10, 2), file.IsVolumeEntry() ? 100 : 110);  // a disk file may grow
  }
  TBFile file;
  ASSERT_TRUE(file.Open("HUNDRED.DAT", "rb"));
  EXPECT_EQ(file.Seek(1000, 0), 100);
  EXPECT_EQ(file.Seek(7, 5), -1);
}

TEST_F(TBFileTest, StreamsOnOneVolumeKeepTheirOwnPositions) {
  TBFile a, b;
  ASSERT_TRUE(a.Open("HUNDRED.DAT", "rb"));
  ASSERT_TRUE(b.Open("LAST.DAT", "rb"));
  a.Seek(40, 0);
  std::string text;
  EXPECT_EQ(b.ReadString(text), 3u);  // ends with the entry, not at the next one
  EXPECT_EQ(text, "abc");
  uint32_t value = 0;
  ASSERT_TRUE(a.Read32(value));
  // Bytes 40 to 43 hold 0x28 to 0x2B, and the lowest comes first in little-endian order.
  EXPECT_EQ(value, 0x2B2A2928u);
  EXPECT_FALSE(b.Read32(value));
}

TEST_F(TBFileTest, FieldsAndStringsRoundTripThroughADiskFile) {
  {
    TBFile out;
    ASSERT_TRUE(out.Open("fields.bin", "wb"));
    EXPECT_TRUE(out.Write8(0xAB));
    EXPECT_TRUE(out.Write16(0x1234));
    EXPECT_TRUE(out.Write32(0xDEADBEEF));
    EXPECT_EQ(out.WriteString("hello"), 6u);
    // The limit of 4 is used up by "trun", so no 0 byte is written after it.
    EXPECT_EQ(out.WriteString("truncated", 4), 4u);
    EXPECT_EQ(out.WriteString(""), 1u);
    EXPECT_EQ(out.Print("%d-%s", 42, "x"), 4);
    EXPECT_EQ(out.Close(), 0);
    EXPECT_EQ(out.Close(), -1);
  }
  TBFile in;
  ASSERT_TRUE(in.Open("FIELDS.BIN", "rb"));
  uint8_t b8;
  uint16_t b16;
  uint32_t b32;
  ASSERT_TRUE(in.Read8(b8) && in.Read16(b16) && in.Read32(b32));
  EXPECT_EQ(b8, 0xAB);
  EXPECT_EQ(b16, 0x1234);
  EXPECT_EQ(b32, 0xDEADBEEFu);
  std::string text;
  EXPECT_EQ(in.ReadString(text), 6u);
  EXPECT_EQ(text, "hello");
  // The same limit is needed here, because no 0 marks the end of "trun". The next byte is the 0 of
  // the empty string.
  EXPECT_EQ(in.ReadString(text, 4), 4u);
  EXPECT_EQ(text, "trun");
  EXPECT_EQ(in.ReadString(text), 1u);
  EXPECT_EQ(text, "");
  EXPECT_EQ(in.ReadString(text), 4u);  // the end of the file ends the string
  EXPECT_EQ(text, "42-x");
  EXPECT_TRUE(in.AtEnd());
}

TEST_F(TBFileTest, OpenTwiceAndMissingNamesFail) {
  TBFile file;
  EXPECT_FALSE(file.Open("NOWHERE.DAT", "rb"));
  EXPECT_FALSE(file.Open("", "rb"));
  ASSERT_TRUE(file.Open("FIRST.DAT", "rb"));
  EXPECT_FALSE(file.Open("LAST.DAT", "rb"));
  // The failed second Open leaves the first entry open, and formatted output works on disk files
  // only, hence -1.
  EXPECT_EQ(file.Print("x"), -1);
  char c;
  EXPECT_EQ(file.Close(), 0);
  EXPECT_EQ(file.Read(&c, 1), 0u);
}

}  // namespace
