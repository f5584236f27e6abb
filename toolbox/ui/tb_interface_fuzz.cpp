// Interface files, loaded with each of the placement flags and unloaded again.
// fuzz seeds: ITF
#include "toolbox/resources/tb_fuzz_input.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_interface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int flags = data[0] % 3;
  const TBFuzzInputFile input(data + 1, size - 1, ".itf");
  {
    TBInterface interface;
    interface.Load(input.Path(), flags);
    interface.Unload();
  }
  ResetHotspots();
  TBResource::DestroyAll();
  TBInterface::SetCounter(0);
  return 0;
}
