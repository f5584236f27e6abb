// The desktop host: one real window holding the virtual screen, scaled with its aspect kept
// (platform/screen_fit.h), full screen on request, real keyboard and mouse.
#pragma once

#include <memory>

#include "platform/host.h"

namespace plat {

std::unique_ptr<Host> CreateSdlHost();

}  // namespace plat
