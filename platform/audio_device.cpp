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
  std::shared_ptr<AudioDevice> device;
  if (kind == "sdl" || (kind.empty() && !headless)) device = SdlAudioDevice::Open();
  // No sound must ever keep the game from running: without an output, play into nothing.
  if (!device) device = std::make_shared<NullAudioDevice>();
  current = device;
  return device;
}

}  // namespace plat
