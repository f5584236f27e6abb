#include "world/section_joins.h"

void LoadSectionJoins() {}
