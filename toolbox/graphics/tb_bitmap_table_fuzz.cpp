// Bitmap tables, opened with each of the open flags, every picture read and drawn.
// fuzz seeds: TBB BMP
#include <algorithm>

#include "toolbox/graphics/tb_bitmap_table.h"
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/resources/tb_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int flags = data[0] % 3;
  const TBFuzzInputFile input(data + 1, size - 1, ".tbb");
  TBBitmapTable* table = TBBitmapTable::Open(input.Path(), flags);
  TBBuffer buffer(64, 48, true, 8);
  const int count = std::min(table->GetCount(), 64);
  for (int i = 0; i < count; ++i) {
    if (const TBBitmap* b = table->GetBitmap(i)) {
      buffer.Draw(b, -3, -2, 0);
      buffer.DrawScaled(b, 1, 1, 40, 30, kTBRotate90);
    }
  }
  table->Unload(-1);
  table->GetBitmap(-1);
  table->Release();
  return 0;
}
