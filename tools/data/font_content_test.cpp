/*
 * Takes the fonts the way the game gets them: rendered into a data set, written to a volume,
 * mounted and loaded by name. Each font must then report the asked face and height and draw a
 * sample of plausible width and ink. A second test renders twice and compares the entries.
 */
#include "tools/data/font_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "toolbox/graphics/tb_font.h"
#include "toolbox/resources/tb_test_files.h"
#include "tools/data/data_build.h"

namespace {

class FontContentTest : public TBScratchDirTest {
 protected:
  void TearDown() override {
    TBResource::DestroyAll();
    TBScratchDirTest::TearDown();
  }
};

TEST_F(FontContentTest, EveryFontLoadsFromTheVolumeMeasuresAndDraws) {
  DataSet data;
  AddFontContent(data);
  ASSERT_TRUE(data.errors.empty()) << data.errors.front();
  std::string error;
  ASSERT_TRUE(WriteDataSet(data, Path("data"), error)) << error;
  ASSERT_TRUE(TBMountVolume(Path("data/install/resource.tbv"), 0));

  // The literal is split after \x93 because C, a and f are hex digits and would otherwise be read
  // as part of the escape.
  const char* sample = "Brown trout, 4 lb. 12 oz. \x93" "Caf\xe9\x94";
  for (const GameFont& game : GameFonts()) {
    TBFont* font = TBFont::Load(game.file);
    ASSERT_NE(font, nullptr) << game.file;
    EXPECT_EQ(font->FaceName(), game.face) << game.file;
    EXPECT_EQ(font->MaxHeight(), game.height) << game.file;
    EXPECT_EQ(font->TextHeight(sample), game.height) << game.file;
    const int32_t width = font->TextWidth(sample);
    // Wide enough to read, narrow enough for a line of a 640-pixel screen.
    EXPECT_GT(width, int32_t(std::strlen(sample)) * game.height / 4) << game.file;
    EXPECT_LT(width, 640) << game.file;

    // Leaves a margin of 4 pixels around the text and rounds the stride up to a multiple of 4: a
    // width of 101 gives 104.
    const int32_t w = width + 8, h = game.height + 8, stride = (w + 3) & ~3;
    std::vector<uint8_t> pixels(size_t(stride) * h, 0);
    font->Glyphs().Draw({pixels.data(), stride, w, h, 8, {0, 0, w, h}, 1}, sample, 4, 4);
    const auto ink = std::count(pixels.begin(), pixels.end(), 1);
    // Bounds the ink between a twelfth and a half of the text's box, which catches missing glyphs
    // as well as solid blocks.
    EXPECT_GT(ink, width * game.height / 12) << game.file;
    EXPECT_LT(ink, width * game.height / 2) << game.file;
    font->Release();
  }
}

TEST_F(FontContentTest, RenderingIsTheSameEveryRun) {
  DataSet first, second;
  AddFontContent(first);
  AddFontContent(second);
  EXPECT_EQ(first.resource_entries, second.resource_entries);
  EXPECT_EQ(first.resource_entries.size(), GameFonts().size());
}

}  // namespace
