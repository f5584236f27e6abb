#include "fishing/tackle_window.h"

#include "fishing/tackle_catalogue.h"

bool TackleWindowOpen() { return false; }

void TackleWindowChoose(uint32_t command) { NotifyTackleChange(ApplyTackleCommand(command)); }
