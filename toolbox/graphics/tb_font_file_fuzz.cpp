// Font files: loaded, measured and drawn with every character.
// fuzz seeds: TBF
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/graphics/tb_font.h"
#include "toolbox/resources/tb_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TBFuzzInputFile input(data, size, ".tbf");
  TBFont* font = TBFont::Load(input.Path());
  if (!font) return 0;
  char text[256];
  // Characters 1 to 255; zero is left out because it would end the text.
  for (int i = 0; i < 255; ++i) text[i] = char(i + 1);
  text[255] = '\0';
  TBBuffer buffer(96, 32, true, 8);
  // Starting 40 pixels left of the buffer exercises clipping at the left edge, and the negative y
  // below does so at the top.
  font->Draw(&buffer, text, -40, 3);
  font->Draw(&buffer, "Ag\nq", 2, -4);
  font->TextWidth(text);
  font->TextHeight(text);
  font->Release();
  return 0;
}
