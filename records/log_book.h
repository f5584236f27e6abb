// The log book: the floating window of the live well ("logBooks.itf", or "logBookl.itf" for a
// tournament that keeps more than five fish). It lists the kept fish with their weights (or
// lengths) and the total, shows the selected one large, and lets the player release it. Its
// place is kept in "LiveWellWinStartX"/"...Y".
#pragma once

#include <cstdint>

#include "platform/window_types.h"

// Opens the window, or brings it to the front; an empty live well opens it too (the list is
// empty then).
void OpenLogBook();
void CloseLogBook();
bool LogBookOpen();
// The live well changed: an open window lists it anew.
void LogBookChanged();
// A button of the window (its request), as a click delivers it.
void LogBookButton(uint32_t id);
// The entry selected (0 the heaviest), and the window while it is open; for tests.
int LogBookSelection();
plat::WindowHandle LogBookWindow();

plat::LResult LiveWellWndProc(plat::WindowHandle window, uint32_t message, plat::WParam wParam, plat::LParam lParam);
