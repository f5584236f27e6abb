/*
 * Sets a line of text with FreeType in two passes. The first moves a pen along the characters by
 * kerning, advance and tracking, and keeps each rendered bitmap with its pen position. The second
 * sizes the mask and lays the bitmaps in. The mask is written only after every glyph has rendered,
 * so a failure leaves the caller's mask as it was.
 */
#include "tools/data/art_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "toolbox/graphics/tb_truetype.h"

namespace {

// Frees on every return path, the face before the library that owns it.
struct Library {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Library() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

// A copy is needed because the next FT_Load_Glyph overwrites the face's one glyph slot.
struct Glyph {
  int left = 0, top = 0;  // pen-relative placement of the bitmap
  int width = 0, rows = 0;
  std::vector<uint8_t> pixels;
  int pen = 0;  // pen position of the glyph, 26.6
};

}  // namespace

bool RenderTextMask(std::string_view face, int weight, int pixelSize, std::string_view text, int tracking, int margin,
                    TextMask& mask) {
  const TBFontFiles files = TBFindFontFiles(face, weight, pixelSize, TBFontDirectories());
  if (files.primary.empty()) return false;
  Library ft;
  if (FT_Init_FreeType(&ft.library) || FT_New_Face(ft.library, files.primary.c_str(), 0, &ft.face) ||
      FT_Set_Pixel_Sizes(ft.face, 0, FT_UInt(pixelSize))) {
    return false;
  }
  std::vector<Glyph> glyphs;
  FT_Pos pen = 0;
  FT_UInt previous = 0;
  for (const char ch : text) {
    const FT_UInt index = FT_Get_Char_Index(ft.face, FT_ULong(uint8_t(ch)));
    // Index 0 is the missing glyph, which takes no part in kerning.
    if (previous && index && FT_HAS_KERNING(ft.face)) {
      FT_Vector kern;
      if (!FT_Get_Kerning(ft.face, previous, index, FT_KERNING_DEFAULT, &kern)) pen += kern.x;
    }
    if (FT_Load_Glyph(ft.face, index, FT_LOAD_DEFAULT) || FT_Render_Glyph(ft.face->glyph, FT_RENDER_MODE_NORMAL)) {
      return false;
    }
    const FT_GlyphSlot slot = ft.face->glyph;
    Glyph g;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(slot->bitmap.width);
    g.rows = int(slot->bitmap.rows);
    g.pen = int(pen);
    for (int y = 0; y < g.rows; ++y) {
      const uint8_t* row = slot->bitmap.buffer + ptrdiff_t(y) * slot->bitmap.pitch;
      g.pixels.insert(g.pixels.end(), row, row + g.width);
    }
    glyphs.push_back(std::move(g));
    // Pen units are 1/64 pixel, so a tracking of 3 adds 192.
    pen += slot->advance.x + FT_Pos(tracking) * 64;
    previous = index;
  }
  const int ascent = int(ft.face->size->metrics.ascender >> 6);
  const int descent = int(-ft.face->size->metrics.descender >> 6);
  // Measured to the last ink, so the tracking after the final letter does not widen the mask.
  int right = 0;
  for (const Glyph& g : glyphs) right = std::max(right, (g.pen >> 6) + g.left + g.width);
  mask.width = right + 2 * margin;
  mask.height = ascent + descent + 2 * margin;
  mask.baseline = margin + ascent;
  mask.cover.assign(size_t(mask.width) * mask.height, 0.f);
  for (const Glyph& g : glyphs) {
    const int ox = margin + (g.pen >> 6) + g.left, oy = mask.baseline - g.top;
    for (int y = 0; y < g.rows; ++y)
      for (int x = 0; x < g.width; ++x) {
        const int mx = ox + x, my = oy + y;
        if (mx < 0 || my < 0 || mx >= mask.width || my >= mask.height) continue;
        float& c = mask.cover[size_t(my) * mask.width + mx];
        // Where kerned letters overlap, the stronger cover wins and the sum cannot pass 1.
        c = std::max(c, float(g.pixels[size_t(y) * g.width + x]) / 255.f);
      }
  }
  return true;
}
