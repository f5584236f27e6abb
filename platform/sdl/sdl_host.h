// The desktop host: one real window holding the virtual screen, scaled with its aspect kept
// (sharp integer scaling where it fits), Alt+Enter for full screen, real keyboard and mouse.
#pragma once

#include <memory>

#include "platform/host.h"

namespace plat {

std::unique_ptr<Host> CreateSdlHost();

}  // namespace plat
