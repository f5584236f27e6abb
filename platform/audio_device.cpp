#include "platform/audio_device.h"

#include <cstdlib>
#include <mutex>

#include "platform/audio_null_device.h"
#include "platform/audio_sdl_device.h"

namespace plat {

namespace {
std::mutex g_mutex;
std::weak_ptr<AudioDevice> g_current;
bool g_paused = false;
}  // namespace

std::shared_ptr<AudioDevice> AcquireAudioDevice(std::string_view kind) {
  std::lock_guard lock(g_mutex);
  if (std::shared_ptr<AudioDevice> device = g_current.lock()) return device;
  const char* host = std::getenv("PONDARA_HOST");
  const bool headless = host && std::string_view(host) == "headless";
  // Any other name (a library name from older settings) leaves the choice to the environment.
  const bool null_asked = kind == "null" || (kind != "sdl" && headless);
  std::shared_ptr<AudioDevice> device;
  if (!null_asked) device = SdlAudioDevice::Open();
  // No sound must ever keep the game from running: without an output, play into nothing.
  if (!device) device = std::make_shared<NullAudioDevice>();
  if (g_paused) device->SetPaused(true);
  g_current = device;
  return device;
}

void PauseAudioOutput(bool paused) {
  std::lock_guard lock(g_mutex);
  if (g_paused == paused) return;
  g_paused = paused;
  if (std::shared_ptr<AudioDevice> device = g_current.lock()) device->SetPaused(paused);
}

}  // namespace plat
