/*
 * Escapes the strings byte by byte and ends each with CR LF, so an empty string still makes a
 * line; on failure `bytes` keeps what was written so far.
 */
#include "tools/data/res_writer.h"

bool WriteResText(const std::vector<std::string>& strings, std::string& bytes, std::string& error) {
  bytes.clear();
  for (size_t k = 0; k < strings.size(); ++k) {
    for (const char c : strings[k]) {
      if (c == '\r' || c == '\0') {
        error = "string " + std::to_string(k + 1) + " holds a CR or a 0 byte";
        return false;
      }
      if (c == '\\') {
        bytes += "\\\\";
      } else if (c == '\n') {
        bytes += "\\n";
      } else {
        bytes += c;
      }
    }
    bytes += "\r\n";
  }
  return true;
}
