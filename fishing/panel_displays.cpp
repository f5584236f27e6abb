/*
 * Paints the fishing panel's instruments into the interface's buffers, from one shared display
 * state, the current tackle and the game clock. Except for the view's frame, a draw function opens
 * a DrawingIn guard, gives up if it has no buffer, then paints over a bezel or background picture.
 * The strain bar takes three steps: the gauges give a target length, easing moves the shown length
 * toward it, and the runs place that length in the bar.
 */
#include "fishing/panel_displays.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fishing/fight_state.h"
#include "fishing/panel_layout.h"
#include "fishing/tackle_catalogue.h"
#include "toolbox/graphics/tb_anim.h"
#include "toolbox/graphics/tb_bitmap_table.h"
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/graphics/tb_font.h"
#include "toolbox/ui/tb_button.h"
#include "toolbox/ui/tb_interface.h"
#include "world/clock_window.h"
#include "world/game_clock.h"

namespace cp = control_panel;

namespace {

// Interface colours (palette plan): greys from 35, golds from 59, reds from 65, greens from 69.
constexpr int kBlack = 35, kDarkGrey = 39, kWhite = 50, kGoldDark = 60, kGold = 62, kGoldLight = 64;
constexpr int kRed = 67, kGreen = 71, kInk = 77;
constexpr int kRodInk = kWhite;  // the rod's names at rest; kGoldLight while the button is held
// The bar area leaves this much of the strain bars' width to their end labels.
constexpr int kBarLabels = 25;

struct LurePictures {
  TBBitmapTable* small[2] = {nullptr, nullptr};  // lures, flies
  TBBitmapTable* dark[2] = {nullptr, nullptr};
  TBBitmapTable* background[2] = {nullptr, nullptr};
};
LurePictures& Pictures() {
  static LurePictures pictures;
  return pictures;
}

// The button's own picture: its bezel.
void DrawBezel(TBHotspot* hotspot) {
  // The cast is unchecked, so draw functions that call this may be installed on TBIButton hotspots
  // only.
  auto* button = static_cast<TBIButton*>(hotspot);
  TBAnim* anim = button->interface ? button->interface->Animation() : nullptr;
  if (anim) anim->DrawAnimFrame(button->first_frame, button->rect.x + button->dx, button->rect.y + button->dy, 0);
}

// Runs from green through gold to red as the load grows.
int LoadColour(int part, int whole) {
  // Multiplying by three avoids rounded thirds: with a whole of 71, up to 23 is green, 24 to 47
  // gold, and 48 on red.
  if (whole <= 0 || part * 3 < whole) return kGreen;
  return part * 3 < whole * 2 ? kGold : kRed;
}

// The button's buffer current and clipped to the button, none while the button is hidden;
// undone when it goes.
class DrawingIn {
 public:
  explicit DrawingIn(TBHotspot* hotspot) : buffer_((hotspot->flags & kTBHotspotHidden) ? nullptr : hotspot->buffer) {
    if (!buffer_) return;
    saved_ = TBBuffer::SetCurrent(buffer_);
    clip_ = buffer_->GetClipRect();
    const TBRect& r = hotspot->rect;
    buffer_->SetClipRect(r.x, r.y, r.w, r.h);
  }
  // Runs on every way out of a draw function, early returns included, so neither the clip nor the
  // current buffer stays changed.
  ~DrawingIn() {
    if (!buffer_) return;
    buffer_->SetClipRect(clip_.x, clip_.y, clip_.w, clip_.h);
    TBBuffer::SetCurrent(saved_);
  }
  TBBuffer* buffer() const { return buffer_; }

 private:
  TBBuffer* buffer_;
  TBBuffer* saved_ = nullptr;
  TBRect clip_;
};

// The black copy goes down first, one pixel right and below, so the coloured text lies on its
// shadow. Without a font nothing is drawn.
void Text(TBBuffer& buffer, TBFont* font, const char* text, int x, int y, int colour) {
  if (!font) return;
  buffer.SetFont(font);
  buffer.SetColor(TBColor(kBlack));
  buffer.DrawText(text, x + 1, y + 1);
  buffer.SetColor(TBColor(colour));
  buffer.DrawText(text, x, y);
  buffer.SetFont(nullptr);
}

bool FlyOn() { return tackle::IsFlyCategory(CurrentLure().category); }

}  // namespace

PanelDisplayState& ThePanelDisplays() {
  static PanelDisplayState state;
  return state;
}

// Fill is cleared only if it was not among the flags SetFlags handed back, so a caller already
// filling stays in that mode. Empty boxes are dropped, which lets the strain bar pass its second
// run unchecked.
void FillBox(TBBuffer& buffer, const TBRect& r, int color) {
  if (r.w <= 0 || r.h <= 0) return;
  const uint32_t before = buffer.SetFlags(kTBFill);
  buffer.SetColor(TBColor(color));
  buffer.DrawRect(r);
  if (!(before & kTBFill)) buffer.ClearFlags(kTBFill);
}

// Each gauge is clamped on its own, so neither can take more than half the bar. At width 96 the
// span is 71, and gauges of 1000 and 0 give 71 * 1000 / 2000 = 35.
int StrainBarTarget(int width, int rodGauge, int lineGauge) {
  const int span = std::max(width - kBarLabels, 0);
  const int load = std::clamp(rodGauge, 0, kGaugeMax) + std::clamp(lineGauge, 0, kGaugeMax);
  return span * load / (2 * kGaugeMax);
}

// From 0 toward 50 the step is 10. From 29 toward 33 the gap of 4 divides to 0, so one pixel is
// taken in the target's direction instead.
int EaseStrainBar(int shown, int target, bool atOnce) {
  if (atOnce) return target;
  const int step = (target - shown) / 5;
  // The last few pixels close one at a time, so the bar settles exactly.
  if (step == 0) return shown + (target > shown) - (target < shown);
  return shown + step;
}

// Run ends are exclusive. With the rod in the middle an odd pixel goes to the right run: 31 of 70
// gives [0, 15) and [54, 70). The span must not be negative, as std::clamp needs ordered bounds.
BarRuns StrainBarRuns(int length, int span, int rodHeight) {
  length = std::clamp(length, 0, span);
  if (rodHeight > 0) return {0, length, 0, 0};
  if (rodHeight < 0) return {span - length, span, 0, 0};
  const int left = length / 2, right = length - left;
  return {0, left, span - right, span};
}

void DrawStrainBars(TBHotspot* hotspot) {
  DrawingIn in(hotspot);
  if (!in.buffer()) return;
  DrawBezel(hotspot);
  const TBRect& r = hotspot->rect;
  // The span must be reckoned as in StrainBarTarget, or a full load would not fill the bar. One
  // gauge at its maximum, the other at 0, reaches the mark at half the span.
  const int span = r.w - kBarLabels, x0 = r.x + 12, y0 = r.y + 5, h = r.h - 10;
  const PanelDisplayState& s = ThePanelDisplays();
  const BarRuns runs = StrainBarRuns(s.strainShown, span, s.rodHeight);
  const int colour = LoadColour(s.strainShown, span);
  FillBox(*in.buffer(), {x0 + runs.from1, y0, runs.to1 - runs.from1, h}, colour);
  FillBox(*in.buffer(), {x0 + runs.from2, y0, runs.to2 - runs.from2, h}, colour);
  // The breaking point's mark.
  FillBox(*in.buffer(), {x0 + span / 2, y0 - 1, 1, h + 2}, kDarkGrey);
}

void DrawFightLineMeter(TBHotspot* hotspot) {
  DrawingIn in(hotspot);
  if (!in.buffer()) return;
  DrawBezel(hotspot);
  const TBRect& r = hotspot->rect;
  const int span = r.w - 8;
  // Clamping keeps the fill inside its span. The layout's 170-pixel meter has a span of 162, with
  // quarter marks at 40, 81 and 121.
  const int out = std::clamp(ThePanelDisplays().lineOut, 0, kLineOutMax);
  const int length = span * out / kLineOutMax;
  FillBox(*in.buffer(), {r.x + 4, r.y + 4, length, r.h - 8}, LoadColour(out, kLineOutMax));
  // Quarter marks of the spool.
  for (int q = 1; q < 4; ++q) FillBox(*in.buffer(), {r.x + 4 + span * q / 4, r.y + 3, 1, r.h - 6}, kGoldDark);
}

void DrawRodDial(TBHotspot* hotspot) {
  DrawingIn in(hotspot);
  if (!in.buffer()) return;
  DrawBezel(hotspot);
  const TBRect& r = hotspot->rect;
  const PanelDisplayState& s = ThePanelDisplays();
  // The rod from the butt at the bottom, raised with its height and leaning to its side.
  const float angle = float(std::clamp(s.rodHeight, -1, 1)) * 0.6f + float(std::clamp(s.rodSide, -1, 1)) * 0.35f;
  const int bx = r.x + r.w / 2, by = r.y + r.h - 8;
  const int length = r.h / 2 + 4 + s.rodHeight * 3;
  // The angle is in radians from upright and y grows downward, hence sine across and cosine
  // subtracted. In a 43-pixel button, a high rod with no side lean has length 28 and its tip 16
  // right and 23 up.
  const TBPoint tip{bx + int(std::lround(std::sin(angle) * length)), by - int(std::lround(std::cos(angle) * length))};
  in.buffer()->SetColor(TBColor(kGoldLight));
  in.buffer()->DrawLine({{bx, by}, tip});
  in.buffer()->DrawLine({{bx + 1, by}, {tip.x + 1, tip.y}});
  FillBox(*in.buffer(), {tip.x - 1, tip.y - 1, 3, 3}, kRed);
}

void DrawRodNames(TBHotspot* hotspot) {
  DrawingIn in(hotspot);
  if (!in.buffer()) return;
  DrawBezel(hotspot);
  const PanelDisplayState& s = ThePanelDisplays();
  const RodCatalogue& rods = CurrentRodCatalogue();
  const RodSelection& rod = CurrentRod();
  const TBRect& r = hotspot->rect;
  const int colour = s.rodPressed ? kGoldLight : kRodInk;
  const int line = s.font ? s.font->MaxHeight() : 12;
  // An index past the end of its list gives an empty name. The pointer returned belongs to the
  // catalogue's own string.
  const auto name = [](const std::vector<std::string>& names, uint32_t i) {
    return i < names.size() ? names[i].c_str() : "";
  };
  Text(*in.buffer(), s.font, name(rods.action_names, rod.action), r.x + 4, r.y + 1, colour);
  Text(*in.buffer(), s.font, name(rods.line_names, rod.line), r.x + 4, r.y + 1 + line, colour);
}

void DrawLurePicture(TBHotspot* hotspot) {
  DrawingIn in(hotspot);
  if (!in.buffer()) return;
  const TBRect& r = hotspot->rect;
  LurePictures& p = Pictures();
  const int kind = FlyOn() ? 1 : 0;
  if (TBBitmapTable* back = p.background[kind]; back && back->GetCount() > 0) {
    if (const TBBitmap* b = back->GetBitmap(0)) in.buffer()->Draw(b, r.x, r.y, 0);
  }
  const LureSelection& lure = CurrentLure();
  TBBitmapTable* table = ThePanelDisplays().lurePressed ? p.dark[kind] : p.small[kind];
  // A fly's picture number is the index itself. A lure adds its pattern and takes off one, so
  // picture 5 with pattern 2 is index 6. An index outside the table leaves just the background.
  const int index = kind ? int(lure.picture_number) : int(lure.picture_number + lure.pattern) - 1;
  if (!table || index < 0 || index >= table->GetCount()) return;
  if (const TBBitmap* picture = table->GetBitmap(index)) {
    in.buffer()->Draw(picture, r.x + (r.w - picture->width) / 2, r.y + (r.h - picture->height) / 2, 0);
  }
}

void DrawClockFace(TBHotspot* hotspot) {
  DrawingIn in(hotspot);
  if (!in.buffer()) return;
  DrawBezel(hotspot);
  int hour = 0, minute = 0;
  GameClockTimeOfDay(hour, minute);
  const std::string text = ClockText(hour, minute);
  const PanelDisplayState& s = ThePanelDisplays();
  const TBRect& r = hotspot->rect;
  const int width = s.font ? s.font->TextWidth(text.c_str()) : 0;
  Text(*in.buffer(), s.font, text.c_str(), r.x + (r.w - width) / 2, r.y + 2, kGold);
}

// Works without DrawingIn, so no clip is set and the hidden flag is not looked at. The three lines
// step inward along the top, left and right; the bottom edge gets none.
void DrawViewFrame(TBHotspot* hotspot) {
  TBBuffer* buffer = hotspot->buffer;
  if (!buffer) return;
  TBBuffer* saved = TBBuffer::SetCurrent(buffer);
  const TBRect r = hotspot->rect;
  // A dark line, then gold, around the edge of the view: the panel's trim carried up.
  for (const auto& [inset, colour] : {std::pair{0, kInk}, std::pair{1, kGoldDark}, std::pair{2, kBlack}}) {
    FillBox(*buffer, {r.x + inset, r.y + inset, r.w - 2 * inset, 1}, colour);
    FillBox(*buffer, {r.x + inset, r.y + inset, 1, r.h - inset}, colour);
    FillBox(*buffer, {r.x + r.w - 1 - inset, r.y + inset, 1, r.h - inset}, colour);
  }
  buffer->AddDirtyRect(r.x, r.y, r.w, r.h, true);
  TBBuffer::SetCurrent(saved);
}

// Releasing first lets this run again after a tackle change without losing hold of the tables
// already open.
void LoadLurePictures() {
  ReleaseLurePictures();
  LurePictures& p = Pictures();
  p.small[0] = TBBitmapTable::Open("smlure.tbb", TBBitmapTable::kLoadOneByOne);
  p.small[1] = TBBitmapTable::Open("smfly.tbb", TBBitmapTable::kLoadOneByOne);
  p.dark[0] = TBBitmapTable::Open("dklure.tbb", TBBitmapTable::kLoadOneByOne);
  p.dark[1] = TBBitmapTable::Open("dkfly.tbb", TBBitmapTable::kLoadOneByOne);
  p.background[0] = TBBitmapTable::Open(cp::kLureBackground, TBBitmapTable::kLoadAll);
  p.background[1] = TBBitmapTable::Open(cp::kFlyBackground, TBBitmapTable::kLoadAll);
}

// Each pointer is nulled, so a second call does nothing and DrawLurePicture finds no table to draw
// from.
void ReleaseLurePictures() {
  LurePictures& p = Pictures();
  for (TBBitmapTable** table : {&p.small[0], &p.small[1], &p.dark[0], &p.dark[1], &p.background[0], &p.background[1]}) {
    if (*table) (*table)->Release();
    *table = nullptr;
  }
}
