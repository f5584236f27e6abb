// Text controls: a zero-terminated string laid out in a rectangle. The text is broken into lines
// at spaces and line feeds to fit the width, cut where the height is used up, aligned, and drawn
// line by line. Measuring and drawing are virtual, so one layout serves the Toolbox's bitmap
// fonts (TBFontTextControl) and the window system's interface font (TBWinTextControl).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "toolbox/core/tb_types.h"

class TBBuffer;
class TBFont;

// Layout flags.
enum TBTextFlags : uint32_t {
  kTBTextWrap = 0x01,          // more than one line; without it the layout ends with the first line
  kTBTextCentreBlockH = 0x02,  // the block of lines is centred horizontally in the rect
  kTBTextCentreBlockV = 0x04,  // the block of lines is centred vertically in the rect
  kTBTextAlignRight = 0x10,    // each line ends at the right edge (of the block when it is centred)
  kTBTextCentreLines = 0x20,   // each line is centred in the block, and the block as with CentreBlockH
};

// Layouts stop after this many lines.
constexpr int kTBTextMaxLines = 500;

struct TBTextLine {
  uint32_t start = 0;  // offset of the line's first character in the text
  int32_t height = 0;  // the height the line takes in the block
};

// The result of a layout. lines holds the lines counted, in order; a line that did not fit the
// height is not among them.
struct TBTextLayout {
  int32_t width = 0;   // the widest line
  int32_t height = 0;  // all lines together
  std::vector<TBTextLine> lines;
  uint32_t next = 0;  // where the text after the last line starts (its end when all of it fitted)
};

class TBTextControl {
 public:
  explicit TBTextControl(const char* initialText = nullptr, uint32_t initialFlags = 0)
      : text(initialText), flags(initialFlags) {}
  TBTextControl(const TBTextControl&) = default;
  TBTextControl& operator=(const TBTextControl&) = default;
  virtual ~TBTextControl() = default;

  // The number of characters before the first one with a code of 32 or less, and the size of
  // that word.
  virtual int32_t MeasureWord(const char* text, int32_t& width, int32_t& height);
  // Base measures count character cells: width the number of characters, height 1.
  virtual int32_t TextWidth(std::string_view text);
  virtual int32_t TextHeight(std::string_view text);
  // Lays the text out and draws it line by line.
  virtual void Draw();
  // Draws one line with its top-left at x, y; the base draws nothing.
  virtual void DrawString(std::string_view text, int32_t x, int32_t y);

  // The layout of the text, none without text. The result is shared by all controls and kept:
  // unless forced, a control whose text, font, size, flags and first line match the kept
  // layout's gets it back without measuring again.
  const TBTextLayout* Layout(bool force);
  // The size the text needs when wrapped at the control's width with no limit of height; the
  // number of lines.
  int32_t MeasureText(int32_t& width, int32_t& height);

  TBRect rect;
  const char* text = nullptr;  // not owned, never written
  uint32_t flags = 0;
  int32_t firstLine = 0;  // lines laid out but not kept, for scrolling

 protected:
  // What, besides the text and the rect, the measures depend on (the font in use); part of the
  // key of the kept layout.
  virtual const void* MeasureSource() const { return nullptr; }
};

// Text in a Toolbox bitmap font, drawn into the current buffer. A font of none stands for the
// current buffer's font.
class TBFontTextControl : public TBTextControl {
 public:
  explicit TBFontTextControl(TBFont* textFont = nullptr) : TBTextControl(nullptr, 7), font(textFont) {}

  int32_t TextWidth(std::string_view text) override;
  int32_t TextHeight(std::string_view text) override;
  void DrawString(std::string_view text, int32_t x, int32_t y) override;

  TBFont* font = nullptr;  // not owned

 protected:
  const void* MeasureSource() const override { return Font(); }

 private:
  TBFont* Font() const;
};

// Text in the window system's interface font, drawn into the current buffer (8 or 16 bits) in
// the buffer's colour. A font of none stands for the normal interface font.
class TBWinTextControl : public TBTextControl {
 public:
  explicit TBWinTextControl(std::optional<plat::UiFont> textFont = std::nullopt)
      : TBTextControl(nullptr, 7), font(textFont) {}

  int32_t TextWidth(std::string_view text) override;
  int32_t TextHeight(std::string_view text) override;
  void DrawString(std::string_view text, int32_t x, int32_t y) override;

  std::optional<plat::UiFont> font;

 protected:
  const void* MeasureSource() const override;
};

// The buffer text hook (TBSetTextHook), installed at start-up: a buffer's text in its own font,
// or in the interface font when it has none.
void TBDrawBufferText(TBBuffer& buffer, const char* text, int32_t x, int32_t y);
