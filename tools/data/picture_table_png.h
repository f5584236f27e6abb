// Whole picture tables to PNG files and back, so a tile or an overlay can be repainted in any
// editor and put back in its place:
//   pondara-data tabletopng TABLE DIR    every picture as DIR/0000.png ... and the palette as DIR/palette.pal
//   pondara-data tablefrompng DIR TABLE  the numbered PNG files of DIR, from 0000.png until one is missing,
//                                        in the palette DIR/palette.pal, as one 8-bit table
#pragma once

#include <string>

#include "tools/data/command_line.h"

bool TableToPng(const std::string& table, const std::string& directory, std::string& error);
bool TableFromPng(const std::string& directory, const std::string& table, std::string& error);

int RunTableToPngCommand(const CommandArgs& args);
int RunTableFromPngCommand(const CommandArgs& args);
