/*
 * Turns a registry source into a TextTable, line by line, and stops at the first mistake with a
 * message naming origin and line. The single @table line must come before the texts, whose numbers
 * start at 1 and ascend. Lines() then spreads the sparse map into a dense list.
 */
#include "tools/data/text_registry.h"

#include <cstdlib>
#include <sstream>

namespace {

bool Unescape(const std::string& text, std::string& out) {
  out.clear();
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] != '\\') {
      out += text[k];
      continue;
    }
    // Steps onto the character after the backslash; a backslash that ends the text has none and
    // fails.
    if (++k == text.size()) return false;
    switch (text[k]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      default: return false;
    }
  }
  return true;
}

bool ParseNumber(const std::string& text, long& value) {
  // Nine digits reach at most 999999999, so the later casts to int lose nothing.
  if (text.empty() || text.size() > 9) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  value = std::strtol(text.c_str(), nullptr, 10);
  return true;
}

}  // namespace

std::vector<std::string> TextTable::Lines() const {
  // The map is ordered, so its last key is the highest number: texts 1, 3 and 4 give four lines,
  // the second empty.
  std::vector<std::string> lines(texts.empty() ? 0 : texts.rbegin()->first);
  for (const auto& [number, text] : texts) lines[number - 1] = text;
  return lines;
}

bool ParseTextTable(const std::string& source, const std::string& origin, TextTable& table, std::string& error) {
  table = {};
  std::istringstream in(source);
  std::string line;
  int line_number = 0;
  const auto fail = [&](const std::string& why) {
    error = origin + ":" + std::to_string(line_number) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("@table ", 0) == 0) {
      std::istringstream fields(line.substr(7));
      std::string file, first, rest;
      long value = 0;
      if (!table.file.empty()) return fail("a second @table line");
      // Reading into rest succeeds only when there is a third field, which makes the line an
      // error.
      if (!(fields >> file >> first) || (fields >> rest) || !ParseNumber(first, value)) {
        return fail("expected \"@table FILE FIRST\"");
      }
      table.file = file;
      table.first = static_cast<int>(value);
      continue;
    }
    if (table.file.empty()) return fail("texts before the @table line");
    const size_t tab = line.find('\t');
    long number = 0;
    if (tab == std::string::npos || !ParseNumber(line.substr(0, tab), number) || number < 1) {
      return fail("expected a text number from 1, a tab and the text");
    }
    // This also rejects duplicates, but gaps are allowed.
    if (!table.texts.empty() && number <= table.texts.rbegin()->first) return fail("text numbers must ascend");
    std::string text;
    // Only the first tab separates, so leading spaces and further tabs belong to the text, which
    // may be empty.
    if (!Unescape(line.substr(tab + 1), text)) return fail("a backslash must be followed by n, t or another backslash");
    table.texts[static_cast<int>(number)] = text;
  }
  if (table.file.empty()) {
    error = origin + ": no @table line";
    return false;
  }
  return true;
}

std::string TextRegistryDirectory() {
  // The sources sit beside this file in the source tree.
  const std::string self = __FILE__;
  // __FILE__ is the path as the compiler was given it, so a relative one depends on the working
  // directory.
  return self.substr(0, self.rfind('/')) + "/texts";
}
