// A TrueType face at one size, rendered through FreeType into the one-bit glyphs of a bitmap
// font. It stands where a window-system font object would: the game asks for a face name, a
// height and a weight, and gets the nearest font installed on the machine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolbox/graphics/tb_font_file.h"

constexpr int32_t kTBFontWeightNormal = 400;
constexpr int32_t kTBFontWeightBold = 700;

// The font files that serve a face name at a size.
struct TBFontFiles {
  std::string primary;   // empty when no file of the face is installed
  std::string fallback;  // characters the primary file lacks come from here (may be empty)
  bool embolden = false; // bold asked for and the face has no bold file of its own
};

// "Garamond" is EB Garamond (its small optical size for cells below 24 pixels), the serif faces
// DejaVu Serif, the fixed-pitch faces DejaVu Sans Mono, and every other name, the sans serif
// faces above all, DejaVu Sans. Weights from 600 on are bold. The files are looked for in the
// directories in order.
TBFontFiles TBFindFontFiles(std::string_view faceName, int32_t weight, int32_t cellHeight,
                            const std::vector<std::string>& directories);
// The directories named in $PONDARA_FONT_DIRS (separated by ":"), then where Debian installs
// the free fonts.
std::vector<std::string> TBFontDirectories();

class TBTrueTypeFont {
 public:
  // height above 0 is the cell height (ascent + descent) in pixels, below 0 the character
  // height (em size); 0 is refused.
  TBTrueTypeFont(std::string_view faceName, int32_t height, int32_t weight = kTBFontWeightNormal);
  ~TBTrueTypeFont();
  TBTrueTypeFont(const TBTrueTypeFont&) = delete;
  TBTrueTypeFont& operator=(const TBTrueTypeFont&) = delete;

  // The name asked for, as the font's logical description holds it.
  const std::string& FaceName() const { return faceName_; }
  // A number no other face object of this run has, not even one made later at the same address.
  uint64_t Serial() const { return serial_; }
  // True when a scalable face was found, opened and sized.
  bool IsTrueType() const { return faces_ != nullptr; }

  // Renders character codes 0-255 (the game's 8-bit character set, Windows-1252) as one-bit
  // glyphs packed one after the other. The result is a status code: kTBOk, or kTBBadData when
  // the face is not usable, a glyph fails to render or does not fit its glyph entry, or the
  // glyph data outgrows the 16-bit offsets (256 KiB).
  int Rasterise(TBFontFileContents& contents) const;

 private:
  struct Faces;
  std::string faceName_;
  uint64_t serial_;
  std::unique_ptr<Faces> faces_;
};
