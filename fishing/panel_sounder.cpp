#include "fishing/panel_sounder.h"

#include <algorithm>
#include <cstdio>

#include "fishing/fight_state.h"
#include "fishing/fish_pool.h"
#include "fishing/fish_water.h"
#include "fishing/lure_state.h"
#include "fishing/panel_displays.h"
#include "toolbox/graphics/tb_anim.h"
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/graphics/tb_font.h"
#include "toolbox/ui/tb_button.h"
#include "toolbox/ui/tb_interface.h"
#include "world/fishing_view_scene.h"

namespace {

// Interface colours: the screen's greens, the bottom in golds and browns, the marks in white.
constexpr int kScreenDark = 69, kGrid = 70, kBottomEdge = 63, kBottomFill = 53, kMark = 50, kLure = 66, kDigits = 72;
constexpr int kInset = 4;  // the glass inside the bezel
constexpr int kSounderAhead = 60;  // view pixels in front of the angler's feet
constexpr int kArchSpacing = 10;   // columns between the fish marks drawn

struct Sounder {
  SounderTrace trace;
  int frames = 0;
};
Sounder& TheSounder() {
  static Sounder sounder;
  return sounder;
}

SounderColumn ReadColumn() {
  SounderColumn column;
  const LureState& lure = TheLure();
  // Without a lure in the water the transducer looks at the water right in front of the angler.
  const FishingView& view = TheFishingViewScene().view();
  const TBPoint feet = view.WorldToView(view.angler());
  // With a fish on, the sounder follows the fish the lure is in.
  const FishRecord* hooked = TheFight().fishOn ? TheFight().hooked : nullptr;
  const TBPoint at = hooked          ? TBPoint{hooked->x, hooked->y}
                     : lure.InWater() ? TBPoint{lure.x, lure.y}
                                      : view.ViewToWorld({feet.x, feet.y - kSounderAhead});
  column.bottom = ReadSounder(GameFishWater(), at).bottom;
  column.lure = lure.InWater() ? lure.depth : -1;
  column.marks = SounderMarks(ThePool(), at, kSounderMarkReach, column.fish);
  return column;
}

int Row(int depth, int scale, int height) { return std::clamp(depth * (height - 1) / std::max(scale, 1), 0, height - 1); }

// A fish mark: an arch, as a fish passing through the sounder's cone draws it, wider and
// taller for a heavier fish.
void Arch(TBBuffer& buffer, int x, int y, int weight) {
  const int half = std::clamp(2 + weight / 30, 2, 4);
  FillBox(buffer, {x - half + 2, y - 2, 2 * half - 3, 1}, kMark);
  FillBox(buffer, {x - half + 1, y - 1, 1, 1}, kMark);
  FillBox(buffer, {x + half - 1, y - 1, 1, 1}, kMark);
  FillBox(buffer, {x - half, y, 1, 2}, kMark);
  FillBox(buffer, {x + half, y, 1, 2}, kMark);
}

}  // namespace

void SounderTrace::Push(const SounderColumn& column) {
  columns_[size_t(next_)] = column;
  next_ = (next_ + 1) % kSounderColumns;
}

int SounderTrace::Scale() const {
  int deepest = 0;
  for (const SounderColumn& c : columns_) deepest = std::max(deepest, c.bottom);
  const int scale = (deepest + deepest / 5 + 11) / 12 * 12;
  return std::max(scale, kSounderShallowestScale);
}

void FormatFeet(int depth, char (&text)[16]) {
  const int tenths = std::clamp(depth, 0, 99999) * 10 / 12;
  std::snprintf(text, sizeof text, "%d.%d ft", tenths / 10, tenths % 10);
}

void SounderStep() {
  Sounder& s = TheSounder();
  if (++s.frames < kSounderFramesPerColumn) return;
  s.frames = 0;
  s.trace.Push(ReadColumn());
}

void ResetSounder() { TheSounder() = Sounder{}; }

void DrawDepthSounder(TBHotspot* hotspot) {
  TBBuffer* buffer = hotspot->buffer;
  auto* button = static_cast<TBIButton*>(hotspot);
  if (!buffer) return;
  TBBuffer* saved = TBBuffer::SetCurrent(buffer);
  const TBRect clip = buffer->GetClipRect();
  const TBRect r = hotspot->rect;
  if (TBAnim* anim = button->interface ? button->interface->Animation() : nullptr) {
    anim->DrawAnimFrame(button->first_frame, r.x + button->dx, r.y + button->dy, 0);
  }
  const TBRect glass{r.x + kInset, r.y + kInset, r.w - 2 * kInset, r.h - 2 * kInset};
  buffer->SetClipRect(glass.x, glass.y, glass.w, glass.h);
  FillBox(*buffer, glass, kScreenDark);
  const SounderTrace& trace = TheSounder().trace;
  const int scale = trace.Scale();
  // A line each 5 feet.
  for (int depth = 60; depth < scale; depth += 60) FillBox(*buffer, {glass.x, glass.y + Row(depth, scale, glass.h), glass.w, 1}, kGrid);
  const int columns = std::min(glass.w, kSounderColumns);
  for (int i = 0; i < columns; ++i) {
    const SounderColumn& c = trace.At(kSounderColumns - columns + i);
    const int x = glass.x + i;
    if (c.bottom > 0) {
      const int y = glass.y + Row(c.bottom, scale, glass.h);
      FillBox(*buffer, {x, y, 1, 2}, kBottomEdge);
      FillBox(*buffer, {x, y + 2, 1, glass.y + glass.h - y - 2}, kBottomFill);
    }
    if (c.lure >= 0 && i % 2 == 0) FillBox(*buffer, {x, glass.y + Row(c.lure, scale, glass.h), 1, 1}, kLure);
  }
  // The marks of every tenth column, one arch each, apart from the next.
  for (int i = columns - 1; i >= 0; i -= kArchSpacing) {
    const SounderColumn& c = trace.At(kSounderColumns - columns + i);
    for (int m = 0; m < c.marks && m < kSounderMarksPerColumn; ++m) {
      Arch(*buffer, glass.x + i, glass.y + Row(c.fish[size_t(m)].depth, scale, glass.h), c.fish[size_t(m)].weight);
    }
  }
  char feet[16];
  FormatFeet(trace.Newest().bottom, feet);
  if (TBFont* font = ThePanelDisplays().font) {
    buffer->SetFont(font);
    buffer->SetColor(TBColor(kDigits));
    buffer->DrawText(feet, glass.x + 2, glass.y);
    buffer->SetFont(nullptr);
  }
  buffer->SetClipRect(clip.x, clip.y, clip.w, clip.h);
  buffer->AddDirtyRect(r.x, r.y, r.w, r.h, true);
  TBBuffer::SetCurrent(saved);
}
