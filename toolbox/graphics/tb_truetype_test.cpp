/*
 * The font lookup is checked by file name, and the rendering by relations between glyph measures
 * rather than by exact pixels. Because real files are searched for, opened and drawn, the DejaVu
 * and EB Garamond fonts must be installed in one of the font directories. The later tests cover
 * both signs of the height, synthetic bold and refused requests.
 */
#include "toolbox/graphics/tb_truetype.h"

#include <gtest/gtest.h>

#include <string>

#include "toolbox/core/tb_status.h"

namespace {

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is returned.
std::string FileName(const std::string& path) { return path.empty() ? "" : path.substr(path.rfind('/') + 1); }

TEST(TBTrueTypeTest, FaceNamesMapToTheInstalledFreeFonts) {
  struct Case {
    const char* face;
    int32_t weight;
    int32_t cellHeight;
    const char* primary;
    const char* fallback;
    bool embolden;
  };
  // Garamond at 18 lies below the limit of 24 and so has two files; at 30 the regular file serves
  // alone. "MS Sans Serif" holds both "sans" and "serif" and must come out as sans, with a real
  // bold file and therefore no emboldening.
  const Case cases[] = {
      {"Garamond", kTBFontWeightNormal, 18, "EBGaramond08-Regular.otf", "EBGaramond12-Regular.otf", false},
      {"garamond", kTBFontWeightNormal, 30, "EBGaramond12-Regular.otf", "", false},
      {"Garamond", kTBFontWeightBold, 30, "EBGaramond12-Regular.otf", "", true},
      {"Arial", kTBFontWeightNormal, 14, "DejaVuSans.ttf", "", false},
      {"MS Sans Serif", kTBFontWeightBold, 14, "DejaVuSans-Bold.ttf", "", false},
      {"Times New Roman", kTBFontWeightNormal, 14, "DejaVuSerif.ttf", "", false},
      {"Courier New", kTBFontWeightNormal, 14, "DejaVuSansMono.ttf", "", false},
      {"No Such Face", kTBFontWeightNormal, 14, "DejaVuSans.ttf", "", false},
  };
  for (const Case& c : cases) {
    const TBFontFiles files = TBFindFontFiles(c.face, c.weight, c.cellHeight, TBFontDirectories());
    EXPECT_EQ(FileName(files.primary), c.primary) << c.face;
    EXPECT_EQ(FileName(files.fallback), c.fallback) << c.face;
    EXPECT_EQ(files.embolden, c.embolden) << c.face;
  }
  // A family is always chosen, so an empty path is the only sign that its file is not installed.
  EXPECT_EQ(TBFindFontFiles("Arial", kTBFontWeightNormal, 14, {"/nonexistent"}).primary, "");
}

TEST(TBTrueTypeTest, RendersTheEightBitCharacterSet) {
  TBTrueTypeFont font("Arial", 16);
  ASSERT_TRUE(font.IsTrueType());
  TBFontFileContents contents;
  ASSERT_EQ(font.Rasterise(contents), kTBOk);
  EXPECT_EQ(contents.faceName, "Arial");
  ASSERT_TRUE(TBFontGlyphs::Consistent(contents.glyphs, contents.data.size()));

  for (const TBGlyph& glyph : contents.glyphs) EXPECT_EQ(glyph.cellHeight, 16);
  // 0x81 is no ASCII control code but a gap in Windows-1252, which the character table also maps
  // to 0.
  for (int code : {0, int('\n'), 0x7F, 0x81}) {
    EXPECT_EQ(contents.glyphs[code].advance, 0) << code;  // control codes have no glyph
    EXPECT_EQ(contents.glyphs[code].width, 0) << code;
  }
  const TBGlyph& space = contents.glyphs[' '];
  EXPECT_GT(space.advance, 0);
  // The product is zero if either side is, which is enough to mean no bitmap.
  EXPECT_EQ(space.width * space.height, 0);

  // Letters sit between the top line and the cell's bottom; 'p' reaches below 'x'.
  for (int code : {int('A'), int('g'), 0x80 /* euro sign */, 0xC9 /* E acute */}) {
    const TBGlyph& g = contents.glyphs[code];
    EXPECT_GT(g.width, 0) << code;
    EXPECT_GE(g.top, 0) << code;
    EXPECT_LE(g.top + g.height, 16) << code;
    EXPECT_GE(g.advance, g.width) << code;
  }
  EXPECT_GT(contents.glyphs['p'].top + contents.glyphs['p'].height,
            contents.glyphs['x'].top + contents.glyphs['x'].height);
  EXPECT_LT(contents.glyphs[0xC9].top, contents.glyphs['E'].top);  // the accent rises above the E
}

TEST(TBTrueTypeTest, HeightIsTheCellWhenPositiveAndTheEmWhenNegative) {
  TBFontFileContents cell, em;
  ASSERT_EQ(TBTrueTypeFont("Garamond", 18).Rasterise(cell), kTBOk);
  ASSERT_EQ(TBTrueTypeFont("Garamond", -18).Rasterise(em), kTBOk);
  EXPECT_EQ(cell.glyphs['M'].cellHeight, 18);
  // At -18 the em alone is 18 pixels and the cell grows around it; at +18 ascent and descent must
  // share the 18, so the letters come out smaller.
  EXPECT_GT(em.glyphs['M'].cellHeight, 18);  // the em leaves out the leading above and below
  EXPECT_GT(em.glyphs['M'].height, cell.glyphs['M'].height);
}

TEST(TBTrueTypeTest, BoldIsWiderAndRenderingIsRepeatable) {
  TBFontFileContents regular, bold, again;
  ASSERT_EQ(TBTrueTypeFont("Garamond", 30).Rasterise(regular), kTBOk);
  ASSERT_EQ(TBTrueTypeFont("Garamond", 30, kTBFontWeightBold).Rasterise(bold), kTBOk);
  ASSERT_EQ(TBTrueTypeFont("Garamond", 30, kTBFontWeightBold).Rasterise(again), kTBOk);
  EXPECT_GT(bold.data.size(), regular.data.size());
  // A wider accented letter shows that bold was made from the regular outlines.
  EXPECT_GT(bold.glyphs[0xE9].width, regular.glyphs[0xE9].width);  // e acute, absent from the bold file
  // Two separate font objects must give equal glyphs and data, so nothing may depend on the object
  // or its serial number.
  EXPECT_EQ(bold.glyphs, again.glyphs);
  EXPECT_EQ(bold.data, again.data);
}

TEST(TBTrueTypeTest, UnusableRequestsAreRefused) {
  TBFontFileContents contents;
  // A marker value, checked at the end to show that neither refusal wrote to the contents.
  contents.faceName = "kept";
  TBTrueTypeFont zero("Arial", 0);
  EXPECT_FALSE(zero.IsTrueType());
  EXPECT_EQ(zero.Rasterise(contents), kTBBadData);
  // Past a cell of about 140 pixels descenders no longer fit the signed 8-bit glyph top.
  EXPECT_EQ(TBTrueTypeFont("Arial", 250).Rasterise(contents), kTBBadData);
  // The zero height fails before any face is usable, while a cell of 250 still fits its 8-bit
  // field and fails only during the glyph loop; both must leave the name alone.
  EXPECT_EQ(contents.faceName, "kept");
}

}  // namespace
