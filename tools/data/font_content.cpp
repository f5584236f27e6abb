// The game's bitmap fonts, rendered from the free TrueType faces at sizes that read well in
// the 640 x 480 play window.
#include "tools/data/font_content.h"

#include "toolbox/core/tb_status.h"
#include "toolbox/graphics/tb_truetype.h"
#include "tools/data/bitmap_bytes.h"

namespace {

constexpr const char* kSans = "Arial";
constexpr const char* kSerif = "Garamond";

}  // namespace

const std::vector<GameFont>& GameFonts() {
  // Heights are cell heights (ascent + descent) in pixels.
  static const std::vector<GameFont> fonts = {
      {"GENERIC.TBF", kSans, 15, kTBFontWeightNormal},     // message dialog text and labels
      {"DESCRIPT.tbf", kSerif, 18, kTBFontWeightNormal},   // help bubbles, as the game itself builds it
      {"riversel1.tbf", kSans, 14, kTBFontWeightNormal},   // river selection
      {"clock.tbf", kSans, 16, kTBFontWeightBold},         // the clock window's time
      {"conditns.tbf", kSans, 14, kTBFontWeightNormal},    // conditions screen
      {"envrnsel.tbf", kSans, 14, kTBFontWeightBold},      // environment choices
      {"envrndeg.tbf", kSans, 12, kTBFontWeightNormal},    // temperatures beside them
      {"Luresel.tbf", kSans, 13, kTBFontWeightNormal},     // lure and fly panel, keep-or-release dialog
      {"Rodsel.tbf", kSans, 13, kTBFontWeightNormal},      // rod panel
      {"rbtfont.tbf", kSans, 12, kTBFontWeightBold},       // rod names on the control panel
      {"SIGNIN1.tbf", kSans, 15, kTBFontWeightNormal},     // sign-in list rows
      {"SIGNIN2.tbf", kSerif, 24, kTBFontWeightBold},      // sign-in list heading
      {"lwlarge.tbf", kSerif, 22, kTBFontWeightBold},      // live well, the selected fish
      {"lwsmall.tbf", kSans, 13, kTBFontWeightNormal},     // live well entries
      {"hallfame.tbf", kSans, 14, kTBFontWeightNormal},    // hall of fame rows
      {"CGLARGE.tbf", kSerif, 36, kTBFontWeightBold},      // the angler's name on the congratulations
      {"pn01.tbf", kSans, 13, kTBFontWeightNormal},        // briefing check box label
      {"pn02.tbf", kSerif, 18, kTBFontWeightNormal},       // briefing text
      {"status.tbf", kSans, 18, kTBFontWeightNormal},      // standings rows, drawn 4 pixels closer than the cell
      {"CHAT.TBF", kSans, 13, kTBFontWeightNormal},        // chat lines
  };
  return fonts;
}

bool RenderGameFont(const GameFont& font, std::string& file) {
  TBFontFileContents contents;
  if (TBTrueTypeFont(font.face, font.height, font.weight).Rasterise(contents) != kTBOk) return false;
  const std::string chunk = TBEncodeFontChunk(contents);
  ByteWriter writer;
  writer.Tag("TBF:");
  writer.U32(uint32_t(chunk.size()));
  writer.Bytes(chunk.data(), chunk.size());
  file = writer.Take();
  return true;
}

void AddFontContent(DataSet& data) {
  for (const GameFont& font : GameFonts()) {
    std::string file;
    if (!RenderGameFont(font, file)) {
      data.Fail(std::string(font.file) + ": cannot be rendered from \"" + font.face +
                "\" (are fonts-dejavu-core and fonts-ebgaramond installed?)");
      return;
    }
    data.AddResource(font.file, std::move(file));
  }
}
