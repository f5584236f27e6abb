// Feeds arbitrary bytes to the screen library readers: the binary file and its text twin.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "toolbox/resources/tb_file.h"
#include "world/screen_library.h"

// Runs both readers on the same bytes with one record number. The text half comes first and needs
// no file, so a failed temporary file skips just the binary half.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The first byte picks record 1 to 4, so even small inputs can ask for a record past the first.
  const int k = size > 0 ? 1 + data[0] % 4 : 1;

  std::vector<std::string_view> lines;
  // The line views point into bytes, which has to outlive them.
  std::string_view rest(bytes);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    lines.push_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  ScreenRecord record;
  ReadScreenRecordText(lines, k, record);

  char path[] = "/tmp/screen-library-fuzz-XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) return 0;
  if (::write(fd, data, size) == static_cast<ssize_t>(size)) {
    TBFile file;
    if (file.Open(path, "rb")) {
      ReadScreenRecord(file, k, record);
      std::array<uint16_t, kScreenTiles> tiles;
      std::array<TileRecord, kScreenTiles> records;
      ReadScreenFileLine(file, k, data[size > 1 ? 1 : 0] % 14, size % 2 == 0, tiles, records);
    }
  }
  ::close(fd);
  ::unlink(path);
  return 0;
}
