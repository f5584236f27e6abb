// The fishing view of a place on a river as a PNG file, drawn from the data set's own files by
// the game's drawing code, so that people who make rivers can see a screen without playing:
//   pondara-data fishview INSTALL RIVER SECTION COLUMN ROW HEADING OUT.png [--play WxH] [--sky 0..2]
//   pondara-data fishview INSTALL RIVER SECTION start HEADING OUT.png [--play WxH] [--sky 0..2]
// The angler stands in the middle of screen (COLUMN, ROW) of the section, or where the game starts
// a trip on the section ("start": its first access point); HEADING is a 16-bit
// angle (0 east, 16384 south, 32768 west, 49152 north), or "water": the angler moves to the
// nearest land at the water's edge and looks at the water, as the game does at a section's start. Without --play the whole 840 x 840
// view is written; with it, the part a play window of that size shows, as the game shows it. The sky
// (default 0, clear) picks the tile set.
#pragma once

#include <string>

#include "tools/data/command_line.h"

struct FishingViewRequest {
  std::string install;  // the directory of resource.tbv and the river volumes
  int river = 0;
  int section = 0;
  bool atStart = false;  // column and row from the section's first access point
  int column = 0;
  int row = 0;
  int heading = 0;
  bool faceWater = false;
  int playWidth = 0;  // 0: the whole view
  int playHeight = 0;
  int sky = 0;
};

bool RenderFishingView(const FishingViewRequest& request, const std::string& out, std::string& error);

int RunFishViewCommand(const CommandArgs& args);
