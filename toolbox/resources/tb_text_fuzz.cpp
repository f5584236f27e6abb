// Text tables: loading (with and without escapes) and every lookup over the loaded strings.
// fuzz seeds: RES
#include <cstring>

#include "toolbox/resources/tb_fuzz_input.h"
#include "toolbox/resources/tb_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int flags = data[0] & kTBTextPlainBackslashes;
  const TBFuzzInputFile input(data + 1, size - 1, ".res");
  constexpr int kFirst = 1000;
  TBText* table = TBText::Load(kFirst, input.Path(), flags);
  if (!table) return 0;
  const int count = TBText::Count(kFirst);
  for (int n = kFirst; n < kFirst + count && n < kFirst + 512; ++n) {
    const char* s = TBText::Get(n);
    if (!s || std::strlen(s) > size) __builtin_trap();  // every number inside answers, from the file
    TBText::SectionLength(n);
  }
  for (char marker : {'!', '}', '%'})
    for (int n = 1; n < 4; ++n) TBText::FindSection(kFirst, marker, n);
  if (TBText::Get(kFirst + count) != nullptr) __builtin_trap();  // one past the end answers nothing
  table->Release();
  return 0;
}
