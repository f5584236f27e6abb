/*
 * Feeds ParseTextTable short sources held in strings, one that must parse and several that must
 * fail, and compares the results and messages exactly.
 */
#include "tools/data/text_registry.h"

#include <gtest/gtest.h>

namespace {

TEST(TextRegistryTest, ParsesNumbersTextsAndEscapes) {
  TextTable table;
  std::string error;
  // The source mixes line endings, a comment, a blank line, a skipped number 2, a leading space
  // and an empty last text. Its two backslashes at the end of text 3 become one.
  ASSERT_TRUE(ParseTextTable("# comment\r\n\n@table t.res 500\n1\tOne\n3\t two\\nlines\\t\\\\\n4\t\n", "t.txt", table,
                             error))
      << error;
  EXPECT_EQ(table.file, "t.res");
  EXPECT_EQ(table.first, 500);
  EXPECT_EQ(table.Lines(), (std::vector<std::string>{"One", "", " two\nlines\t\\", ""}));
}

TEST(TextRegistryTest, MistakesNameTheirLine) {
  // The last message has no line number, because a missing @table line is noticed only after the
  // whole source is read.
  const struct {
    const char* source;
    const char* error;
  } cases[] = {
      {"1\ttext\n", "t.txt:1: texts before the @table line"},
      {"@table t.res\n", "t.txt:1: expected \"@table FILE FIRST\""},
      {"@table t.res 1\n@table u.res 2\n", "t.txt:2: a second @table line"},
      {"@table t.res 1\n1 no tab\n", "t.txt:2: expected a text number from 1, a tab and the text"},
      {"@table t.res 1\n0\tzero\n", "t.txt:2: expected a text number from 1, a tab and the text"},
      {"@table t.res 1\n2\tb\n2\tb again\n", "t.txt:3: text numbers must ascend"},
      {"@table t.res 1\n1\tC:\\dir\n", "t.txt:2: a backslash must be followed by n, t or another backslash"},
      {"# only comments\n", "t.txt: no @table line"},
  };
  for (const auto& c : cases) {
    TextTable table;
    std::string error;
    EXPECT_FALSE(ParseTextTable(c.source, "t.txt", table, error)) << c.source;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
