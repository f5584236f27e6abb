// The basic vocabulary of the window system: handles, message parameters, procedures.
#pragma once

#include <cstdint>

namespace plat {

using WindowHandle = uint32_t;
constexpr WindowHandle kNoWindow = 0;

using WParam = uintptr_t;
using LParam = intptr_t;
using LResult = intptr_t;
using WindowProc = LResult (*)(WindowHandle window, uint32_t message, WParam wParam, LParam lParam);

struct Message {
  WindowHandle window = kNoWindow;
  uint32_t message = 0;
  WParam wParam = 0;
  LParam lParam = 0;
  uint32_t time = 0;
};

// Packing of two 16-bit values into an LParam, as mouse messages carry them.
constexpr LParam MakeLParam(int32_t low, int32_t high) {
  return LParam(uint32_t(uint16_t(low)) | (uint32_t(uint16_t(high)) << 16));
}
constexpr int16_t LowWord(LParam value) { return int16_t(uint32_t(value) & 0xFFFF); }
constexpr int16_t HighWord(LParam value) { return int16_t((uint32_t(value) >> 16) & 0xFFFF); }

}  // namespace plat
