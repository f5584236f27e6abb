// Drawing on 0x00RRGGBB pixels: what the window system needs for frames, menus, message boxes
// and edit controls. Text uses the interface font (a TrueType face rendered through FreeType).
#pragma once

#include <cstdint>
#include <string_view>

#include "toolbox/core/tb_types.h"

namespace plat {

struct Canvas {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  TBRect clip;  // drawing stays inside it and inside the canvas
};

// The interface colours.
namespace ui_color {
constexpr uint32_t kFace = 0xC0C0C0;
constexpr uint32_t kLight = 0xFFFFFF;
constexpr uint32_t kShadow = 0x808080;
constexpr uint32_t kDark = 0x000000;
constexpr uint32_t kText = 0x000000;
constexpr uint32_t kGrayText = 0x808080;
constexpr uint32_t kHighlight = 0x000080;
constexpr uint32_t kHighlightText = 0xFFFFFF;
constexpr uint32_t kActiveCaption = 0x000080;
constexpr uint32_t kInactiveCaption = 0x808080;
constexpr uint32_t kCaptionText = 0xFFFFFF;
constexpr uint32_t kWindow = 0xFFFFFF;
}  // namespace ui_color

enum class UiFont { kNormal, kBold };

void FillRect(Canvas& canvas, const TBRect& rect, uint32_t rgb);
void FrameRect(Canvas& canvas, const TBRect& rect, uint32_t rgb);
// A raised (or sunken) edge of the given thickness inside rect.
void DrawBevel(Canvas& canvas, const TBRect& rect, bool raised, int thickness = 1);
// Text with its top-left at x, y in 8-bit characters; "&" is drawn as is. Returns the advance.
int DrawText(Canvas& canvas, int x, int y, std::string_view text, uint32_t rgb, UiFont font = UiFont::kNormal);
// Menu text: "&x" underlines x, "&&" draws "&"; a tab and what follows are left out.
int DrawMnemonicText(Canvas& canvas, int x, int y, std::string_view text, uint32_t rgb, UiFont font = UiFont::kNormal);
int TextWidth(std::string_view text, UiFont font = UiFont::kNormal);
int MnemonicTextWidth(std::string_view text, UiFont font = UiFont::kNormal);
int TextHeight(UiFont font = UiFont::kNormal);
// One character of the interface font as coverage values (0 none to 255 full), width x height,
// rows top first, placed left and top of the pen at the line's top; for drawing it elsewhere.
struct GlyphCoverage {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int advance = 0;
  const uint8_t* coverage = nullptr;
};
GlyphCoverage UiGlyph(uint8_t character, UiFont font = UiFont::kNormal);
// The lower-cased mnemonic character of a menu text, or 0.
uint8_t MnemonicOf(std::string_view text);

}  // namespace plat
