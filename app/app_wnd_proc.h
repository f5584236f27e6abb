// The window procedure of the main window and the play window.
#pragma once

#include "platform/window_types.h"

plat::LResult AppWndProc(plat::WindowHandle window, uint32_t message, plat::WParam wParam, plat::LParam lParam);
