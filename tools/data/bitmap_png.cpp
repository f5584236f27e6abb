/*
 * Converts pictures between the game's formats and PNG, through libpng's simplified API. The topng
 * command opens a table, picks one picture and passes it to WriteBitmapPng; the frompng command
 * maps the PNG onto a palette with ReadPngInPalette and hands the result to the TBB or BMP writer.
 * The conversion functions return false and fill in an error text, and the two commands turn that
 * into a reported failure. Arguments are checked before any file is opened.
 */
#include "tools/data/bitmap_png.h"

#include <png.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/files.h"
#include "toolbox/core/tb_status.h"
#include "toolbox/graphics/tb_bitmap_table.h"

namespace {
const char* const kToPngUsage = "usage: pondara-data topng IN OUT.png [--palette PAL] [--index N]";
const char* const kFromPngUsage = "usage: pondara-data frompng IN.png OUT.tbb|OUT.bmp --palette PAL";

// Five bits to eight, the top bits repeated below so white stays white.
uint8_t Expand5(uint32_t v) { return uint8_t((v << 3) | (v >> 2)); }

// Only s is lowered, so the suffix must be given in lower case: "OUT.TBB" ends with ".tbb".
bool EndsWith(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  if (s.size() < n) return false;
  // The cast matters because tolower is undefined for negative char values, which bytes above 127
  // can be.
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  return true;
}

// --name VALUE options after the positional arguments.
bool Options(const CommandArgs& args, size_t first, std::map<std::string, std::string>& options) {
  // Names are stored without their dashes, and a repeated option keeps its last value. A name
  // without a value fails; unknown names are left to the caller to refuse.
  for (size_t i = first; i < args.size(); i += 2) {
    if (i + 1 >= args.size() || args[i].rfind("--", 0) != 0) return false;
    options[args[i].substr(2)] = args[i + 1];
  }
  return true;
}

bool LoadPalette(const std::string& name, TBPalette& palette, std::string& error) {
  if (palette.Load(name.c_str())) return true;
  error = "cannot read the palette " + name;
  return false;
}
}  // namespace

bool WriteBitmapPng(const TBBitmap& b, const TBPalette* palette, const std::string& out, std::string& error) {
  png_image image;
  // libpng expects the structure zeroed and the version set before any call with it.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(b.width);
  image.height = png_uint_32(b.height);
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> colormap;
  if (b.bytesPerPixel == 1) {
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = kTBPaletteSize;
    for (int i = 0; i < kTBPaletteSize; ++i) {
      // Without a palette, index i becomes the grey (i, i, i).
      const TBPaletteEntry e = palette ? palette->Entry(i) : TBPaletteEntry{uint8_t(i), uint8_t(i), uint8_t(i), 0};
      colormap.insert(colormap.end(), {e.red, e.green, e.blue});
    }
    // Rows are copied by width, not stride, so the padding at the row ends stays out of the PNG.
    for (int y = 0; y < b.height; ++y) pixels.insert(pixels.end(), b.pixels + y * b.stride, b.pixels + y * b.stride + b.width);
  } else {
    image.format = PNG_FORMAT_RGB;
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x) {
        const uint8_t* p = b.pixels + y * b.stride + 2 * x;
        // Pixels are little-endian 5-5-5 with red on top: bytes 00 7C give 0x7C00, red 31, which
        // widens to 255.
        const uint32_t c = uint32_t(p[0] | p[1] << 8);
        pixels.insert(pixels.end(), {Expand5((c >> 10) & 31), Expand5((c >> 5) & 31), Expand5(c & 31)});
      }
  }
  // A row stride of 0 tells libpng that the rows are packed without gaps.
  const bool written = png_image_write_to_file(&image, plat::ResolvePath(out).c_str(), 0, pixels.data(), 0,
                                               colormap.empty() ? nullptr : colormap.data()) != 0;
  if (!written) error = out + ": " + image.message;
  png_image_free(&image);
  return written;
}

bool ConvertToPng(const std::string& in, const std::string& out, const TBPalette* palette, int index,
                  std::string& error) {
  TBBitmapTable* table = TBBitmapTable::Open(in, TBBitmapTable::kLoadOneByOne);
  const TBBitmap* b = table->GetBitmap(index);
  if (!b) {
    error = in + ": no picture " + std::to_string(index) + " (status " + std::to_string(TBGetStatus()) + ")";
    table->Release();
    return false;
  }
  // The palette may belong to the table, so the table is released only after the PNG is written.
  const bool written = WriteBitmapPng(*b, palette ? palette : table->Palette(), out, error);
  table->Release();
  return written;
}

bool ReadPngInPalette(const std::string& in, const TBPalette& palette, BitmapPicture& picture, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, plat::ResolvePath(in).c_str())) {
    error = in + ": " + image.message;
    return false;
  }
  // The limit matches the largest side WriteTbb accepts, and is checked before memory for the
  // pixels is taken.
  if (image.width == 0 || image.height == 0 || image.width > 32767 || image.height > 32767) {
    png_image_free(&image);
    error = in + ": the picture is too large";
    return false;
  }
  // Set between the two read calls, this makes libpng convert whatever the file holds to 8-bit
  // RGBA. PNG_IMAGE_SIZE depends on it, so it must come first.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    error = in + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  picture = BitmapPicture(int(image.width), int(image.height), 1);
  // Exact colours first (the lowest index of a colour), the nearest one otherwise.
  std::map<uint32_t, uint8_t> known;
  // Counting down lets lower indices overwrite higher ones: if 3 and 9 are the same colour, 3
  // stays. Entry 0 takes part too, which lets index 0 survive a round trip, as topng writes no
  // alpha.
  for (int i = kTBPaletteSize - 1; i >= 0; --i) {
    const TBPaletteEntry& e = palette.Entry(i);
    known[uint32_t(e.red) << 16 | uint32_t(e.green) << 8 | e.blue] = uint8_t(i);
  }
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t* p = rgba.data() + (size_t(y) * picture.width + x) * 4;
      uint8_t index = 0;
      // Alpha 127 gives index 0, alpha 128 is matched by colour.
      if (p[3] >= 128) {
        const uint32_t key = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        auto it = known.find(key);
        // The answer is stored in the map, so each missing colour is searched for once per
        // picture.
        if (it == known.end()) it = known.emplace(key, uint8_t(palette.NearestIndex(p[0], p[1], p[2], 1, 255))).first;
        index = it->second;
      }
      picture.Row(y)[x] = index;
    }
  return true;
}

int RunToPngCommand(const CommandArgs& args) {
  std::map<std::string, std::string> options;
  // args[0] is the command's own name, so the options start at 3.
  if (args.size() < 3 || !Options(args, 3, options)) return ReportUsage(kToPngUsage);
  for (const auto& [name, value] : options)
    if (name != "palette" && name != "index") return ReportUsage(kToPngUsage);
  TBPalette palette;
  std::string error;
  if (options.count("palette") && !LoadPalette(options["palette"], palette, error)) return ReportFailure(error);
  int index = 0;
  if (options.count("index")) {
    char* end = nullptr;
    const long n = std::strtol(options["index"].c_str(), &end, 10);
    // *end is not zero when text follows the number, which refuses "1x" as well as "x".
    if (*end || n < 0 || n > 0xFFFF) return ReportUsage(kToPngUsage);
    index = int(n);
  }
  // A null palette makes ConvertToPng use the one in the file.
  if (!ConvertToPng(args[1], args[2], options.count("palette") ? &palette : nullptr, index, error))
    return ReportFailure(error);
  return 0;
}

int RunFromPngCommand(const CommandArgs& args) {
  std::map<std::string, std::string> options;
  // --palette is required and is the only option, so a count of one plus its presence covers both.
  if (args.size() < 3 || !Options(args, 3, options) || options.size() != 1 || !options.count("palette"))
    return ReportUsage(kFromPngUsage);
  const std::string& out = args[2];
  const bool tbb = EndsWith(out, ".tbb");
  if (!tbb && !EndsWith(out, ".bmp")) return ReportUsage(kFromPngUsage);
  TBPalette palette;
  std::string error;
  if (!LoadPalette(options["palette"], palette, error)) return ReportFailure(error);
  BitmapPicture picture;
  if (!ReadPngInPalette(args[1], palette, picture, error)) return ReportFailure(error);
  std::string file;
  // The file is built in memory first, so a picture that cannot be encoded leaves OUT untouched.
  const bool made = tbb ? WriteTbb({&picture, 1}, &palette, file) : WriteBmp(picture, &palette, file);
  if (!made) return ReportFailure(out + ": the picture cannot be written in this form");
  if (!plat::WriteFileAtomically(out, file)) return ReportFailure(out + ": cannot be written");
  return 0;
}
