// The Toolbox random generator: an additive generator over a table of 56 words, 0..65535.
#pragma once

#include <cstdint>

uint16_t TBRandom();
// A random number below n (0 for n = 0).
uint16_t TBRandomBelow(uint32_t n);
// Refills the table from its constants and puts the indices back at 24 and 55.
void TBRandomReset();
// The constant the table's entry i starts from (for tests).
uint32_t TBRandomSeedValue(int i);
