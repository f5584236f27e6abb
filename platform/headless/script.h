// The headless host's automation script: one command a line, run at frame boundaries.
#pragma once

#include <string>
#include <vector>

namespace plat {

struct ScriptCommand {
  enum class Op { kWait, kMove, kClick, kRightClick, kDown, kUp, kDoubleClick, kKey, kType, kAnswer,
                  kScreenshot, kExpectTitle, kExpectRaised, kExpectFullScreen, kSleep, kQuit, kWheel };
  Op op = Op::kWait;
  int line = 0;
  int a = 0;  // frames, x, the answer, or the wheel's notches
  int b = 0;  // y
  std::string text;  // key name, text, path or title
};

struct Script {
  std::vector<ScriptCommand> commands;
  std::string error;  // "script:LINE: message" when the script did not parse
};

// Parses a script. Relative paths are made absolute against base_dir.
Script ParseScript(const std::string& source, const std::string& base_dir);

// A key name as the script writes it ("a", "enter", "ctrl+s", "alt+f", "f10").
struct KeyStroke {
  uint16_t key = 0;       // virtual key
  uint8_t character = 0;  // the character it types, 0 for none
  uint8_t modifiers = 0;  // 1 Control, 2 Alt, 4 Shift
};
bool ParseKeyName(const std::string& name, KeyStroke& stroke);

}  // namespace plat
