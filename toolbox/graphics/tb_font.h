// TBFont: the Toolbox's bitmap font, 256 one-bit glyphs drawn in a buffer's colour over what is
// already there. Fonts come from TBF files (a "TBF:" chunk) or are built from a TrueType face
// and may then be saved as one. A font is a shared resource: loading the same file again, or
// adding the same face object again, hands out the font already there.
#pragma once

#include <cstdint>
#include <string>

#include "toolbox/graphics/tb_font_glyphs.h"
#include "toolbox/resources/tb_resource.h"

class TBBuffer;
class TBTrueTypeFont;
struct TBFontFileContents;

class TBFont : public TBResource {
 public:
  static constexpr int kKind = kTBKindFont;

  // The loaded font of that file with its reference count raised, or the file read. None when
  // it cannot be; the Toolbox status then says why: 1 the file did not open, 2 no "TBF:"
  // chunk, a version above 1001 or data that is cut short or points outside itself, 8 no memory.
  static TBFont* Load(const std::string& name);
  // A font built from a TrueType face, registered as "<face name>.<face serial in hex>" so the
  // same face object is built once, and a face made later where a destroyed one stood is not
  // taken for it. None (status 2) when the face cannot be rendered.
  static TBFont* Add(const TBTrueTypeFont& face);
  // Writes the font as a TBF file.
  bool Save(const std::string& name) const;

  const std::string& FaceName() const { return faceName_; }
  const TBFontGlyphs& Glyphs() const { return glyphs_; }

  int32_t TextWidth(const char* text) const { return glyphs_.TextWidth(text); }
  int32_t TextHeight(const char* text) const { return glyphs_.TextHeight(text); }
  int32_t MaxAdvance() const { return glyphs_.MaxAdvance(); }
  int32_t MaxHeight() const { return glyphs_.MaxHeight(); }

  // Draws a zero-terminated string with its top line at y, the pen starting at x, in the
  // buffer's drawing colour within its clip (none: the current buffer). The draw flags do not
  // apply and nothing is added to the dirty list.
  void Draw(TBBuffer* buffer, const char* text, int32_t x, int32_t y) const;

 private:
  TBFont() : TBResource(kKind) {}
  static TBFont* Create(TBFontFileContents&& contents, const std::string& name);
  // Buffers refer to fonts without owning them: the last release takes the font off them.
  ~TBFont() override;

  std::string faceName_;
  TBFontGlyphs glyphs_;
};
