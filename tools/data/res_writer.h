// Writes numbered text tables (RES files): one CR LF line per string, with a backslash before
// every backslash and "\n" for a line feed inside a string.
#pragma once

#include <string>
#include <vector>

// The file's bytes; false when a string holds a CR or a 0 byte, which no line can carry.
bool WriteResText(const std::vector<std::string>& strings, std::string& bytes, std::string& error);
