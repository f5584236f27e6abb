/*
 * Lets the first copy of the program take an flock on a file in the settings directory and then
 * listen on a local socket. A later copy fails to get the lock, waits until that socket accepts a
 * connection or time runs out, and sends a short request through it. The first copy picks such
 * requests up when it calls PollRaiseRequest. Both descriptors live in globals, where -1 means not
 * held.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "platform/files.h"

namespace plat {
namespace {

// Stays open for as long as the lock is needed, since closing it drops the flock.
int g_lock_fd = -1;
int g_listen_fd = -1;

std::string LockPath(const std::string& name) { return ConfigDirectory() + "/" + name + ".lock"; }

// An abstract socket address derived from the lock file's path, so copies with different
// settings directories do not see each other.
sockaddr_un SocketAddress(const std::string& name, socklen_t& length) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string id = "pondara-" + std::to_string(std::hash<std::string>{}(AbsolutePath(LockPath(name))));
  // The copy starts at index 1 because a zero first byte is what marks an abstract address.
  std::memcpy(address.sun_path + 1, id.data(), std::min(id.size(), sizeof address.sun_path - 2));
  // Covers just the bytes in use: in an abstract address each byte within the length is part of
  // the name, trailing zeros included.
  length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + std::min(id.size(), sizeof address.sun_path - 2));
  return address;
}

void AskOtherToRaise(const std::string& name) {
  socklen_t length = 0;
  const sockaddr_un address = SocketAddress(name, length);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
    const char request[] = "raise\n";
    [[maybe_unused]] ssize_t n = ::write(fd, request, sizeof request - 1);
  }
  ::close(fd);
}

void Listen(const std::string& name) {
  socklen_t length = 0;
  const sockaddr_un address = SocketAddress(name, length);
  // Non-blocking, so that PollRaiseRequest returns at once when nobody is waiting.
  g_listen_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (g_listen_fd < 0) return;
  if (::bind(g_listen_fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 || ::listen(g_listen_fd, 4) != 0) {
    ::close(g_listen_fd);
    g_listen_fd = -1;
  }
}

}  // namespace

bool AnotherInstanceRunning(const std::string& name, int timeout_ms) {
  // This process already holds the lock; opening the file again and locking it would conflict with
  // its own lock.
  if (g_lock_fd >= 0) return false;
  MakeDirectories(ConfigDirectory());
  const std::string path = LockPath(name);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;  // no lock to be had: run rather than refuse to start
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    g_lock_fd = fd;
    Listen(name);
    return false;
  }
  ::close(fd);
  // The other copy may still be starting and not yet listening: try for a while.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::min(timeout_ms, 2000));
  do {
    socklen_t length = 0;
    const sockaddr_un address = SocketAddress(name, length);
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool listening = probe >= 0 && ::connect(probe, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    // A probe closes without sending anything; PollRaiseRequest reads 0 bytes from it and does not
    // count it as a request.
    if (probe >= 0) ::close(probe);
    if (listening) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < deadline);
  AskOtherToRaise(name);
  return true;
}

void ReleaseInstanceLock() {
  if (g_listen_fd >= 0) ::close(g_listen_fd);
  if (g_lock_fd >= 0) ::close(g_lock_fd);
  g_listen_fd = g_lock_fd = -1;
}

bool PollRaiseRequest() {
  if (g_listen_fd < 0) return false;
  bool raised = false;
  for (;;) {
    const int client = ::accept4(g_listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) break;
    // The accepted socket blocks, so this limits a silent client to a delay of 0.2 seconds.
    const timeval timeout{0, 200000};  // the request follows the connection at once
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    char buffer[16];
    const ssize_t n = ::read(client, buffer, sizeof buffer);
    if (n >= 5 && std::memcmp(buffer, "raise", 5) == 0) raised = true;
    ::close(client);
  }
  return raised;
}

}  // namespace plat
