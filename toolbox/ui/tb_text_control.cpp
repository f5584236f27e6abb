#include "toolbox/ui/tb_text_control.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/graphics/tb_font.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/graphics/tb_system_palette.h"

namespace {

constexpr unsigned char kLineFeed = 10;

bool IsBlank(unsigned char c) { return c <= 32; }

// The layout kept for the next redraw, with everything it was made from.
struct KeptLayout {
  bool valid = false;
  std::string text;
  const std::type_info* type = nullptr;
  const void* source = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  uint32_t flags = 0;
  int32_t firstLine = 0;
  TBTextLayout result;
};

KeptLayout& Kept() {
  static KeptLayout kept;
  return kept;
}

// The line breaking. Widths and heights are summed in 64 bits: a long text in a wide rect
// must not wrap around.
class LineBreaker {
 public:
  LineBreaker(TBTextControl& control, TBTextLayout& out) : control_(control), out_(out) {}

  void Run() {
    const auto* text = reinterpret_cast<const unsigned char*>(control_.text);
    const int64_t w = control_.rect.w;
    h_ = control_.rect.h;
    const int64_t space = control_.TextWidth(" ");
    lineHeight0_ = control_.TextHeight(" ");
    lineH_ = lineHeight0_;
    skip_ = control_.firstLine;
    out_.lines.clear();
    records_.clear();

    size_t p = 0;
    while (text[p] != 0 && count_ < kTBTextMaxLines && !stopped_) {
      int32_t wordW = 0, wordH = 0;
      const int32_t n = control_.MeasureWord(control_.text + p, wordW, wordH);
      if (y_ + lineH_ > h_ || y_ + wordH > h_) {
        Stop();
        break;
      }
      // A word that does not fit goes to the next line, unless the line is still empty: a word
      // wider than the rect then stands alone on its line.
      if (x_ != 0 && x_ + wordW > w && EndLine(p) &&
          (!(control_.flags & kTBTextWrap) || y_ + lineH_ > h_ || y_ + wordH > h_)) {
        Stop();
        break;
      }
      lineH_ = std::max<int64_t>(lineH_, wordH);
      p += size_t(std::max(n, 0));
      x_ += wordW;
      widest_ = std::max(widest_, x_);
      for (; text[p] != 0 && IsBlank(text[p]) && y_ + lineH_ <= h_; ++p) {
        if (text[p] == kLineFeed) {
          if (EndLine(p + 1) && !(control_.flags & kTBTextWrap)) {
            Stop();
            break;
          }
        } else if (text[p] == ' ') {
          x_ += space;
        }
      }
    }

    const bool usedUp = text[p] == 0;
    const bool endsWithLineFeed = p > 0 && text[p - 1] == kLineFeed;
    if (stopped_ || !usedUp || !endsWithLineFeed) {
      // The line in progress: counted unless the layout was cut before it.
      if (usedUp && p > 0 && !endsWithLineFeed && count_ < kTBTextMaxLines) y_ += lineH_;
      records_.push_back({uint32_t(start_), int32_t(lineH_)});
      if (!stopped_ && count_ < kTBTextMaxLines) ++count_;
    }
    // A text ending in a line feed has no line after it: that line feed ended the last line.

    out_.lines.assign(records_.begin(), records_.begin() + count_);
    out_.next = size_t(count_) < records_.size() ? records_[size_t(count_)].start : uint32_t(p);
    out_.width = int32_t(std::min<int64_t>(widest_, INT32_MAX));
    out_.height = y_ == 0 ? int32_t(lineHeight0_) : int32_t(std::min<int64_t>(y_, INT32_MAX));
  }

 private:
  // A line break before next: the line from start_ is kept (true), or dropped while lines are
  // skipped.
  bool EndLine(size_t next) {
    const bool kept = skip_ == 0;
    if (kept) {
      records_.push_back({uint32_t(start_), int32_t(lineH_)});
      ++count_;
      y_ += lineH_;
    } else {
      --skip_;
    }
    x_ = 0;
    lineH_ = lineHeight0_;
    start_ = next;
    return kept;
  }
  // The line in progress does not fit: it is recorded at the end but not counted.
  void Stop() { stopped_ = true; }

  TBTextControl& control_;
  TBTextLayout& out_;
  std::vector<TBTextLine> records_;
  int64_t h_ = 0;
  int64_t lineHeight0_ = 0;
  int64_t lineH_ = 0;
  int64_t x_ = 0;
  int64_t y_ = 0;
  int64_t widest_ = 0;
  int32_t skip_ = 0;
  int32_t count_ = 0;
  size_t start_ = 0;
  bool stopped_ = false;
};

// The end of line i: the next line's start (or the end of the laid-out text) with the blanks
// before it left off.
std::string_view LineText(const char* text, const TBTextLayout& layout, size_t i) {
  const size_t start = layout.lines[i].start;
  size_t end = i + 1 < layout.lines.size() ? layout.lines[i + 1].start : layout.next;
  end = std::max(end, start);
  while (end > start && IsBlank(static_cast<unsigned char>(text[end - 1]))) --end;
  return {text + start, end - start};
}

}  // namespace

// ---- TBTextControl -------------------------------------------------------------------------

int32_t TBTextControl::MeasureWord(const char* word, int32_t& width, int32_t& height) {
  const auto* p = reinterpret_cast<const unsigned char*>(word);
  size_t n = 0;
  while (p[n] > 32) ++n;
  const std::string_view view(word, n);
  width = TextWidth(view);
  height = TextHeight(view);
  return int32_t(std::min<size_t>(n, INT32_MAX));
}

int32_t TBTextControl::TextWidth(std::string_view view) { return int32_t(std::min<size_t>(view.size(), INT32_MAX)); }

int32_t TBTextControl::TextHeight(std::string_view) { return 1; }

void TBTextControl::DrawString(std::string_view, int32_t, int32_t) {}

const TBTextLayout* TBTextControl::Layout(bool force) {
  if (!text) return nullptr;
  KeptLayout& kept = Kept();
  const std::type_info* type = &typeid(*this);
  const void* source = MeasureSource();
  if (!force && kept.valid && kept.type == type && kept.source == source && kept.width == rect.w &&
      kept.height == rect.h && kept.flags == flags && kept.firstLine == firstLine && kept.text == text) {
    return &kept.result;
  }
  kept.valid = false;
  LineBreaker(*this, kept.result).Run();
  kept.text = text;
  kept.type = type;
  kept.source = source;
  kept.width = rect.w;
  kept.height = rect.h;
  kept.flags = flags;
  kept.firstLine = firstLine;
  kept.valid = true;
  return &kept.result;
}

int32_t TBTextControl::MeasureText(int32_t& width, int32_t& height) {
  width = height = 0;
  const uint32_t savedFlags = flags;
  const int32_t savedHeight = rect.h;
  flags |= kTBTextWrap;
  rect.h = INT32_MAX;
  const TBTextLayout* layout = Layout(true);
  int32_t lines = 0;
  if (layout) {
    width = layout->width;
    height = layout->height;
    lines = int32_t(layout->lines.size());
  }
  flags = savedFlags;
  rect.h = savedHeight;
  // The kept layout belongs to the control as it is again.
  Layout(true);
  return lines;
}

void TBTextControl::Draw() {
  const TBTextLayout* layout = Layout(false);
  if (!layout) return;
  int64_t x0 = rect.x;
  int64_t y0 = rect.y;
  if (flags & (kTBTextCentreBlockH | kTBTextCentreLines)) x0 += (int64_t(rect.w) - layout->width) / 2;
  if (flags & kTBTextCentreBlockV) y0 += (int64_t(rect.h) - layout->height) / 2;
  // Drawing may lay another control out; the lines are ours until the loop ends.
  const TBTextLayout lines = *layout;
  for (size_t i = 0; i < lines.lines.size(); ++i) {
    const std::string_view line = LineText(text, lines, i);
    int64_t dx = 0;
    if (flags & (kTBTextAlignRight | kTBTextCentreLines)) {
      dx = int64_t(lines.width) - TextWidth(line);
      if (flags & kTBTextCentreLines) dx /= 2;
      else if (!(flags & kTBTextCentreBlockH)) dx += int64_t(rect.w) - lines.width;
    }
    if (!line.empty() && line.front() != '\n') DrawString(line, int32_t(x0 + dx), int32_t(y0));
    y0 += lines.lines[i].height;
  }
}

// ---- TBFontTextControl ---------------------------------------------------------------------

TBFont* TBFontTextControl::Font() const {
  if (font) return font;
  const TBBuffer* buffer = TBBuffer::Current();
  return buffer ? buffer->Font() : nullptr;
}

int32_t TBFontTextControl::TextWidth(std::string_view view) {
  const TBFont* f = Font();
  if (!f) return 0;
  const TBGlyphTable& glyphs = f->Glyphs().Glyphs();
  int64_t width = 0;
  for (unsigned char c : view) width += glyphs[c].advance;
  return int32_t(std::min<int64_t>(width, INT32_MAX));
}

int32_t TBFontTextControl::TextHeight(std::string_view view) {
  const TBFont* f = Font();
  if (!f) return 0;
  const TBGlyphTable& glyphs = f->Glyphs().Glyphs();
  int32_t height = 0;
  for (unsigned char c : view) height = std::max<int32_t>(height, glyphs[c].cellHeight);
  return height;
}

void TBFontTextControl::DrawString(std::string_view view, int32_t x, int32_t y) {
  TBFont* f = Font();
  TBBuffer* buffer = TBBuffer::Current();
  if (!f || !buffer || view.empty()) return;
  // Through the buffer, so that the text lands in its dirty list like any other drawing.
  const std::string line(view);
  TBFont* previous = buffer->SetFont(f);
  buffer->DrawText(line.c_str(), x, y);
  buffer->SetFont(previous);
}

// ---- TBWinTextControl ----------------------------------------------------------------------

namespace {

plat::UiFont UiFontOf(const std::optional<plat::UiFont>& font) { return font.value_or(plat::UiFont::kNormal); }

// The 5-5-5 colour of the buffer's drawing colour.
uint16_t Color555(const TBBuffer& buffer) {
  const TBColor color = buffer.Color();
  if (color & kTBColorRGB555) return uint16_t(color & 0x7FFF);
  const TBPalette& palette = buffer.Palette() ? *buffer.Palette() : TBGlobalPalette();
  return palette.Remap()[color & 255];
}

uint16_t Blend555(uint16_t under, uint16_t over, int alpha) {
  uint16_t out = 0;
  for (int shift = 0; shift <= 10; shift += 5) {
    const int a = (under >> shift) & 31;
    const int b = (over >> shift) & 31;
    out = uint16_t(out | (((a + (b - a) * alpha / 255) & 31) << shift));
  }
  return out;
}

// One glyph of the interface font into the buffer's image: 16-bit images are blended by the
// coverage, 8-bit ones take the colour where the glyph covers half a pixel or more.
void DrawGlyph(TBBuffer& buffer, const TBRect& clip, int64_t penX, int64_t top, const plat::GlyphCoverage& g,
               uint8_t index, uint16_t color) {
  if (!g.coverage) return;
  for (int row = 0; row < g.height; ++row) {
    const int64_t py = top + g.top + row;
    if (py < clip.y || py >= clip.Bottom()) continue;
    for (int col = 0; col < g.width; ++col) {
      const int64_t px = penX + g.left + col;
      if (px < clip.x || px >= clip.Right()) continue;
      const int alpha = g.coverage[size_t(row) * size_t(g.width) + size_t(col)];
      if (alpha == 0) continue;
      uint8_t* pixel = buffer.PixelAddress(int32_t(px), int32_t(py));
      if (buffer.BytesPerPixel() == 1) {
        if (alpha >= 128) *pixel = index;
      } else {
        uint16_t under = 0;
        std::memcpy(&under, pixel, 2);
        const uint16_t value = alpha >= 250 ? color : Blend555(under, color, alpha);
        std::memcpy(pixel, &value, 2);
      }
    }
  }
}

}  // namespace

const void* TBWinTextControl::MeasureSource() const {
  static const char kFaces[2] = {};
  return &kFaces[UiFontOf(font) == plat::UiFont::kBold ? 1 : 0];
}

int32_t TBWinTextControl::TextWidth(std::string_view view) { return plat::TextWidth(view, UiFontOf(font)); }

int32_t TBWinTextControl::TextHeight(std::string_view) { return plat::TextHeight(UiFontOf(font)); }

void TBWinTextControl::DrawString(std::string_view view, int32_t x, int32_t y) {
  TBBuffer* buffer = TBBuffer::Current();
  if (!buffer || view.empty()) return;
  const plat::UiFont face = UiFontOf(font);
  buffer->Lock(0);
  if (buffer->Bits() && (buffer->BytesPerPixel() == 1 || buffer->BytesPerPixel() == 2)) {
    const TBRect clip = TBIntersect(buffer->GetClipRect(), {0, 0, buffer->Width(), buffer->Height()});
    const uint8_t index = uint8_t(buffer->Color() & 255);
    const uint16_t color = buffer->BytesPerPixel() == 2 ? Color555(*buffer) : 0;
    int64_t pen = x;
    for (unsigned char c : view) {
      const plat::GlyphCoverage g = plat::UiGlyph(c, face);
      if (pen >= clip.Right()) break;
      DrawGlyph(*buffer, clip, pen, y, g, index, color);
      pen += g.advance;
    }
  }
  buffer->Unlock(0);
  if (buffer->TestFlags(kTBTrackDirty) && buffer->Dirty()) {
    buffer->AddDirtyRect(x, y, TextWidth(view), TextHeight(view), true);
  }
}

void TBDrawBufferText(TBBuffer& buffer, const char* text, int32_t x, int32_t y) {
  if (!text) return;
  if (const TBFont* font = buffer.Font()) {
    font->Draw(&buffer, text, x, y);
    return;
  }
  TBBuffer* previous = TBBuffer::SetCurrent(&buffer);
  TBWinTextControl().DrawString(text, x, y);
  TBBuffer::SetCurrent(previous);
}
