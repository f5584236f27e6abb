/*
 * Turns script text into a list of commands, checking every line before anything runs. ParseScript
 * splits a line into a verb and its arguments and stops at the first mistake, so the caller gets
 * either the whole script or an error with no commands. ParseKeyName serves twice: here to refuse
 * unknown keys, and in the headless host to turn the stored name into a stroke.
 */
#include "platform/headless/script.h"

#include <cctype>
#include <cstdint>
#include <map>
#include <sstream>

#include "platform/messages.h"

namespace plat {
namespace {

std::string Lower(std::string text) {
  // tolower is undefined for negative values, which a plain char above 127 can be, hence the cast.
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Accepts a word only if it is a number to its last character: "12x" stops after two of three and
// is refused. stoi throws for words that are no number and for values too large for an int, and
// both give false. A refused word may still have changed value.
bool ParseInt(const std::string& word, int& value) {
  if (word.empty()) return false;
  size_t used = 0;
  try {
    value = std::stoi(word, &used);
  } catch (...) {
    return false;
  }
  return used == word.size();
}

// Names are in lower case because ParseKeyName lowers its input before the lookup.
const std::map<std::string, uint16_t>& NamedKeys() {
  static const std::map<std::string, uint16_t> keys = {
      {"enter", VK_RETURN}, {"return", VK_RETURN}, {"escape", VK_ESCAPE}, {"esc", VK_ESCAPE},
      {"tab", VK_TAB}, {"space", VK_SPACE}, {"backspace", VK_BACK}, {"left", VK_LEFT},
      {"right", VK_RIGHT}, {"up", VK_UP}, {"down", VK_DOWN}, {"home", VK_HOME}, {"end", VK_END},
      {"pageup", VK_PRIOR}, {"pagedown", VK_NEXT}, {"insert", VK_INSERT}, {"delete", VK_DELETE},
      {"pause", VK_PAUSE}, {"break", VK_CANCEL}, {"alt", VK_MENU}, {"ctrl", VK_CONTROL},
      {"shift", VK_SHIFT},
  };
  return keys;
}

}  // namespace

// Strips modifier prefixes in any order, then tries a single letter or digit, F1 to F12 and the
// named keys. "ctrl+shift+s" gives modifiers 5, key 'S' and no character. On failure stroke may
// hold the modifiers already read.
bool ParseKeyName(const std::string& name, KeyStroke& stroke) {
  std::string rest = Lower(name);
  stroke = {};
  for (;;) {
    if (rest.rfind("ctrl+", 0) == 0) {
      stroke.modifiers |= 1;
      rest = rest.substr(5);
    } else if (rest.rfind("alt+", 0) == 0) {
      stroke.modifiers |= 2;
      rest = rest.substr(4);
    } else if (rest.rfind("shift+", 0) == 0) {
      stroke.modifiers |= 4;
      rest = rest.substr(6);
    } else {
      break;
    }
  }
  if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
    const char c = rest[0];
    stroke.key = uint16_t(std::toupper(static_cast<unsigned char>(c)));
    // Control suppresses the character. The name was lowered above, so "A" types a small a and a
    // capital needs "shift+a"; "shift+1" still types 1.
    if (!(stroke.modifiers & 1)) stroke.character = uint8_t((stroke.modifiers & 4) ? std::toupper(c) : c);
    return true;
  }
  // The length check leaves a lone "f" to be the letter. "f10" gives VK_F1 + 9, while "f13" falls
  // through to the table and is refused.
  if (rest.size() >= 2 && rest[0] == 'f') {
    int n = 0;
    if (ParseInt(rest.substr(1), n) && n >= 1 && n <= 12) {
      stroke.key = uint16_t(VK_F1 + n - 1);
      return true;
    }
  }
  auto it = NamedKeys().find(rest);
  if (it == NamedKeys().end()) return false;
  stroke.key = it->second;
  if (stroke.key == VK_SPACE && !(stroke.modifiers & 1)) stroke.character = ' ';
  return true;
}

Script ParseScript(const std::string& source, const std::string& base_dir) {
  Script script;
  std::istringstream in(source);
  std::string raw;
  int line_number = 0;
  // Clears the commands read so far, so that a script with a mistake on its last line does not run
  // in part.
  auto fail = [&](const std::string& message) {
    script.error = "script:" + std::to_string(line_number) + ": " + message;
    script.commands.clear();
    return script;
  };
  while (std::getline(in, raw)) {
    ++line_number;
    // getline removes the line feed only, so a file with CRLF endings would leave a carriage
    // return in titles and paths.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const size_t start = raw.find_first_not_of(" \t");
    // A # starts a comment only as the first character after blanks; later in a line it belongs to
    // the arguments. Skipped lines still count in line_number, so errors name the right line.
    if (start == std::string::npos || raw[start] == '#') continue;
    const std::string line = raw.substr(start);
    const size_t space = line.find_first_of(" \t");
    const std::string verb = Lower(line.substr(0, space));
    // Blanks after the verb alone leave nothing: the rest starts at the first word, if any.
    const size_t rest_start = space == std::string::npos ? space : line.find_first_not_of(" \t", space);
    // Keeps inner and trailing blanks, which "type" and "expect-title" need. Verbs that take
    // numbers or a key use the split words in args instead.
    const std::string rest = rest_start == std::string::npos ? "" : line.substr(rest_start);
    std::istringstream words(rest);
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);

    ScriptCommand c;
    c.line = line_number;
    auto point = [&](ScriptCommand::Op op) -> bool {
      c.op = op;
      return args.size() == 2 && ParseInt(args[0], c.a) && ParseInt(args[1], c.b);
    };
    if (verb == "wait") {
      c.op = ScriptCommand::Op::kWait;
      if (args.size() != 1 || !ParseInt(args[0], c.a) || c.a < 0) return fail("wait takes a number of frames");
    } else if (verb == "move") {
      if (!point(ScriptCommand::Op::kMove)) return fail("move takes X Y");
    } else if (verb == "click") {
      if (!point(ScriptCommand::Op::kClick)) return fail("click takes X Y");
    } else if (verb == "rclick") {
      if (!point(ScriptCommand::Op::kRightClick)) return fail("rclick takes X Y");
    } else if (verb == "down") {
      if (!point(ScriptCommand::Op::kDown)) return fail("down takes X Y");
    } else if (verb == "up") {
      if (!point(ScriptCommand::Op::kUp)) return fail("up takes X Y");
    } else if (verb == "dclick") {
      if (!point(ScriptCommand::Op::kDoubleClick)) return fail("dclick takes X Y");
    } else if (verb == "key") {
      c.op = ScriptCommand::Op::kKey;
      KeyStroke stroke;
      if (args.size() != 1 || !ParseKeyName(args[0], stroke)) return fail("unknown key '" + rest + "'");
      // The name is stored rather than the stroke; the host parses it again when the command runs.
      c.text = args[0];
    } else if (verb == "type") {
      c.op = ScriptCommand::Op::kType;
      c.text = rest;
    } else if (verb == "answer") {
      c.op = ScriptCommand::Op::kAnswer;
      if (args.size() != 1 || !ParseInt(args[0], c.a) || c.a < 1) return fail("answer takes a button number");
    } else if (verb == "screenshot") {
      c.op = ScriptCommand::Op::kScreenshot;
      if (rest.empty()) return fail("screenshot takes a path");
      // Uses the rest of the line, not args, so a path may contain blanks.
      c.text = rest[0] == '/' ? rest : base_dir + "/" + rest;
    } else if (verb == "expect-title") {
      c.op = ScriptCommand::Op::kExpectTitle;
      c.text = rest;
    } else if (verb == "expect-raised") {
      c.op = ScriptCommand::Op::kExpectRaised;
      if (args.size() != 1 || !ParseInt(args[0], c.a) || c.a < 0) return fail("expect-raised takes a count");
    } else if (verb == "expect-fullscreen") {
      c.op = ScriptCommand::Op::kExpectFullScreen;
      if (args.size() != 1 || !ParseInt(args[0], c.a) || c.a < 0 || c.a > 1) return fail("expect-fullscreen takes 0 or 1");
    } else if (verb == "sleep") {
      c.op = ScriptCommand::Op::kSleep;
      if (args.size() != 1 || !ParseInt(args[0], c.a) || c.a < 0 || c.a > 60000) return fail("sleep takes milliseconds (up to 60000)");
    } else if (verb == "wheel") {
      c.op = ScriptCommand::Op::kWheel;
      if (args.size() != 1 || !ParseInt(args[0], c.a) || c.a == 0) return fail("wheel takes notches (negative: toward the player)");
    } else if (verb == "quit") {
      c.op = ScriptCommand::Op::kQuit;
    } else {
      return fail("unknown command '" + verb + "'");
    }
    script.commands.push_back(c);
  }
  return script;
}

}  // namespace plat
