/*
 * Unpacks a picture table into numbered PNG files and one palette file, and packs such a directory
 * into a table again. Both directions build the names with the same two helpers, so what one
 * writes the other finds. Failures travel up as false with a message in `error`, which the command
 * wrappers turn into an exit code.
 */
#include "tools/data/picture_table_png.h"

#include <cstdio>
#include <vector>

#include "platform/files.h"
#include "toolbox/core/tb_status.h"
#include "toolbox/graphics/tb_bitmap_table.h"
#include "tools/data/bitmap_png.h"
#include "tools/data/palette_writer.h"

namespace {

// Index 7 gives "/0007.png". The buffer has room for ten digits: slash, digits, ".png" and the
// closing zero make 16.
std::string PictureFile(const std::string& directory, int index) {
  char name[16];
  std::snprintf(name, sizeof name, "/%04d.png", index);
  return directory + name;
}

std::string PaletteFile(const std::string& directory) { return directory + "/palette.pal"; }

// The table format holds at most this many pictures.
constexpr int kMaxPictures = 4096;

}  // namespace

bool TableToPng(const std::string& table, const std::string& directory, std::string& error) {
  TBBitmapTable* opened = TBBitmapTable::Open(table, TBBitmapTable::kLoadOneByOne);
  const int count = opened->GetCount();
  const TBPalette* palette = opened->Palette();
  // The palette comes from the opened table, so it is turned into bytes before Release. An empty
  // string then stands for a table without a palette.
  const std::string paletteBytes = palette ? WriteRiffPalette(*palette) : std::string();
  opened->Release();
  if (count <= 0) {
    error = table + ": no pictures (status " + std::to_string(TBGetStatus()) + ")";
    return false;
  }
  if (paletteBytes.empty()) {
    error = table + ": not an 8-bit table with a palette";
    return false;
  }
  // The refusals above come first, so a table that is turned down leaves no new directory or file
  // behind.
  if (!plat::MakeDirectories(directory) || !plat::WriteFileAtomically(PaletteFile(directory), paletteBytes)) {
    error = directory + ": cannot be written";
    return false;
  }
  for (int i = 0; i < count; ++i)
    if (!ConvertToPng(table, PictureFile(directory, i), nullptr, i, error)) return false;
  return true;
}

bool TableFromPng(const std::string& directory, const std::string& table, std::string& error) {
  TBPalette palette;
  if (!palette.Load(PaletteFile(directory).c_str())) {
    error = PaletteFile(directory) + ": cannot read the palette";
    return false;
  }
  std::vector<BitmapPicture> pictures;
  for (int i = 0; i < kMaxPictures; ++i) {
    const std::string file = PictureFile(directory, i);
    // The first gap ends the table: with 0000, 0001 and 0003 present, two pictures are packed.
    if (!plat::FileExists(file)) break;
    pictures.emplace_back();
    if (!ReadPngInPalette(file, palette, pictures.back(), error)) return false;
  }
  if (pictures.empty()) {
    error = PictureFile(directory, 0) + ": missing";
    return false;
  }
  std::string bytes;
  if (!WriteTbb(pictures, &palette, bytes)) {
    error = table + ": the pictures cannot be written as one table";
    return false;
  }
  if (!plat::WriteFileAtomically(table, bytes)) {
    error = table + ": cannot be written";
    return false;
  }
  return true;
}

int RunTableToPngCommand(const CommandArgs& args) {
  // args[0] is the command's own name, so two operands make three.
  if (args.size() != 3) return ReportUsage("tabletopng TABLE DIR");
  std::string error;
  return TableToPng(args[1], args[2], error) ? 0 : ReportFailure(error);
}

int RunTableFromPngCommand(const CommandArgs& args) {
  if (args.size() != 3) return ReportUsage("tablefrompng DIR TABLE");
  std::string error;
  return TableFromPng(args[1], args[2], error) ? 0 : ReportFailure(error);
}
