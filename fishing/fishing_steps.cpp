#include "fishing/fishing_steps.h"

void FishStep() {}
void CastStep() {}
