// The control panel's instruments, each drawn into its button over the bezel the interface's
// picture gives it: the strain bars, the fight's line meter and rod dial, the rod's names, the
// lure picture, the clock and the fishing view's frame. The depth sounder is panel_sounder.h.
#pragma once

#include <cstdint>

#include "toolbox/core/tb_types.h"

class TBHotspot;
class TBFont;
class TBBuffer;

// What the displays draw from, filled by the panel.
struct PanelDisplayState {
  TBFont* font = nullptr;
  int strainShown = 0;  // the eased bar length, pixels
  int rodHeight = 0;    // -1 low, 0 middle, 1 high
  int rodSide = 0;
  int lineOut = 0;
  bool rodPressed = false;
  bool lurePressed = false;
};
PanelDisplayState& ThePanelDisplays();

// The strain bar's length for the gauges (0 .. 1000 each) in a bar `width` wide, and one frame
// of easing from `shown` toward it (a fifth of the way, at once when `atOnce`).
int StrainBarTarget(int width, int rodGauge, int lineGauge);
int EaseStrainBar(int shown, int target, bool atOnce);
// Where the bar lies in the bar's span [0, span): low rod from the line's end (the right), high
// rod from the rod's end, in the middle from both ends toward the centre. Two runs; the second
// may be empty.
struct BarRuns {
  int from1 = 0, to1 = 0, from2 = 0, to2 = 0;
};
BarRuns StrainBarRuns(int length, int span, int rodHeight);

// Draw functions the panel installs on its buttons.
void DrawStrainBars(TBHotspot* hotspot);
void DrawFightLineMeter(TBHotspot* hotspot);
void DrawRodDial(TBHotspot* hotspot);
void DrawRodNames(TBHotspot* hotspot);
void DrawLurePicture(TBHotspot* hotspot);
void DrawClockFace(TBHotspot* hotspot);
// The frame around the fishing view (a plain hotspot over the view, drawn after the view).
void DrawViewFrame(TBHotspot* hotspot);

// The lure and fly pictures and their backgrounds (again after a tackle change).
void LoadLurePictures();
void ReleaseLurePictures();

// A filled rectangle in a palette colour.
void FillBox(TBBuffer& buffer, const TBRect& r, int color);
