// The input library: hands the game the joystick device interface it opens force feedback with.
// Nothing else crosses this boundary, and nothing is freed across it.
#include "inputlib/input_library.h"

extern "C" int GetDInputAddresses(PondaraInputAddresses* addresses) {
  if (!addresses) return 0;
  addresses->version = kPondaraInputVersion;
  addresses->create = nullptr;
  addresses->joystick_format = nullptr;
  return 1;
}
