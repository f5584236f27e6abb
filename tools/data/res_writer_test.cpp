/*
 * Writes strings that need escaping, reads them back through the text table's loader, and checks
 * that strings no line can carry are refused.
 */
#include "tools/data/res_writer.h"

#include <gtest/gtest.h>

#include "toolbox/resources/tb_test_files.h"
#include "toolbox/resources/tb_text.h"

namespace {

using ResWriterTest = TBScratchDirTest;

TEST_F(ResWriterTest, StringsComeBackThroughTheReader) {
  const std::vector<std::string> strings = {
      "plain", "", "two\nlines", "back\\slash at the end\\", "\\n stays literal", "", "!marker", "trailing space ",
  };
  std::string bytes, error;
  ASSERT_TRUE(WriteResText(strings, bytes, error)) << error;
  // Seven bytes for "plain" and its line end, two for the empty string and ten for the escaped
  // third one make 19.
  EXPECT_EQ(bytes.substr(0, 19), "plain\r\n\r\ntwo\\nlines");
  WriteFile("t.res", bytes);
  TBText* table = TBText::Load(1000, "t.res");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->count(), static_cast<int>(strings.size()));
  for (size_t k = 0; k < strings.size(); ++k) EXPECT_EQ(table->String(static_cast<int>(k)), strings[k]) << k;
  table->Release();
}

TEST_F(ResWriterTest, UnwritableStringsAreRefused) {
  std::string bytes, error;
  EXPECT_FALSE(WriteResText({"ok", "carriage\rreturn"}, bytes, error));
  EXPECT_EQ(error, "string 2 holds a CR or a 0 byte");
  // The length 8 keeps the zero byte inside the string; without it the text would end at "nul".
  EXPECT_FALSE(WriteResText({std::string("nul\0byte", 8)}, bytes, error));
}

}  // namespace
