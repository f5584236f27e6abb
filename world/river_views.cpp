/*
 * Defines the popup closing call with an empty body.
 */
#include "world/river_views.h"

void CloseRiverViewPopups() {}
