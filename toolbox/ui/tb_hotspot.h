// Hotspots: interactive rectangles in buffers. None are registered before the interfaces exist,
// so the dispatcher and the draw pass have nothing to do.
#pragma once

// Runs the hotspots of groups at or above the minimum group for this frame.
void DispatchHotspots(int minimum_group);
// Draws the hotspots matching id (0: all) in group (0: any); returns how many were drawn.
int DrawHotspots(int id, int group);
