/*
 * Loads the palette, fish pictures and names for the fish windows, releases the tables again, and
 * draws pictures and text into rectangles. Missing pictures and fonts are skipped while drawing.
 */
#include "records/live_well_art.h"

#include "records/live_well_layout.h"
#include "records/log_book_list.h"
#include "toolbox/graphics/tb_bitmap_table.h"
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/graphics/tb_font.h"
#include "toolbox/resources/tb_text.h"

LiveWellArt::LiveWellArt() {
  palette_loaded_ = palette_.Load("livewell.pal");
  pictures_ = TBBitmapTable::Open(live_well_layout::kFishPictures, 0);
  names_ = TBText::Load(kFishNames, kFishNamesFile);
}

LiveWellArt::~LiveWellArt() {
  if (pictures_) pictures_->Release();
  if (names_) names_->Release();
}

void LiveWellArt::DrawFish(TBBuffer& buffer, int picture, const TBRect& rect) const {
  if (!pictures_ || picture < 0 || picture >= pictures_->GetCount()) return;
  const TBBitmap* bitmap = pictures_->GetBitmap(picture);
  // Half the spare room goes on each side: a picture 120 wide in a rectangle of 200 starts 40
  // pixels in.
  if (bitmap) buffer.Draw(bitmap, rect.x + (rect.w - bitmap->width) / 2, rect.y + (rect.h - bitmap->height) / 2, 0);
}

void DrawTextAt(TBBuffer& buffer, TBFont* font, int color, const std::string& text, int x, int y) {
  if (!font || text.empty()) return;
  // The buffer's own font and colour are kept and put back afterwards, so later drawing is
  // unaffected.
  TBFont* const saved = buffer.SetFont(font);
  const TBColor ink = buffer.SetColor(TBColor(color));
  buffer.DrawText(text.c_str(), x, y);
  buffer.SetColor(ink);
  buffer.SetFont(saved);
}

void DrawTextCentred(TBBuffer& buffer, TBFont* font, int color, const std::string& text, const TBRect& rect) {
  // Tested here as well as in DrawTextAt, because the font is measured before that call.
  if (!font) return;
  DrawTextAt(buffer, font, color, text, rect.x + (rect.w - font->TextWidth(text.c_str())) / 2,
             rect.y + (rect.h - font->MaxHeight()) / 2);
}
