#include "app/web_page.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <strings.h>

#include "app/settings.h"

namespace {

constexpr size_t kMaxAddress = 2000;
constexpr const char* kOpener = "xdg-open";

bool HasPrefix(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && ::strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

// The opener runs in a grandchild that nobody waits for, so no zombie is left behind; the
// pipe closes on a successful exec and carries errno when the exec failed.
bool Spawn(const std::string& address) {
  char* const argv[] = {const_cast<char*>(kOpener), const_cast<char*>(address.c_str()), nullptr};
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (child == 0) {
    ::close(report[0]);
    ::setsid();
    const pid_t opener = ::fork();
    if (opener > 0) ::_exit(0);
    if (opener == 0) ::execvp(kOpener, argv);
    // A failed exec (in the grandchild) or fork (in the child).
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(report[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got;
  while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  return got == 0;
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
