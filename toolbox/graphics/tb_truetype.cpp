/*
 * A requested face name is mapped to an installed font file, opened and sized through FreeType,
 * and drawn as one-bit glyphs for all 256 character codes. The constructor does the search and the
 * sizing; if either fails it drops the face state, and that null pointer is what later marks the
 * font as unusable. Rasterising turns each code into Unicode, picks the primary or fallback face,
 * renders, checks that the measures fit their narrow fields and hands the bitmap to the packer.
 * Results reach the caller's structure only after every code has succeeded.
 */
#include "toolbox/graphics/tb_truetype.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/files.h"
#include "toolbox/core/tb_status.h"

namespace {

// The upper half of the 8-bit character set as Unicode; 0 where Windows-1252 leaves a code out.
constexpr std::array<uint16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The character a code stands for; 0 for the control codes, which have no glyph.
uint32_t CharacterOf(int code) {
  if (code < 0x20 || code == 0x7F) return 0;
  if (code >= 0x80 && code < 0xA0) return kCp1252High[code - 0x80];
  // ASCII and 0xA0-0xFF have the same numbers in Windows-1252 and Unicode, so only 0x80-0x9F needs
  // the table.
  return uint32_t(code);
}

// The files of one family, by name in the font directories.
struct FontFamily {
  const char* regular;
  const char* bold;   // nullptr: the regular outlines are emboldened
  const char* small;  // the optical size drawn for small cells (nullptr: the regular file)
};

constexpr FontFamily kDejaVuSans = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", nullptr};
constexpr FontFamily kDejaVuSerif = {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", nullptr};
constexpr FontFamily kDejaVuMono = {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", nullptr};
// The bold file of EB Garamond holds only the ASCII letters, so bold is made from the regular.
constexpr FontFamily kEBGaramond = {"EBGaramond12-Regular.otf", nullptr, "EBGaramond08-Regular.otf"};
// An exclusive limit: a cell of 23 takes the small file, one of 24 the regular.
constexpr int32_t kSmallCellHeight = 24;

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return lowered;
}

// The order of the tests decides names that hold several words: "DejaVu Sans Mono" must meet
// "mono" before "sans", and "MS Sans Serif" must meet "sans" before "serif".
const FontFamily& FamilyOf(std::string_view faceName) {
  const std::string face = Lowered(faceName);
  const auto has = [&face](const char* word) { return face.find(word) != std::string::npos; };
  if (has("garamond")) return kEBGaramond;
  if (has("mono") || has("courier") || has("fixed") || has("console")) return kDejaVuMono;
  if (has("sans")) return kDejaVuSans;
  if (has("serif") || has("times") || has("roman") || has("georgia")) return kDejaVuSerif;
  return kDejaVuSans;
}

std::string FindFile(const char* name, const std::vector<std::string>& directories) {
  if (!name) return {};
  for (const std::string& directory : directories) {
    // The first directory that has the file wins, so directories from the environment override the
    // system ones.
    const std::string path = directory + "/" + name;
    if (plat::FileExists(path)) return path;
  }
  return {};
}

// 26.6 fixed point to whole pixels, rounded.
int32_t Pixels(FT_Pos value) { return int32_t((value + 32) >> 6); }

template <typename Field>
bool Fits(int64_t value) {
  // The value arrives as 64 bits, so it is compared before any narrowing cast could wrap it into
  // range.
  return value >= std::numeric_limits<Field>::min() && value <= std::numeric_limits<Field>::max();
}

// FreeType gives a blank glyph such as the space a 1 x 1 bitmap without ink; it is stored as
// a glyph without bitmap.
bool HasInk(const FT_Bitmap& bitmap) {
  // One bit per pixel, rounded up to whole bytes: a width of 9 takes 2 bytes. The pitch may be
  // larger, so it is used only to step between rows.
  const uint32_t rowBytes = (bitmap.width + 7) / 8;
  for (uint32_t row = 0; row < bitmap.rows; ++row) {
    const uint8_t* source = bitmap.buffer + int64_t{bitmap.pitch} * row;
    if (std::any_of(source, source + rowBytes, [](uint8_t b) { return b != 0; })) return true;
  }
  return false;
}

}  // namespace

TBFontFiles TBFindFontFiles(std::string_view faceName, int32_t weight, int32_t cellHeight,
                            const std::vector<std::string>& directories) {
  const FontFamily& family = FamilyOf(faceName);
  const std::string regular = FindFile(family.regular, directories);
  TBFontFiles files;
  if (weight >= 600) {
    files.primary = FindFile(family.bold, directories);
    if (!files.primary.empty()) return files;
    // Without a bold file the search goes on as for normal weight. Bold Garamond at 18 thus gets
    // the small file, the regular one as fallback, and emboldening.
    files.embolden = true;
  }
  files.primary = cellHeight < kSmallCellHeight ? FindFile(family.small, directories) : std::string();
  if (files.primary.empty()) {
    files.primary = regular;
  } else {
    files.fallback = regular;
  }
  return files;
}

std::vector<std::string> TBFontDirectories() {
  std::vector<std::string> directories;
  if (const char* extra = std::getenv("PONDARA_FONT_DIRS")) {
    std::string_view list = extra;
    while (!list.empty()) {
      const size_t colon = list.find(':');
      // Empty parts are skipped: "a::b" gives "a" and "b", and a trailing colon adds nothing.
      if (colon != 0) directories.emplace_back(list.substr(0, colon));
      if (colon == std::string_view::npos) break;
      list.remove_prefix(colon + 1);
    }
  }
  for (const char* directory :
       {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/opentype/ebgaramond", "/usr/share/fonts/truetype/ebgaramond"}) {
    directories.emplace_back(directory);
  }
  return directories;
}

struct TBTrueTypeFont::Faces {
  FT_Library library = nullptr;
  FT_Face primary = nullptr;
  FT_Face fallback = nullptr;
  bool embolden = false;
  int32_t ascent = 0;
  int32_t cellHeight = 0;

  Faces() = default;
  Faces(const Faces&) = delete;
  Faces& operator=(const Faces&) = delete;
  // The faces belong to the library and must go first, since closing the library destroys its
  // remaining faces. The null checks let this clean up after an Open that stopped halfway.
  ~Faces() {
    if (fallback) FT_Done_Face(fallback);
    if (primary) FT_Done_Face(primary);
    if (library) FT_Done_FreeType(library);
  }

  FT_Face OpenFace(const std::string& file) const {
    FT_Face face = nullptr;
    if (file.empty() || FT_New_Face(library, file.c_str(), 0, &face) != 0) return nullptr;
    return face;
  }

  // Sizes the faces the way the window system sizes a font: a positive height is the whole
  // cell, ascent plus descent as the font's own metrics give them; a negative one the em.
  bool Open(const TBFontFiles& files, int32_t height) {
    if (height == 0 || FT_Init_FreeType(&library) != 0) return false;
    primary = OpenFace(files.primary);
    if (!primary || !FT_IS_SCALABLE(primary) || primary->units_per_EM == 0) return false;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(primary, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF. The general metrics then serve
    // instead, where the descender is normally negative and so has its sign turned.
    const bool windowsMetrics = os2 && os2->version != 0xFFFF && os2->usWinAscent != 0;
    const int64_t fontAscent = windowsMetrics ? os2->usWinAscent : primary->ascender;
    const int64_t fontDescent = windowsMetrics ? os2->usWinDescent : -int64_t{primary->descender};
    if (fontAscent <= 0 || fontDescent < 0) return false;
    // With 1000 units per em, ascent 900 and descent 300, a height of 24 gives an em of 24 * 1000
    // / 1200 = 20, an ascent of 18 and a cell of 24. A height of -20 gives the same em, and the
    // cell is then 18 + 6 = 24.
    const double em = height > 0 ? double(height) * primary->units_per_EM / double(fontAscent + fontDescent) : -double(height);
    // FreeType takes the size in 1/64 points, and at 72 dpi a point is a pixel: an em of 20
    // becomes 1280.
    const FT_F26Dot6 size = FT_F26Dot6(std::lround(em * 64));
    if (size <= 0 || FT_Set_Char_Size(primary, 0, size, 72, 72) != 0) return false;
    // The fallback is optional: if it cannot be opened or sized it is dropped and the primary face
    // serves alone.
    fallback = OpenFace(files.fallback);
    if (fallback && (!FT_IS_SCALABLE(fallback) || FT_Set_Char_Size(fallback, 0, size, 72, 72) != 0)) {
      FT_Done_Face(fallback);
      fallback = nullptr;
    }
    embolden = files.embolden;
    const double scale = em / primary->units_per_EM;
    ascent = int32_t(std::lround(double(fontAscent) * scale));
    cellHeight = height > 0 ? height : ascent + int32_t(std::lround(double(fontDescent) * scale));
    return true;
  }

  // The face that draws a character: the primary one unless only the fallback has it.
  FT_Face FaceFor(uint32_t character) const {
    if (fallback && FT_Get_Char_Index(primary, character) == 0 && FT_Get_Char_Index(fallback, character) != 0) {
      return fallback;
    }
    return primary;
  }
};

namespace {
uint64_t NextSerial() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

TBTrueTypeFont::TBTrueTypeFont(std::string_view faceName, int32_t height, int32_t weight)
    : faceName_(faceName), serial_(NextSerial()), faces_(std::make_unique<Faces>()) {
  const int32_t cellHeight = height < 0 ? -height : height;
  // The request's sign has meaning only for Open; the file search gets the plain size, so -18 also
  // counts as small.
  if (!faces_->Open(TBFindFontFiles(faceName, weight, cellHeight, TBFontDirectories()), height)) faces_.reset();
}

// Defined here because the unique_ptr needs the complete Faces type to delete it.
TBTrueTypeFont::~TBTrueTypeFont() = default;

int TBTrueTypeFont::Rasterise(TBFontFileContents& contents) const {
  if (!faces_ || !Fits<uint8_t>(faces_->cellHeight)) return kTBBadData;
  TBGlyphPacker packer;
  for (int code = 0; code < 256; ++code) {
    TBGlyph glyph;
    glyph.cellHeight = uint8_t(faces_->cellHeight);
    const uint32_t character = CharacterOf(code);
    if (character == 0) {
      // Codes without a character still get an entry, with the cell height set and no advance or
      // bitmap.
      if (!packer.Add(uint8_t(code), glyph, nullptr, 0)) return kTBBadData;
      continue;
    }
    const FT_Face face = faces_->FaceFor(character);
    // A character that neither face has loads the font's missing-character glyph, so it does not
    // fail the whole font.
    if (FT_Load_Char(face, character, FT_LOAD_TARGET_MONO) != 0) return kTBBadData;
    // Emboldening works on the outline, so it must come before rendering.
    if (faces_->embolden) FT_GlyphSlot_Embolden(face->glyph);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) return kTBBadData;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // FreeType measures the bitmap's top upwards from the baseline, the glyph entry downwards from
    // the cell's top. An ascent of 18 and a bitmap top of 13 give 5.
    const int64_t top = int64_t{faces_->ascent} - slot->bitmap_top;
    const int64_t advance = Pixels(slot->advance.x);
    if (!Fits<int8_t>(slot->bitmap_left) || !Fits<int8_t>(top) || !Fits<uint8_t>(bitmap.width) ||
        !Fits<uint8_t>(bitmap.rows) || !Fits<uint8_t>(advance) || bitmap.pixel_mode != FT_PIXEL_MODE_MONO ||
        bitmap.pitch < 0) {
      return kTBBadData;
    }
    glyph.advance = uint8_t(advance);
    // A glyph without ink keeps its advance but zero width and height, so a space still moves the
    // pen.
    if (HasInk(bitmap)) {
      glyph.left = int8_t(slot->bitmap_left);
      glyph.top = int8_t(top);
      glyph.width = uint8_t(bitmap.width);
      glyph.height = uint8_t(bitmap.rows);
    }
    if (!packer.Add(uint8_t(code), glyph, bitmap.buffer, bitmap.pitch)) return kTBBadData;
  }
  // Filled only now, so a failure on any code leaves the caller's contents as they were.
  contents.faceName = faceName_.substr(0, kTBFontFaceNameMax);
  contents.glyphs = packer.Glyphs();
  contents.data = std::move(packer.Data());
  return kTBOk;
}
