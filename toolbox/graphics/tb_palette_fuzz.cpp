// Palette files.
// fuzz seeds: PAL
#include "toolbox/graphics/tb_palette.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TBPalette palette;
  palette.LoadFromBytes({data, size}, "fuzz.pal");
  return 0;
}
