// What the log book and the keep-or-release dialog draw with: the palette "livewell.pal", the
// fish pictures and the fish names, held while one of them is open.
#pragma once

#include <string>

#include "toolbox/core/tb_types.h"
#include "toolbox/graphics/tb_palette.h"

class TBBitmapTable;
class TBBuffer;
class TBFont;
class TBText;

class LiveWellArt {
 public:
  LiveWellArt();
  ~LiveWellArt();
  LiveWellArt(const LiveWellArt&) = delete;
  LiveWellArt& operator=(const LiveWellArt&) = delete;

  // The palette, or none when "livewell.pal" is missing (the buffer keeps the game's).
  const TBPalette* Palette() const { return palette_loaded_ ? &palette_ : nullptr; }
  // The picture centred in the rectangle; nothing for a missing table or picture.
  void DrawFish(TBBuffer& buffer, int picture, const TBRect& rect) const;

 private:
  TBPalette palette_;
  bool palette_loaded_ = false;
  TBBitmapTable* pictures_ = nullptr;
  TBText* names_ = nullptr;
};

// Text in the font and colour: left-aligned at (x, y), or centred across the rectangle.
void DrawTextAt(TBBuffer& buffer, TBFont* font, int color, const std::string& text, int x, int y);
void DrawTextCentred(TBBuffer& buffer, TBFont* font, int color, const std::string& text, const TBRect& rect);
