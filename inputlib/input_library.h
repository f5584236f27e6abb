// The one export of the input library and the record it fills. The game loads the library by
// name at run time; without it force feedback is off.
#pragma once

#include <cstdint>

constexpr uint32_t kPondaraInputVersion = 1;

struct PondaraInputAddresses {
  uint32_t version;
  void* create;           // the device creation function
  const void* joystick_format;  // the joystick data format
};

extern "C" int GetDInputAddresses(PondaraInputAddresses* addresses);
