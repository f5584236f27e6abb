/*
 * Checks how text controls break, align, reuse and draw their lines. The layout tests use
 * character-cell measures, one unit per character and one per line, so each expected width, height
 * and position can be counted by hand. The last layout is kept for the whole process and shared
 * between controls of one type, so tests that need a fresh result force it with Layout(true). The
 * drawing tests draw into local buffers and read the pixels back, comparing ink boxes and colours
 * with what was asked for.
 */
#include "toolbox/ui/tb_text_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/graphics/tb_dirty.h"
#include "toolbox/graphics/tb_font.h"
#include "toolbox/graphics/tb_truetype.h"
#include "toolbox/resources/tb_resource.h"

namespace {

// Character-cell measures (the base class) with the drawn lines recorded.
class RecordingControl : public TBTextControl {
 public:
  struct Drawn {
    std::string text;
    int32_t x, y;
    bool operator==(const Drawn&) const = default;
  };
  using TBTextControl::TBTextControl;

  // The line breaker measures through this override, so the counter tells a computed layout from
  // one handed back: a fresh layout takes one call for the space and one for each word it looks
  // at.
  int32_t TextWidth(std::string_view line) override {
    ++measures;
    return TBTextControl::TextWidth(line);
  }
  void DrawString(std::string_view line, int32_t x, int32_t y) override { drawn.push_back({std::string(line), x, y}); }

  int measures = 0;
  std::vector<Drawn> drawn;
};

// The lines of a layout as strings, cut as Draw cuts them.
std::vector<std::string> LaidOutLines(const char* text, uint32_t flags, int32_t w, int32_t h, int32_t firstLine = 0) {
  // Draw asks for an unforced layout, so after a forced one with the same text, flags, size and
  // first line it cuts its strings from that kept result. Which control made it plays no part,
  // only its type.
  RecordingControl control(text, flags);
  control.rect = {0, 0, w, h};
  control.firstLine = firstLine;
  control.Draw();
  std::vector<std::string> lines;
  for (const auto& d : control.drawn) lines.push_back(d.text);
  return lines;
}

TEST(TBTextControlTest, LineBreaking) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* name;
    const char* text;
    uint32_t flags;
    int32_t w, h, firstLine;
    int32_t lines, width, height;  // of the layout
    Lines drawn;
  };
  // In a width of 5, "aa bb cc" reaches x = 2 after "aa", 3 after the space and 5 after "bb",
  // which still fits; "cc" would end at 8 and so starts the second line. The reported width stays
  // 5, because blanks move x on without widening the block.
  const Case cases[] = {
      {"two words wrap", "one two", kTBTextWrap, 5, 100, 0, 2, 3, 2, {"one", "two"}},
      {"words that fit stay together", "aa bb cc", kTBTextWrap, 5, 100, 0, 2, 5, 2, {"aa bb", "cc"}},
      {"without wrap the first wrap ends it", "one two", 0, 5, 100, 0, 1, 3, 1, {"one"}},
      {"without wrap a line feed ends it", "one\ntwo", 0, 100, 100, 0, 1, 3, 1, {"one"}},
      {"first line 2 skips two lines", "l1\nl2\nl3\nl4\nl5", kTBTextWrap, 100, 100, 2, 3, 2, 3, {"l3", "l4", "l5"}},
      {"a trailing line feed adds no line", "a\nb\n", kTBTextWrap, 100, 100, 0, 2, 1, 2, {"a", "b"}},
      {"the same text without it", "a\nb", kTBTextWrap, 100, 100, 0, 2, 1, 2, {"a", "b"}},
      {"a line that does not fit is not counted", "a\nb\nc", kTBTextWrap, 100, 2, 0, 2, 1, 2, {"a", "b"}},
      {"a wrap that does not fit is not counted", "one two", kTBTextWrap, 5, 1, 0, 1, 3, 1, {"one"}},
      {"a wide first word stays on its line", "bbbbbbbb cc", kTBTextWrap, 5, 100, 0, 2, 8, 2, {"bbbbbbbb", "cc"}},
      {"a wide word after a line feed gets no empty line", "aa\nbbbbbbbb", kTBTextWrap, 5, 100, 0, 2, 8, 2,
       {"aa", "bbbbbbbb"}},
      {"a wide word inside a line starts a new one", "aa bbbbbbbb", kTBTextWrap, 5, 100, 0, 2, 8, 2,
       {"aa", "bbbbbbbb"}},
      {"blank lines count but draw nothing", "a\n\nb", kTBTextWrap, 100, 100, 0, 3, 1, 3, {"a", "b"}},
      {"trailing spaces are not drawn", "ab   \ncd  ", kTBTextWrap, 100, 100, 0, 2, 2, 2, {"ab", "cd"}},
      {"bytes above 127 are word characters", "\xE9t\xE9 caf\xE9", kTBTextWrap, 5, 100, 0, 2, 4, 2,
       {"\xE9t\xE9", "caf\xE9"}},
      {"an empty text has one empty line", "", kTBTextWrap, 100, 100, 0, 1, 0, 1, {}},
      {"a lone line feed is one line", "\n", kTBTextWrap, 100, 100, 0, 1, 0, 1, {}},
      {"no height lays out nothing", "abc", kTBTextWrap, 100, 0, 0, 0, 0, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingControl control(c.text, c.flags);
    control.rect = {0, 0, c.w, c.h};
    control.firstLine = c.firstLine;
    const TBTextLayout* layout = control.Layout(true);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(int32_t(layout->lines.size()), c.lines);
    EXPECT_EQ(layout->width, c.width);
    // With h = 0 no line is counted, yet the height is 1: a layout that used no height reports the
    // height of a space.
    EXPECT_EQ(layout->height, c.height);
    EXPECT_EQ(LaidOutLines(c.text, c.flags, c.w, c.h, c.firstLine), c.drawn);
  }
}

// The rect is 100000 high and the 600 lines need only 600, so it is the line limit that ends this
// layout and not the height.
TEST(TBTextControlTest, LongTextsAreCutAfterFiveHundredLines) {
  std::string text;
  for (int i = 0; i < 600; ++i) text += "x\n";
  RecordingControl control(text.c_str(), kTBTextWrap);
  control.rect = {0, 0, 10, 100000};
  const TBTextLayout* layout = control.Layout(true);
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->lines.size(), 500u);
  EXPECT_EQ(layout->height, 500);
  control.Draw();
  EXPECT_EQ(control.drawn.size(), 500u);
}

TEST(TBTextControlTest, NoTextLaysOutAndDrawsNothing) {
  RecordingControl control(nullptr, 7);
  control.rect = {0, 0, 100, 100};
  EXPECT_EQ(control.Layout(true), nullptr);
  // Starting at -1 proves that MeasureText writes both outputs even when there is nothing to
  // measure.
  int32_t w = -1, h = -1;
  EXPECT_EQ(control.MeasureText(w, h), 0);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  control.Draw();
  EXPECT_TRUE(control.drawn.empty());
}

// Centring the block gives x = 100 + (20 - 4) / 2 = 108 and y = 50 + (10 - 2) / 2 = 54. Centred
// lines add half the difference to the block width, so "ab" starts at 108 + (4 - 2) / 2 = 109.
// Right alignment adds the whole difference: 110 in the centred block, or 100 + 2 + 16 = 118
// against the rect.
TEST(TBTextControlTest, AlignmentOfLinesAndBlock) {
  using Drawn = std::vector<RecordingControl::Drawn>;
  struct Case {
    const char* name;
    uint32_t flags;
    Drawn drawn;
  };
  // "abcd" over "ab" in a rect of 20 x 10 at (100, 50): the block is 4 x 2.
  const Case cases[] = {
      {"top left", kTBTextWrap, {{"abcd", 100, 50}, {"ab", 100, 51}}},
      {"block centred both ways", 0x07, {{"abcd", 108, 54}, {"ab", 108, 55}}},
      {"message dialog: lines centred too", 0x27, {{"abcd", 108, 54}, {"ab", 109, 55}}},
      {"right-aligned to the rect", kTBTextWrap | kTBTextAlignRight, {{"abcd", 116, 50}, {"ab", 118, 51}}},
      {"right-aligned in a centred block", 0x13, {{"abcd", 108, 50}, {"ab", 110, 51}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingControl control("abcd\nab", c.flags);
    control.rect = {100, 50, 20, 10};
    control.Draw();
    EXPECT_EQ(control.drawn, c.drawn);
  }
}

TEST(TBTextControlTest, BlankLinesKeepTheirHeightWhenDrawn) {
  RecordingControl control("a\n\nb", kTBTextWrap);
  control.rect = {0, 10, 100, 100};
  control.Draw();
  // The lines stand at y = 10, 11 and 12. The empty middle one makes no DrawString call but still
  // moves the next line down.
  ASSERT_EQ(control.drawn.size(), 2u);
  EXPECT_EQ(control.drawn[1].y, 12);
}

TEST(TBTextControlTest, TheKeptLayoutFollowsTheTextsContent) {
  char first[] = "one two three";
  char second[] = "one two three";
  RecordingControl a(first, kTBTextWrap);
  a.rect = {0, 0, 7, 100};
  // Forced, so that this control does the measuring itself. "one two" takes exactly the 7 units
  // available and "three" wraps.
  ASSERT_EQ(a.Layout(true)->lines.size(), 2u);
  const int afterFirst = a.measures;
  // The same words elsewhere reuse the layout ...
  RecordingControl b(second, kTBTextWrap);
  b.rect = {30, 40, 7, 100};
  ASSERT_EQ(b.Layout(false)->lines.size(), 2u);
  // Text is compared by content, and the rect's position is not part of the key, so not even the
  // space is measured again.
  EXPECT_EQ(b.measures, 0);
  // ... a new text at the same address does not.
  first[3] = '\n';
  first[7] = '\n';
  // Offsets 3 and 7 were the two spaces; as line feeds they put each word on a line of its own.
  EXPECT_EQ(a.Layout(false)->lines.size(), 3u);
  EXPECT_GT(a.measures, afterFirst);
  // Nor do other flags or another first line.
  b.flags = 0;
  // Without wrapping, "three" does not fit behind "one two" and ends the layout there.
  EXPECT_EQ(b.Layout(false)->lines.size(), 1u);
  b.flags = kTBTextWrap;
  b.firstLine = 1;
  // The skipped first line is "one two", which leaves only "three" in the list.
  EXPECT_EQ(b.Layout(false)->lines.size(), 1u);
}

TEST(TBTextControlTest, MeasureTextWrapsWithoutHeightAndLeavesTheControlAsItWas) {
  RecordingControl control("aa bb cc dd", 0);
  control.rect = {0, 0, 5, 1};
  int32_t w = 0, h = 0;
  // The flags have no wrap and the rect is one line high, but both are overridden while measuring:
  // "aa bb" and "cc dd" make two lines of 5.
  EXPECT_EQ(control.MeasureText(w, h), 2);
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(control.flags, 0u);
  EXPECT_EQ(control.rect.h, 1);
  // MeasureText lays the text out once more after restoring flags and height, so the kept layout
  // is the single line of the real settings and not the two-line measurement.
  EXPECT_EQ(control.Layout(false)->lines.size(), 1u);
}

class TBTextDrawingTest : public ::testing::Test {
 protected:
  // The buffers are locals of the test bodies and already gone at this point, so the current
  // buffer is cleared before the resources are destroyed.
  void TearDown() override {
    TBBuffer::SetCurrent(nullptr);
    TBResource::DestroyAll();
  }
  // The bounding box of the pixels that are not 0.
  static TBRect Ink(const TBBuffer& buffer) {
    // The edges start inverted, so the first inked pixel sets all four; right still at -1
    // afterwards means that there was no ink. Only the low 16 bits of a pixel's colour are looked
    // at.
    int32_t left = buffer.Width(), top = buffer.Height(), right = -1, bottom = -1;
    for (int32_t y = 0; y < buffer.Height(); ++y) {
      for (int32_t x = 0; x < buffer.Width(); ++x) {
        if ((buffer.GetPixel(x, y) & 0xFFFF) == 0) continue;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
    }
    // Both extremes are inked pixels, hence the + 1 in width and height.
    return right < 0 ? TBRect{} : TBRect{left, top, right - left + 1, bottom - top + 1};
  }
  static bool HasColor(const TBBuffer& buffer, TBColor color) {
    for (int32_t y = 0; y < buffer.Height(); ++y) {
      for (int32_t x = 0; x < buffer.Width(); ++x) {
        if (buffer.GetPixel(x, y) == color) return true;
      }
    }
    return false;
  }
  // Right and Bottom lie one past the last pixel, so equal edges still count as inside.
  static bool Inside(const TBRect& inner, const TBRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
  }
};

TEST_F(TBTextDrawingTest, FontControlsMeasureAndDrawWithTheFontOrTheBuffersFont) {
  TBTrueTypeFont face("Garamond", 18);
  TBFont* font = TBFont::Add(face);
  ASSERT_NE(font, nullptr);
  TBBuffer buffer(200, 60, true, 8);
  buffer.Clear(0);
  buffer.SetColor(42);
  TBBuffer::SetCurrent(&buffer);

  TBFontTextControl control(font);
  EXPECT_EQ(control.TextWidth("Trout"), font->TextWidth("Trout"));
  EXPECT_EQ(control.TextHeight("Trout"), font->TextHeight("Trout"));
  control.text = "Trout";
  control.rect = {0, 0, 200, 60};
  control.flags = 0x27;
  control.Draw();
  const TBRect ink = Ink(buffer);
  EXPECT_FALSE(ink.Empty());
  EXPECT_TRUE(HasColor(buffer, 42));
  const int32_t w = font->TextWidth("Trout");
  // The text may reach two pixels past its measured width on either side. The top edge must hold
  // exactly, while the height of 60 is generous and leaves the lower edge loose.
  EXPECT_TRUE(Inside(ink, {(200 - w) / 2 - 2, (60 - font->TextHeight("Trout")) / 2, w + 4, 60}));

  // None stands for the current buffer's font; without one nothing is measured or drawn.
  TBFontTextControl bufferFont;
  EXPECT_EQ(bufferFont.TextWidth("Trout"), 0);
  buffer.SetFont(font);
  EXPECT_EQ(bufferFont.TextWidth("Trout"), font->TextWidth("Trout"));
  buffer.SetFont(nullptr);
  buffer.Clear(0);
  bufferFont.text = "Trout";
  bufferFont.rect = {0, 0, 200, 60};
  bufferFont.Draw();
  EXPECT_TRUE(Ink(buffer).Empty());
}

TEST_F(TBTextDrawingTest, WindowTextDrawsTheInterfaceFontInTheBuffersColour) {
  // 8-bit buffers take the palette index; 16-bit ones blend toward the colour by the glyph's
  // coverage, so their strongest ink is nearly the colour itself.
  struct Case {
    const char* name;
    int depth;
    TBColor color;
    bool (*ink)(TBColor pixel);
  };
  // On black, full red blends to 31 * coverage / 255, so a red of 28 or more needs a coverage of
  // at least 231. Green and blue must stay 0, which the 0x3FF mask checks.
  const Case cases[] = {
      {"8-bit palette index", 8, 42, [](TBColor p) { return p == 42; }},
      {"16-bit 5-5-5 colour", 16, TBColorFromRGB(248, 0, 0),
       [](TBColor p) { return (p & 0x3FF) == 0 && ((p >> 10) & 31) >= 28; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBBuffer buffer(120, 40, true, c.depth);
    buffer.Clear(0);
    buffer.SetColor(c.color);
    buffer.SetFlags(kTBTrackDirty);
    buffer.AddDirtyRect(0, 0, 0, 0, false);  // a dirty list to add to
    TBBuffer::SetCurrent(&buffer);
    TBWinTextControl control;
    control.DrawString("Hello", 10, 5);
    const TBRect measured{10, 5, control.TextWidth("Hello"), control.TextHeight("Hello")};
    ASSERT_NE(buffer.Dirty(), nullptr);
    // The area reported as dirty has to cover the measured text, not merely the pixels that were
    // inked.
    EXPECT_TRUE(Inside(measured, buffer.Dirty()->Bounds()));
    const TBRect ink = Ink(buffer);
    ASSERT_FALSE(ink.Empty());
    EXPECT_TRUE(Inside(ink, measured));
    bool found = false;
    for (int32_t y = ink.y; y < ink.Bottom(); ++y) {
      for (int32_t x = ink.x; x < ink.Right(); ++x) found = found || c.ink(buffer.GetPixel(x, y));
    }
    EXPECT_TRUE(found);
  }
}

TEST_F(TBTextDrawingTest, BuffersWithoutAFontDrawTheirTextInTheInterfaceFont) {
  TBTrueTypeFont face("Garamond", 18);
  TBFont* font = TBFont::Add(face);
  ASSERT_NE(font, nullptr);
  // Installed at start-up; the font layer puts its own hook in when its first font is made.
  TBSetTextHook(TBDrawBufferText);
  TBBuffer plain(120, 40, true, 8), withFont(120, 40, true, 8);
  withFont.SetFont(font);
  // Neither buffer is made current here: for the one without a font the hook sets the current
  // buffer itself and puts the previous one back.
  for (TBBuffer* buffer : {&plain, &withFont}) {
    buffer->Clear(0);
    buffer->SetColor(9);
    buffer->DrawText("Hello", 3, 3);
    EXPECT_TRUE(HasColor(*buffer, 9));
  }
  // Each in its own face.
  EXPECT_NE(Ink(plain), Ink(withFont));
}

}  // namespace
