#include "platform/audio_device.h"

#include <cstdlib>
#include <mutex>

#include "platform/audio_null_device.h"
#include "platform/audio_sdl_device.h"

namespace plat {

std::shared_ptr<AudioDevice> AcquireAudioDevice(std::string_view kind) {
  static std::mutex mutex;
  static std::weak_ptr<AudioDevice> current;
  std::lock_guard lock(mutex);
  if (std::shared_ptr<AudioDevice> device = current.lock()) return device;
  const char* host = std::getenv("PONDARA_HOST");
  const bool headless = host && std::string_view(host) == "headless";
  // Any other name (a library name from older settings) leaves the choice to the environment.
  const bool null_asked = kind == "null" || (kind != "sdl" && headless);
  std::shared_ptr<AudioDevice> device;
  if (!null_asked) device = SdlAudioDevice::Open();
  // No sound must ever keep the game from running: without an output, play into nothing.
  if (!device) device = std::make_shared<NullAudioDevice>();
  current = device;
  return device;
}

}  // namespace plat
