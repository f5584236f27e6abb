// fuzz seeds: PLS
#include <cstddef>
#include <cstdint>

#include "fishing/panel_lure_palette.h"

// Runs arbitrary bytes through the palette reader for kinds -1 to 2, ignoring each result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LurePaletteBlock block;
  for (int kind = -1; kind <= 2; ++kind) ReadLurePaletteBlock({data, size}, kind, block);
  return 0;
}
