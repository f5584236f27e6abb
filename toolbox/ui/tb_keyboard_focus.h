// Keyboard focus among hotspots. The focus is one hotspot id: Tab and Shift+Tab move it along an
// order of navigable hotspots (flag 0x080), the arrow keys to the nearest one in a direction,
// Enter chooses the navigable button under the pointer or the default button, Escape the cancel
// button. The focus is shown by moving the mouse pointer onto the focused button, and a key is
// turned into a simulated left-button press there, so the buttons' own state machines and the
// dispatcher do the rest.
//
// User-interface thread only.
#pragma once

#include <cstdint>

class TBHotspot;

// Navigation flags; the low bits are the frame's modifier flags (4 Shift: Tab goes backwards).
enum TBNavigateFlag : uint32_t {
  kTBNavigateBackward = 0x4,
  kTBNavigateAllGroups = 0x100,     // search every group, not only the focus group
  kTBNavigateSameOrder = 0x200,     // only hotspots whose order index is the focused one's
  kTBNavigateWrap = 0x400,          // Tab wraps at the ends of the order
  kTBNavigatePointer = 0x800,       // first focus the navigable hotspot under the pointer
  kTBNavigateCaptured = 0x1000,     // first focus the captured hotspot when it is navigable
  kTBNavigateActiveWindow = 0x2000, // first look for the focus in the active window
  kTBNavigateMovePointer = 0x4000,  // move the pointer onto the result
  kTBNavigatePress = 0x8000,        // simulate a left-button press at the pointer in this frame
  kTBNavigateDoubleClick = 0x10000, // with the press: a double-click
};

uint32_t GetHotspotFocus();
// Focuses the hotspot with the id; 16 and 32 choose the first default or cancel button of the
// focus group (else of any group). With move_pointer, a captured hotspot is told the focus
// leaves (input 2), the pointer moves to the centre of the new one and it is told the focus
// arrived (input 4). An id no hotspot has changes nothing. Returns the previous focus.
uint32_t SetHotspotFocus(uint32_t id, bool move_pointer);

// The navigable hotspots of the group (0: all groups), disabled and hidden ones included,
// chained through their chain links by group, order index and id, ascending; the head.
TBHotspot* BuildOrderList(uint32_t group);
// The first default (0x010) or cancel (0x020) button of the group (0: any) in list order, or 0.
uint32_t FirstDefaultButton(uint32_t group);
uint32_t FirstCancelButton(uint32_t group);
// The next enabled member of the order list after the focus, or 0.
uint32_t NextInTabOrder(uint32_t group, uint32_t flags);
// The navigable hotspot nearest to the focus in the direction (dx, dy), one of (-1, 0),
// (0, -1), (1, 0), (0, 1); or 0.
uint32_t NextInDirection(uint32_t group, int dx, int dy, uint32_t flags);
// Virtual key 1 (the focus), Tab, Enter, Escape or an arrow key; the new focus, or 0.
uint32_t KeyNavigate(uint32_t key, uint32_t flags);

// An arrow key: the focus moves to the nearest button that way (from the one under the pointer
// when there is one) and the pointer follows, as it does for Tab. False for other keys.
bool MoveFocusByArrow(uint8_t key);

// The game's keyboard step, once per frame: Tab, Enter and Escape of this frame.
void ButtonKeyStep();

// A screen with keyboard rules of its own (the tackle window and its panels) sees each step
// that found a hotspot before the pointer moves there; returning true ends the step.
struct TBKeyStep {
  uint32_t key = 0;
  uint8_t modifiers = 0;
  uint32_t previous = 0;  // the focus before the step
  uint32_t result = 0;    // the hotspot the keys chose
};
using TBKeyStepHook = bool (*)(const TBKeyStep& step);
void SetButtonKeyStepHook(TBKeyStepHook hook);

// No focus and no hook, for tests.
void ResetHotspotFocus();
