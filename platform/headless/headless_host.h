// The headless host: the same window system with no display. Its clock is fake and advances one
// frame period at every presented frame (and a millisecond whenever the program polls and finds
// nothing), so runs are fast and repeatable. A script drives it, a step at every presented frame
// and, while the program waits without presenting (a dialog waiting for a held button to come
// up), a step every kIdleStepMs of waiting, so a script never stalls on a button it holds.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/headless/script.h"
#include "platform/host.h"

namespace plat {

class HeadlessHost : public Host {
 public:
  static constexpr uint32_t kFramePeriodMs = 48;
  // Frames the program may run on after its script has ended before the host gives up on it.
  static constexpr int kFramesToQuitAfterScript = 400;
  static constexpr uint32_t kIdleStepMs = 10 * kFramePeriodMs;

  // With close_at_end the host closes the program when the script has run out (as a player
  // would) and gives up on it if it does not go; tests that drive the host themselves leave it off.
  explicit HeadlessHost(Script script, uint32_t start_tick = 1000, bool close_at_end = false);

  bool Open(int width, int height, const std::string& title) override;
  void SetTitle(const std::string& title) override { title_ = title; }
  void Present(const uint32_t*, int, int, const std::vector<TBRect>&) override { ++presented_; }
  void PollEvents(std::vector<HostEvent>& out, int wait_ms) override;
  uint32_t Tick() override { return tick_; }
  void SetCursor(CursorShape shape, const CursorPicture*) override { cursor_ = shape; }
  void WarpPointer(int x, int y) override;
  void Raise() override { ++raised_; }
  void ToggleFullScreen() override { full_screen_ = !full_screen_; }
  int AnswerMessageBox(const std::string& text, const std::string& caption, uint32_t flags) override;
  void AfterPresent() override;
  bool Healthy() const override { return healthy_; }

  // For tests that drive the host themselves.
  void Inject(const HostEvent& event) { pending_.push_back(event); }
  void QueueAnswer(int button) { answers_.push_back(button); }
  const std::string& Title() const { return title_; }
  uint64_t Frames() const { return frames_; }
  int Raised() const { return raised_; }
  bool FullScreen() const { return full_screen_; }
  uint64_t Polls() const { return polls_; }  // times the program asked for events
  CursorShape Cursor() const { return cursor_; }
  const std::vector<std::string>& MessageBoxesSeen() const { return boxes_; }
  void SetTick(uint32_t tick) { tick_ = tick; }

 private:
  void RunScript();
  void Fail(int line, const std::string& message);
  void MouseAt(int x, int y);
  void Button(int button, bool down, int x, int y);

  Script script_;
  size_t next_ = 0;
  int wait_frames_ = 0;
  int frames_after_end_ = 0;
  bool healthy_ = true;
  uint32_t tick_;
  uint32_t last_step_tick_ = 0;
  uint64_t frames_ = 0;
  uint64_t presented_ = 0;
  uint64_t polls_ = 0;
  int raised_ = 0;
  bool full_screen_ = false;
  int width_ = 0;
  int height_ = 0;
  std::string title_;
  CursorShape cursor_ = CursorShape::kArrow;
  std::deque<HostEvent> pending_;
  std::deque<int> answers_;
  std::vector<std::string> boxes_;
  bool in_script_ = false;
  bool close_at_end_ = false;
};

// A headless host reading PONDARA_SCRIPT (a file; none means "quit at once"). Exits with status 2
// and a message when the script does not parse.
std::unique_ptr<Host> CreateHeadlessHostFromEnvironment();

}  // namespace plat
