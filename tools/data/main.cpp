// pondara-data: builds the default data set and works on resource volumes.
#include <cstdio>

#include "tools/data/bitmap_png.h"
#include "tools/data/command_line.h"
#include "tools/data/course_map_png.h"
#include "tools/data/data_build.h"
#include "tools/data/fishing_view_png.h"
#include "tools/data/picture_table_png.h"
#include "tools/data/volume_commands.h"

namespace {

int PrintUsage() {
  std::fputs(
      "usage: pondara-data build DIR                 the default data set below DIR\n"
      "       pondara-data list VOLUME               the entries of a resource volume\n"
      "       pondara-data pack DIR VOLUME [--above VOLUME]... [--below VOLUME]...\n"
      "                                              every file of DIR into a volume; --above names a\n"
      "                                              volume searched before it, --below one after it\n"
      "       pondara-data extract VOLUME DIR        every entry as a file of DIR\n"
      "       pondara-data fishview INSTALL RIVER SECTION COLUMN ROW|start HEADING|water OUT.png [--play WxH] [--sky 0..2]\n"
      "                                              the fishing view in the middle of a screen, or at\n"
      "                                              the section's start; \"water\" looks at the river\n"
      "       pondara-data coursemap INSTALL RIVER SECTION OUT.png [--scale N] [--area C R W H]\n"
      "                                              a section's course: water by depth, fast water red\n"
      "       pondara-data tabletopng TABLE DIR      every picture of a table as DIR/0000.png ... and\n"
      "                                              its palette as DIR/palette.pal\n"
      "       pondara-data tablefrompng DIR TABLE    the numbered PNG files of DIR back into a table\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandArgs args(argv + 1, argv + argc);
  const std::string command = args.empty() ? "" : args[0];
  // One line per subcommand, each handing the arguments to its own file.
  if (command == "build") return RunBuildCommand(args);
  if (command == "list") return RunListCommand(args);
  if (command == "pack") return RunPackCommand(args);
  if (command == "extract") return RunExtractCommand(args);
  // Pictures to and from PNG (bitmap_png.cpp).
  if (command == "topng") return RunToPngCommand(args);
  if (command == "frompng") return RunFromPngCommand(args);
  // Whole picture tables (picture_table_png.cpp).
  if (command == "tabletopng") return RunTableToPngCommand(args);
  if (command == "tablefrompng") return RunTableFromPngCommand(args);
  // The fishing view of a place as a PNG (fishing_view_png.cpp).
  if (command == "fishview") return RunFishViewCommand(args);
  // A section's course as a PNG map (course_map_png.cpp).
  if (command == "coursemap") return RunCourseMapCommand(args);
  return PrintUsage();
}
