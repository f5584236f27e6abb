// BMP files.
// fuzz seeds: BMP
#include "toolbox/graphics/tb_bmp_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TBBmpPicture picture;
  TBReadBmp({data, size}, picture);
  return 0;
}
