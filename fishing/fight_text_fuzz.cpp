// The fight's texts come from the text table and, for a peer's catch, from the network: any bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fishing/fight_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::array<std::string, 3> arguments = {std::string(text.substr(0, 16)), "12", "%s"};
  const std::string filled = FillText(text, arguments);
  const std::string shown = ShownAsText(text);
  const std::string caught = CatchText(text, text, int(size));
  return int(filled.size() + shown.size() + caught.size()) & 0;
}
