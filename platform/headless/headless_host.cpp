/*
 * Plays a parsed script to the program as if a player sat there, on a clock that moves only when
 * the program presents or polls. RunScript does the work: AfterPresent calls it at each presented
 * frame, and PollEvents calls it after a long enough idle wait. It puts input into pending_, which
 * a later PollEvents hands to the program. Answers to message boxes wait in a queue of their own.
 * A failed check ends the process through Fail.
 */
#include "platform/headless/headless_host.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <cstdlib>

#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/window_system.h"

namespace plat {

HeadlessHost::HeadlessHost(Script script, uint32_t start_tick, bool close_at_end)
    : script_(std::move(script)), tick_(start_tick), last_step_tick_(start_tick), close_at_end_(close_at_end) {}

bool HeadlessHost::Open(int width, int height, const std::string& title) {
  width_ = width;
  height_ = height;
  title_ = title;
  return true;
}

// A poll either delivers events or lets time pass, not both. An empty one moves the clock by
// wait_ms, or by 1 when that is not positive, and returns nothing even if the script has just
// queued input; that comes with the next poll. With waits of 16 ms, a script step follows 30 empty
// polls (480 ms).
void HeadlessHost::PollEvents(std::vector<HostEvent>& out, int wait_ms) {
  ++polls_;
  if (pending_.empty()) {
    tick_ += uint32_t(wait_ms > 0 ? wait_ms : 1);
    // Unsigned subtraction gives the right distance even when the tick wraps past zero between the
    // two readings.
    if (tick_ - last_step_tick_ >= kIdleStepMs) {
      last_step_tick_ = tick_;
      RunScript();
    }
    return;
  }
  out.insert(out.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

void HeadlessHost::WarpPointer(int x, int y) { MouseAt(x, y); }

// Takes the oldest queued answer, or returns -1 when there is none. The box is recorded either
// way, so MessageBoxesSeen also lists those left for the window system.
int HeadlessHost::AnswerMessageBox(const std::string& text, const std::string& caption, uint32_t) {
  boxes_.push_back(caption + ": " + text);
  std::fprintf(stderr, "message box: %s\n", boxes_.back().c_str());
  if (answers_.empty()) return -1;
  const int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

// Moving last_step_tick_ along makes the idle time count from the latest frame, so a program that
// keeps presenting gets its steps from here alone.
void HeadlessHost::AfterPresent() {
  ++frames_;
  tick_ += kFramePeriodMs;
  last_step_tick_ = tick_;
  RunScript();
}

// Does not return. _Exit runs no destructors or exit handlers and need not flush streams, hence
// the explicit flush.
void HeadlessHost::Fail(int line, const std::string& message) {
  std::fprintf(stderr, "script:%d: %s\n", line, message.c_str());
  std::fflush(stderr);
  healthy_ = false;
  std::_Exit(2);
}

void HeadlessHost::MouseAt(int x, int y) {
  HostEvent e;
  e.kind = HostEvent::Kind::kMouseMove;
  e.x = x;
  e.y = y;
  pending_.push_back(e);
}

void HeadlessHost::Button(int button, bool down, int x, int y) {
  HostEvent e;
  e.kind = HostEvent::Kind::kMouseButton;
  e.button = button;
  e.down = down;
  e.x = x;
  e.y = y;
  pending_.push_back(e);
}

// Runs commands until a wait, a quit or the end of the script, so those with no wait between them
// fall in the same step. Each return must clear in_script_, or the script would stop for good.
void HeadlessHost::RunScript() {
  // A screenshot or an answer may show a message box, whose loop presents frames of its own.
  if (in_script_) return;
  in_script_ = true;
  if (wait_frames_ > 0) {
    --wait_frames_;
    in_script_ = false;
    return;
  }
  while (next_ < script_.commands.size()) {
    const ScriptCommand c = script_.commands[next_++];
    using Op = ScriptCommand::Op;
    switch (c.op) {
      case Op::kWait:
        // The current step counts as the first: after "wait 3" two more steps only count down, and
        // the third runs the next command. "wait 0" goes straight on.
        wait_frames_ = c.a;
        if (wait_frames_ > 0) {
          --wait_frames_;
          in_script_ = false;
          return;
        }
        break;
      case Op::kMove:
        MouseAt(c.a, c.b);
        break;
      case Op::kClick:
      case Op::kRightClick: {
        const int button = c.op == Op::kClick ? 0 : 1;
        MouseAt(c.a, c.b);
        Button(button, true, c.a, c.b);
        Button(button, false, c.a, c.b);
        break;
      }
      case Op::kDown:
        MouseAt(c.a, c.b);
        Button(0, true, c.a, c.b);
        break;
      case Op::kWheel: {
        HostEvent e;
        e.kind = HostEvent::Kind::kMouseWheel;
        e.wheel = c.a;
        pending_.push_back(e);
        break;
      }
      case Op::kUp:
        MouseAt(c.a, c.b);
        Button(0, false, c.a, c.b);
        break;
      case Op::kDoubleClick:
        MouseAt(c.a, c.b);
        Button(0, true, c.a, c.b);
        Button(0, false, c.a, c.b);
        Button(0, true, c.a, c.b);
        Button(0, false, c.a, c.b);
        break;
      case Op::kKey: {
        KeyStroke stroke;
        // The result needs no check here for a script from ParseScript, which has already refused
        // unknown key names.
        ParseKeyName(c.text, stroke);
        HostEvent e;
        e.kind = HostEvent::Kind::kKey;
        if (stroke.modifiers & 2) {
          e.key = 0x12;  // Alt first, as a player's fingers do
          e.down = true;
          e.modifiers = 2;
          pending_.push_back(e);
        }
        e.key = stroke.key;
        e.modifiers = stroke.modifiers;
        e.down = true;
        pending_.push_back(e);
        // The character comes between key down and key up. "alt+f" thus queues five events: Alt
        // down, F down, the character f, F up, Alt up. Control and Shift show only as modifier
        // bits.
        if (stroke.character) {
          HostEvent ch;
          ch.kind = HostEvent::Kind::kChar;
          ch.character = stroke.character;
          ch.modifiers = stroke.modifiers;
          pending_.push_back(ch);
        }
        e.down = false;
        pending_.push_back(e);
        if (stroke.modifiers & 2) {
          e.key = 0x12;
          e.modifiers = 0;
          pending_.push_back(e);
        }
        break;
      }
      case Op::kType:
        // Unsigned, so that bytes above 127 keep their values of 128 to 255. Typing sends
        // characters without key events.
        for (unsigned char ch : c.text) {
          HostEvent e;
          e.kind = HostEvent::Kind::kChar;
          e.character = ch;
          pending_.push_back(e);
        }
        break;
      case Op::kAnswer:
        // An answer that finds no open box is kept for a later AnswerMessageBox.
        if (!AnswerOpenMessageBox(c.a)) answers_.push_back(c.a);
        break;
      case Op::kScreenshot:
        if (!WriteDesktopPng(c.text)) Fail(c.line, "cannot write " + c.text);
        break;
      case Op::kExpectTitle:
        if (title_ != c.text) Fail(c.line, "the title is '" + title_ + "', not '" + c.text + "'");
        break;
      case Op::kExpectRaised:
        if (raised_ != c.a) Fail(c.line, "raised " + std::to_string(raised_) + " times, not " + std::to_string(c.a));
        break;
      case Op::kExpectFullScreen:
        if (full_screen_ != (c.a != 0)) Fail(c.line, full_screen_ ? "the screen is full, not a window" : "the screen is a window, not full");
        break;
      case Op::kSleep:
        // Real time passes (another program may act meanwhile); the fake clock stands still.
        std::this_thread::sleep_for(std::chrono::milliseconds(c.a));
        break;
      case Op::kQuit: {
        HostEvent e;
        e.kind = HostEvent::Kind::kClose;
        pending_.push_back(e);
        // Whatever follows a quit waits for the program to go.
        in_script_ = false;
        return;
      }
    }
  }
  // The script has run out: close as the player would, and give the program time to go.
  if (!close_at_end_) {
    in_script_ = false;
    return;
  }
  // The close is queued once, at the first step after the script's end. Later steps, idle ones
  // included, only count: 400 pass and the 401st fails.
  if (frames_after_end_ == 0) {
    HostEvent e;
    e.kind = HostEvent::Kind::kClose;
    pending_.push_back(e);
  }
  if (++frames_after_end_ > kFramesToQuitAfterScript) {
    Fail(script_.commands.empty() ? 0 : script_.commands.back().line, "the script ended but the program did not quit");
  }
  in_script_ = false;
}

std::unique_ptr<Host> CreateHeadlessHostFromEnvironment() {
  Script script;
  if (const char* path = std::getenv("PONDARA_SCRIPT"); path && *path) {
    std::string source;
    if (!ReadWholeFile(path, source)) {
      std::fprintf(stderr, "script: cannot read %s\n", path);
      std::exit(2);
    }
    script = ParseScript(source, CurrentDirectory());
    if (!script.error.empty()) {
      std::fprintf(stderr, "%s\n", script.error.c_str());
      std::exit(2);
    }
  }
  uint32_t start = 1000;
  // Base 0 also accepts hexadecimal. A start of 0xFFFFFF00 is 256 ms before the tick wraps, which
  // the sixth frame of 48 ms passes.
  if (const char* tick = std::getenv("PONDARA_START_TICK"); tick && *tick) start = uint32_t(std::strtoul(tick, nullptr, 0));
  return std::make_unique<HeadlessHost>(std::move(script), start, true);
}

}  // namespace plat
