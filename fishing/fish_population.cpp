#include "fishing/fish_population.h"

void AllocateFish() {}
void FreeFish() {}
