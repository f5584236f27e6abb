/*
 * Builds the whole data set with the help texts in it, writes it to a scratch directory and reads
 * the texts back through the toolbox's own volume and text table calls. A second test checks the
 * line format alone, at the limits of its id field.
 */
#include "tools/data/help_content.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "toolbox/resources/tb_test_files.h"
#include "toolbox/resources/tb_text.h"
#include "toolbox/ui/tb_help_bubble.h"
#include "tools/data/data_build.h"

namespace {

class HelpContentTest : public TBScratchDirTest {
 protected:
  // Resources are destroyed while the scratch fixture they were loaded from is still in place.
  void TearDown() override {
    TBResource::DestroyAll();
    TBScratchDirTest::TearDown();
  }
};

TEST_F(HelpContentTest, EveryButtonsTextIsFoundByItsIdInTheVolume) {
  DataSet data;
  AddHelpContent(data);
  ASSERT_TRUE(data.errors.empty()) << data.errors.front();
  std::string error;
  ASSERT_TRUE(WriteDataSet(data, Path("data"), error)) << error;
  ASSERT_TRUE(TBMountVolume(Path("data/install/resource.tbv"), 0));
  TBText* table = TBText::Load(kTBHelpTextFirst, "DESCRIPT.RES");
  ASSERT_NE(table, nullptr);
  // The loop uses one index for both lists, so unequal counts must stop the test here.
  ASSERT_EQ(table->count(), int(ButtonHelpTexts().size()));

  std::set<int> ids;
  for (int i = 0; i < table->count(); ++i) {
    const ButtonHelp& help = ButtonHelpTexts()[size_t(i)];
    SCOPED_TRACE(help.id);
    EXPECT_TRUE(ids.insert(help.id).second) << "a second text for the button";
    int id = 0;
    ASSERT_TRUE(TBParseHelpText(table->String(i), id));
    EXPECT_EQ(id, help.id);
    EXPECT_STREQ(TBHelpTextBody(table->String(i)), help.text);
  }
  table->Release();
}

TEST(HelpContentFormatTest, IdsMustFitTheirFivePlaces) {
  std::string line;
  EXPECT_TRUE(FormatButtonHelp({7, "x"}, line));
  EXPECT_EQ(line, "    7: x");
  EXPECT_TRUE(FormatButtonHelp({99999, "x"}, line));
  // The sign takes a place too: -9999 fills all five, -10000 would need six.
  EXPECT_TRUE(FormatButtonHelp({-9999, "x"}, line));
  EXPECT_FALSE(FormatButtonHelp({100000, "x"}, line));
  EXPECT_FALSE(FormatButtonHelp({-10000, "x"}, line));
}

}  // namespace
