/*
 * Runs the text step into a DataSet, packs its resource entries into a volume, mounts that and
 * reads the texts back through the toolbox. The expected texts come from parsing the registry a
 * second time.
 */
#include <gtest/gtest.h>

#include "platform/files.h"
#include "toolbox/resources/tb_test_files.h"
#include "toolbox/resources/tb_text.h"
#include "tools/data/data_set.h"
#include "tools/data/text_registry.h"
#include "tools/data/volume_writer.h"

void AddTextContent(DataSet& data);

namespace {

class TextContentTest : public TBScratchDirTest {
 protected:
  void TearDown() override {
    // Resources loaded by a test are destroyed before the base class's teardown runs.
    TBResource::DestroyAll();
    TBScratchDirTest::TearDown();
  }
};

std::vector<TextTable> RegistryTables() {
  std::vector<TextTable> tables;
  const std::string directory = TextRegistryDirectory();
  for (const std::string& name : plat::ListDirectory(directory)) {
    std::string source, error;
    TextTable table;
    // A source that cannot be read or parsed is skipped here, since the step has by then been
    // asserted to report no errors.
    if (name.ends_with(".txt") && plat::ReadWholeFile(directory + "/" + name, source) &&
        ParseTextTable(source, name, table, error)) {
      tables.push_back(table);
    }
  }
  return tables;
}

TEST_F(TextContentTest, EveryRegisteredTextLoadsBack) {
  DataSet data;
  AddTextContent(data);
  ASSERT_TRUE(data.errors.empty()) << data.errors.front();
  std::string volume, error;
  ASSERT_TRUE(PackVolume(VolumeEntries(data.resource_entries.begin(), data.resource_entries.end()), {}, volume, error))
      << error;
  WriteFile("resource.tbv", volume);
  ASSERT_TRUE(TBMountVolume("resource.tbv", 0));

  const std::vector<TextTable> tables = RegistryTables();
  ASSERT_FALSE(tables.empty());
  bool game_table_seen = false;
  for (const TextTable& table : tables) {
    SCOPED_TRACE(table.file);
    if (table.file == "pondara.res") {
      game_table_seen = true;
      // GameText takes the text number itself, while String below counts from 0 and so gets n - 1.
      for (const auto& [n, text] : table.texts) ASSERT_STREQ(GameText(n), text.c_str()) << n;
      continue;
    }
    TBText* loaded = TBText::Load(table.first, table.file);
    ASSERT_NE(loaded, nullptr);
    for (const auto& [n, text] : table.texts) ASSERT_STREQ(loaded->String(n - 1), text.c_str()) << n;
  }
  EXPECT_TRUE(game_table_seen);
  // Both sides of the loop depend on the same parser, so these literals check two texts
  // independently of it.
  EXPECT_STREQ(GameText(3), "OK");
  EXPECT_STREQ(GameText(27), "Guest");
}

}  // namespace
