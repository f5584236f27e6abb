#include "app/web_page.h"

#include <signal.h>
#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "app/settings.h"

namespace {

constexpr size_t kMaxAddress = 2000;
constexpr const char* kOpener = "xdg-open";

bool HasPrefix(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && ::strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

// The opener is started without a fork of this threaded process; a thread of its own waits
// for it, so no zombie is left behind. Exec failures come back from the spawn itself.
bool Spawn(const std::string& address) {
  char* const argv[] = {const_cast<char*>(kOpener), const_cast<char*>(address.c_str()), nullptr};
  posix_spawnattr_t attributes;
  if (::posix_spawnattr_init(&attributes) != 0) return false;
  sigset_t none;
  ::sigemptyset(&none);
  // Its own session, and none of the signals this process blocks in its threads.
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
  ::posix_spawnattr_setsigmask(&attributes, &none);
  pid_t opener = 0;
  const int error = ::posix_spawnp(&opener, kOpener, nullptr, &attributes, argv, environ);
  ::posix_spawnattr_destroy(&attributes);
  if (error != 0) return false;
  std::thread([opener] {
    int status = 0;
    while (::waitpid(opener, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace

bool IsWebAddress(std::string_view address) {
  std::string_view rest;
  if (HasPrefix(address, "https://")) {
    rest = address.substr(8);
  } else if (HasPrefix(address, "http://")) {
    rest = address.substr(7);
  } else {
    return false;
  }
  if (rest.empty() || address.size() > kMaxAddress || rest.front() == '/') return false;
  for (const char c : address) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= ' ' || u >= 0x7F || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`') return false;
  }
  return true;
}

bool OpenWebAddress(const std::string& address) { return IsWebAddress(address) && Spawn(address); }

std::string ProductWebPage() {
  const std::string address = ReadSettingText("WebPage", kDefaultWebPage);
  return IsWebAddress(address) ? address : kDefaultWebPage;
}

bool OpenProductWebPage() { return OpenWebAddress(ProductWebPage()); }
