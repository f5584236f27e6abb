#include "toolbox/ui/tb_keyboard_focus.h"

void ButtonKeyStep() {}
