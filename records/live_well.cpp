#include "records/live_well.h"

void CloseLiveWell() {}
