#include "toolbox/ui/tb_interface.h"

namespace {
int g_counter = 0;
}

int TBInterface::Counter() { return g_counter; }
void TBInterface::SetCounter(int value) { g_counter = value; }

// No edit buttons exist yet.
plat::LResult TBInterface::HandleEditMessage(plat::WindowHandle, uint32_t, plat::WParam, plat::LParam) { return 0; }
