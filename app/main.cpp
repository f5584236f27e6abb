// The program: picks a host for the window system and runs the game on it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/app_main.h"
#include "platform/headless/headless_host.h"
#include "platform/sdl/sdl_host.h"
#include "platform/window_system.h"

namespace plat {
std::unique_ptr<Host> CreateHostFromEnvironment() {
  const char* name = std::getenv("PONDARA_HOST");
  if (name && std::strcmp(name, "headless") == 0) return CreateHeadlessHostFromEnvironment();
  if (name && *name && std::strcmp(name, "sdl") != 0) {
    std::fprintf(stderr, "PONDARA_HOST must be \"sdl\" or \"headless\", not \"%s\"\n", name);
    std::exit(2);
  }
  return CreateSdlHost();
}
}  // namespace plat

int main() {
  // The virtual screen the game sees: 1024 x 768 unless PONDARA_SCREEN says otherwise.
  int width = 1024, height = 768;
  if (const char* screen = std::getenv("PONDARA_SCREEN")) {
    if (std::sscanf(screen, "%dx%d", &width, &height) != 2 || width < 320 || height < 240 || width > 4096 ||
        height > 4096) {
      std::fprintf(stderr, "PONDARA_SCREEN must look like 1024x768\n");
      return 2;
    }
  }
  if (!plat::StartWindowSystem(plat::CreateHostFromEnvironment(), width, height)) {
    std::fprintf(stderr, "Pondara cannot open its window.\n");
    return 1;
  }
  return PondaraMain(1);
}
