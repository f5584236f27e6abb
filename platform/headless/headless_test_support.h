// For tests: the window system running on a headless host for the life of the object.
#pragma once

#include <memory>

#include "platform/headless/headless_host.h"
#include "platform/window_system.h"

namespace plat {

class HeadlessWindowSystem {
 public:
  explicit HeadlessWindowSystem(int width = 1024, int height = 768) {
    auto host = std::make_unique<HeadlessHost>(Script{});
    host_ = host.get();
    started_ = StartWindowSystem(std::move(host), width, height);
  }
  ~HeadlessWindowSystem() { StopWindowSystem(); }
  HeadlessWindowSystem(const HeadlessWindowSystem&) = delete;
  HeadlessWindowSystem& operator=(const HeadlessWindowSystem&) = delete;

  bool Started() const { return started_; }
  HeadlessHost& Host() { return *host_; }

 private:
  HeadlessHost* host_ = nullptr;
  bool started_ = false;
};

}  // namespace plat
