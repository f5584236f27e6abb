// The reel's drag: a setting of 0..5 chosen on the control panel (and with the keys "+" and "-"),
// and the load the line may take before it slips off the spool, `dragLimit`, in the line
// strength's tenths of a pound. The fight reads DragLimit() each frame.
#pragma once

constexpr int kDragSettingMin = 0;
constexpr int kDragSettingMax = 5;
constexpr int kDragSettingDefault = 3;

// The limit for a line of this strength at this setting (kept in 0..5): 1, 30, 60, 80, 100 or
// 999 per cent of the strength, at least 1. At 5 the limit lies far above the line: the drag
// never slips and a heavy fish breaks the line.
int DragLimitFor(int lineStrength, int setting);

// The angler's drag setting and the limit last computed from it.
int DragSetting();
// Keeps the setting in 0..5 and computes the limit for the current rod's line.
void SetDragSetting(int setting);
// The current rod's line at the current setting (recomputed when the rod changes).
int DragLimit();
void RecomputeDragLimit();
