// The catalogue readers on arbitrary tables: the first bytes choose the selection, the rest are
// the lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fishing/tackle_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Bytes 0 to 3 pick the selections, so a shorter input stops here.
  if (size < 4) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);
  std::vector<std::string_view> lines;
  // Without a further '\n', find returns npos, which min caps at the text's size; start then
  // passes that size and ends the loop. Empty text still gives one empty line.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  LureSelection lure;
  // The remainders reach past the tables, such as categories 9 to 11.
  lure.category = data[0] % 12;
  lure.type = data[1] % 10;
  lure.pattern = data[2] % 10;
  LureCatalogue lures;
  ReadLureCatalogue(lines, lure, lures);
  RodSelection rod;
  rod.rod_type = data[0] % 4;
  rod.action = data[1] % 10;
  rod.line = data[3] % 6;
  RodCatalogue rods;
  ReadRodCatalogue(lines, rod, rods);
  RodFromNumber(data[3], rods, rod);
  return 0;
}
