#include "toolbox/audio/tb_avi.h"

void TBAvi::CloseAll() {}
