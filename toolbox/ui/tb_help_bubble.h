// Button help bubbles: when the pointer rests on a button that has a help text, a small window
// opens beside the pointer with the text; it closes when the pointer moves to another button, a
// mouse button is pressed, or after eight seconds. The feature is one hotspot of its own that the
// dispatcher processes every frame before the buttons (its group is the highest); it never makes
// itself busy, so the buttons below it see every frame as usual.
//
// Help texts: the text table "DESCRIPT.RES", consecutive from 130001 on; each entry is the
// hotspot id in decimal and a separator in its first seven characters, then the text ("\n"
// starts a new line). The bubble font is "DESCRIPT.tbf".
//
// User-interface thread only.
#pragma once

#include <cstdint>

#include "platform/window_types.h"

constexpr int kTBHelpTextFirst = 130001;
constexpr uint32_t kTBBubbleHotspotId = 65123;
constexpr uint32_t kTBBubbleGroup = 65530;
constexpr uint32_t kTBBubbleDelayMs = 750;
constexpr uint32_t kTBBubbleLifeMs = 8000;

// Counted. The first call loads the font and the help texts and registers the bubble hotspot.
// enabled tells, every frame, whether the player wants help bubbles (none: always).
void BubbleInit(bool (*enabled)() = nullptr);
// Counted; the last call takes the hotspot out and releases the texts and the font.
void BubbleExit();
// Closes the bubble, if one is open.
void BubbleHide();
// The bubble's window, or none.
plat::WindowHandle BubbleWindow();

// The id at the start of a help text entry: characters below 33 skipped, an optional minus, then
// decimal digits. False when there are no digits.
bool TBParseHelpText(const char* entry, int& id);
// What the bubble shows of an entry: from its eighth character on, empty for a shorter entry.
const char* TBHelpTextBody(const char* entry);

// The bubble window's procedure (window class "description").
plat::LResult description_proc(plat::WindowHandle window, uint32_t message, plat::WParam wParam, plat::LParam lParam);
