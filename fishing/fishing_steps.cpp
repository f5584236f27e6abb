#include "fishing/fishing_steps.h"

void FishStep() {}
