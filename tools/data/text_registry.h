// The text registry: plain source files (tools/data/texts/*.txt) from which the data builder
// makes the numbered text tables (RES files). The format is described at the top of
// texts/pondara.txt.
#pragma once

#include <map>
#include <string>
#include <vector>

struct TextTable {
  std::string file;            // the RES file it becomes, e.g. "pondara.res"
  int first = 0;               // the number of its first line
  std::map<int, std::string> texts;  // text number (from 1) -> text

  // Line k holds text k + 1; numbers left out are empty lines.
  std::vector<std::string> Lines() const;
};

// origin names the source in messages ("pondara.txt:12: ...").
bool ParseTextTable(const std::string& source, const std::string& origin, TextTable& table, std::string& error);

// The directory of the registry's sources.
std::string TextRegistryDirectory();
