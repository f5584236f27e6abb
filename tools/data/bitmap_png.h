// Converting the game's pictures to and from PNG, for people who draw their own rivers:
//   pondara-data topng IN OUT.png [--palette PAL] [--index N]
//   pondara-data frompng IN.png OUT.tbb|OUT.bmp --palette PAL
#pragma once

#include <string>

#include "tools/data/bitmap_writer.h"
#include "tools/data/command_line.h"

// Picture n of a TBB or BMP file as a PNG file: 8-bit pictures with an indexed colour table
// (the given palette, else the file's own), 16-bit ones in RGB.
// A picture as a PNG file: 8-bit pictures indexed through the palette (grey ramp without one),
// 16-bit ones in RGB.
bool WriteBitmapPng(const TBBitmap& bitmap, const TBPalette* palette, const std::string& out, std::string& error);
bool ConvertToPng(const std::string& in, const std::string& out, const TBPalette* palette, int index,
                  std::string& error);
// A PNG file as an 8-bit picture in the palette: each colour becomes the nearest palette
// colour, pixels less than half opaque become index 0 (transparent).
bool ReadPngInPalette(const std::string& in, const TBPalette& palette, BitmapPicture& picture, std::string& error);

int RunToPngCommand(const CommandArgs& args);
int RunFromPngCommand(const CommandArgs& args);
