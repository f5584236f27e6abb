/*
 * Draws rectangles, bevels and text straight into a Canvas's pixel array. Text goes through a
 * UiFace, which renders each 8-bit character once with FreeType and keeps its coverage; DrawText
 * then blends that coverage at a moving pen. The measuring functions add up the same cached
 * advances, so widths agree with what is drawn. The menu text functions strip the "&" markers
 * first and then use the plain text functions. Pixel writes are limited by Clip, which combines
 * the canvas's clip with its bounds.
 */
#include "platform/canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <vector>

namespace plat {
namespace {

constexpr int kPixelSize = 12;

// The upper half of the 8-bit character set as Unicode (cp1252; 0x80..0x9F differ from Latin-1).
constexpr std::array<uint16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

uint32_t ToUnicode(uint8_t c) { return (c >= 0x80 && c < 0xA0) ? kCp1252High[c - 0x80] : c; }

struct Glyph {
  bool loaded = false;
  int left = 0;
  int top = 0;  // from the line's top
  int width = 0;
  int height = 0;
  int advance = 0;
  std::vector<uint8_t> coverage;
};

// One font face with a cache of its 256 characters. If no candidate file opens, it still works:
// glyphs are blank, advance 6 pixels, and lines are 15 high.
class UiFace {
 public:
  explicit UiFace(const char* const* candidates) {
    if (FT_Init_FreeType(&library_) != 0) return;
    // The list ends with a null pointer, and the first file that opens wins.
    for (const char* const* path = candidates; *path; ++path) {
      if (FT_New_Face(library_, *path, 0, &face_) == 0) break;
      face_ = nullptr;
    }
    if (face_) {
      FT_Set_Pixel_Sizes(face_, 0, kPixelSize);
      // FreeType gives metrics in 1/64 pixel, hence the shift by 6. The descender is negative
      // below the baseline, so subtracting it adds to the height.
      ascent_ = int(face_->size->metrics.ascender >> 6);
      height_ = int((face_->size->metrics.ascender - face_->size->metrics.descender) >> 6);
    }
  }
  ~UiFace() {
    // The face belongs to the library and has to go first.
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }
  UiFace(const UiFace&) = delete;
  UiFace& operator=(const UiFace&) = delete;

  const Glyph& Get(uint8_t c) {
    Glyph& g = glyphs_[c];
    if (g.loaded) return g;
    // Set before loading, so a character that fails is not tried again and keeps the blank
    // defaults.
    g.loaded = true;
    g.advance = kPixelSize / 2;
    if (!face_ || FT_Load_Char(face_, ToUnicode(c), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return g;
    const FT_GlyphSlot slot = face_->glyph;
    g.left = slot->bitmap_left;
    // Turns FreeType's height above the baseline into a distance from the line's top: with an
    // ascent of 12 and a bitmap_top of 9, the glyph starts 3 rows down.
    g.top = ascent_ - slot->bitmap_top;
    g.width = int(slot->bitmap.width);
    g.height = int(slot->bitmap.rows);
    // Adding 32 rounds to the nearest pixel: 480 (7.5 pixels) gives 8, 470 gives 7.
    g.advance = int((slot->advance.x + 32) >> 6);
    g.coverage.resize(size_t(g.width) * g.height);
    for (int row = 0; row < g.height; ++row) {
      // Rows in the slot are pitch bytes apart, which can be more than the width. They are copied
      // out because the slot is overwritten by the next character loaded.
      const uint8_t* src = slot->bitmap.buffer + row * slot->bitmap.pitch;
      std::copy_n(src, g.width, g.coverage.data() + size_t(row) * g.width);
    }
    return g;
  }
  int Height() const { return face_ ? height_ : kPixelSize + 3; }
  int Ascent() const { return ascent_; }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  int ascent_ = kPixelSize;
  int height_ = kPixelSize + 3;
  std::array<Glyph, 256> glyphs_;
};

UiFace& Face(UiFont font) {
  static const char* const kNormal[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", nullptr};
  static const char* const kBold[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", nullptr};
  // Both faces are opened at the first call, whichever is asked for, and live until the program
  // ends, so glyph references stay valid.
  static UiFace normal(kNormal);
  static UiFace bold(kBold);
  return font == UiFont::kBold ? bold : normal;
}

TBRect Clip(const Canvas& canvas) { return TBIntersect(canvas.clip, {0, 0, canvas.width, canvas.height}); }

uint32_t Blend(uint32_t under, uint32_t over, int alpha) {
  auto mix = [&](int shift) {
    const int a = int((under >> shift) & 0xFF);
    // Example for one channel: 0xC0 (192) under 0 at alpha 128 gives 192 - 96 = 96. Alpha 0 keeps
    // the lower colour and 255 gives the upper one.
    const int b = int((over >> shift) & 0xFF);
    return uint32_t((a + (b - a) * alpha / 255) & 0xFF) << shift;
  };
  return mix(16) | mix(8) | mix(0);
}

void DrawGlyph(Canvas& canvas, const TBRect& clip, int x, int y, const Glyph& g, uint32_t rgb) {
  for (int row = 0; row < g.height; ++row) {
    const int py = y + g.top + row;
    if (py < clip.y || py >= clip.Bottom()) continue;
    for (int col = 0; col < g.width; ++col) {
      const int px = x + g.left + col;
      if (px < clip.x || px >= clip.Right()) continue;
      const int alpha = g.coverage[size_t(row) * g.width + col];
      if (alpha == 0) continue;
      uint32_t& pixel = canvas.pixels[size_t(py) * canvas.width + px];
      // Nearly full coverage is written as the plain colour, which skips the blend.
      pixel = alpha >= 250 ? rgb : Blend(pixel, rgb, alpha);
    }
  }
}

}  // namespace

void FillRect(Canvas& canvas, const TBRect& rect, uint32_t rgb) {
  const TBRect r = TBIntersect(rect, Clip(canvas));
  for (int y = r.y; y < r.Bottom(); ++y) {
    std::fill_n(canvas.pixels + size_t(y) * canvas.width + r.x, r.w, rgb);
  }
}

void FrameRect(Canvas& canvas, const TBRect& rect, uint32_t rgb) {
  if (rect.Empty()) return;
  FillRect(canvas, {rect.x, rect.y, rect.w, 1}, rgb);
  FillRect(canvas, {rect.x, rect.Bottom() - 1, rect.w, 1}, rgb);
  FillRect(canvas, {rect.x, rect.y, 1, rect.h}, rgb);
  FillRect(canvas, {rect.Right() - 1, rect.y, 1, rect.h}, rgb);
}

// Draws one ring per step, each a pixel further in. A raised edge is light and dark outside, then
// face and shadow inside; a sunken one uses shadow and light for each ring. Bottom and right come
// last and so own the shared corners.
void DrawBevel(Canvas& canvas, const TBRect& rect, bool raised, int thickness) {
  TBRect r = rect;
  for (int i = 0; i < thickness && !r.Empty(); ++i) {
    const uint32_t top_left = raised ? (i == 0 ? ui_color::kLight : ui_color::kFace) : ui_color::kShadow;
    const uint32_t bottom_right = raised ? (i == 0 ? ui_color::kDark : ui_color::kShadow) : ui_color::kLight;
    FillRect(canvas, {r.x, r.y, r.w, 1}, top_left);
    FillRect(canvas, {r.x, r.y, 1, r.h}, top_left);
    FillRect(canvas, {r.x, r.Bottom() - 1, r.w, 1}, bottom_right);
    FillRect(canvas, {r.Right() - 1, r.y, 1, r.h}, bottom_right);
    r = {r.x + 1, r.y + 1, r.w - 2, r.h - 2};
  }
}

int DrawText(Canvas& canvas, int x, int y, std::string_view text, uint32_t rgb, UiFont font) {
  UiFace& face = Face(font);
  const TBRect clip = Clip(canvas);
  int pen = x;
  for (unsigned char c : text) {
    const Glyph& g = face.Get(c);
    DrawGlyph(canvas, clip, pen, y, g, rgb);
    pen += g.advance;
  }
  // Clipped characters still move the pen, so the result does not depend on what was visible.
  return pen - x;
}

int TextWidth(std::string_view text, UiFont font) {
  UiFace& face = Face(font);
  int width = 0;
  for (unsigned char c : text) width += face.Get(c).advance;
  return width;
}

int TextHeight(UiFont font) { return Face(font).Height(); }

GlyphCoverage UiGlyph(uint8_t character, UiFont font) {
  const Glyph& g = Face(font).Get(character);
  // The coverage pointer leads into the face's cache, so the caller must not free it; it is null
  // for a blank such as a space.
  return {g.left, g.top, g.width, g.height, g.advance, g.coverage.empty() ? nullptr : g.coverage.data()};
}

namespace {
// The visible part of a menu text: up to a tab, with "&" markers removed.
std::string VisibleMenuText(std::string_view text, int* underline_index) {
  std::string out;
  if (underline_index) *underline_index = -1;
  for (size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
    // "Save &As" gives "Save As" with index 5, and "A&&B" gives "A&B" with none. An "&" at the
    // very end is kept as text, and only the first marker sets the index.
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != '&' && underline_index && *underline_index < 0) *underline_index = int(out.size());
    }
    out += text[i];
  }
  return out;
}
}  // namespace

int DrawMnemonicText(Canvas& canvas, int x, int y, std::string_view text, uint32_t rgb, UiFont font) {
  int underline = -1;
  const std::string visible = VisibleMenuText(text, &underline);
  const int width = DrawText(canvas, x, y, visible, rgb, font);
  if (underline >= 0) {
    // The underline starts where the text before the marked character ends and sits one row below
    // the baseline.
    const int ux = x + TextWidth(std::string_view(visible).substr(0, size_t(underline)), font);
    const int uw = TextWidth(std::string_view(visible).substr(size_t(underline), 1), font);
    FillRect(canvas, {ux, y + Face(font).Ascent() + 1, uw, 1}, rgb);
  }
  return width;
}

int MnemonicTextWidth(std::string_view text, UiFont font) { return TextWidth(VisibleMenuText(text, nullptr), font); }

// Follows the same marker rules as VisibleMenuText, so the key matches the underlined character:
// "R&&D &Open" gives 'o'.
uint8_t MnemonicOf(std::string_view text) {
  for (size_t i = 0; i + 1 < text.size() && text[i] != '\t'; ++i) {
    if (text[i] == '&') {
      if (text[i + 1] == '&') {
        ++i;
        continue;
      }
      return uint8_t(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
  }
  return 0;
}

}  // namespace plat
