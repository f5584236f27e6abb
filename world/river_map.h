// The river map (game mode 0): one section of the river as a topographic picture scaled onto
// button 5000 of "TOPOMAP.ITF", the angler's blinking marker, paging through the sections with a
// slide, click to travel, the bank step, and the button strip the map shares with the travel view.
#pragma once

#include <cstdint>
#include <string>

#include "toolbox/core/tb_types.h"

inline constexpr const char* kRiverMapInterface = "TOPOMAP.ITF";
inline constexpr const char* kRiverMapPalette = "TOPOMAP.PAL";
// The marker: one picture, index 0 transparent, its centre on the angler.
inline constexpr const char* kRiverMapMarker = "RMAPMARK.TBB";
// One bitmap table per river, picture n is section n ("RMAP%02d.TBB").
std::string RiverMapPictureName(int river);

enum MapButton : uint32_t {
  kMapPicture = 5000,
  kMapToTravel = 5001,
  kMapPreviousSection = 5002,
  kMapNextSection = 5003,
  kMapToFishing = 5006,
  kMapBoat = 5007,
  kMapBankStep = 5008,
  kMapBoatStop = 5009,
  kMapToMap = 5010,
  kMapBoatToo = 5011,
};

constexpr int kMapStopSearchRadius = 48;  // screens
constexpr int kMapFailuresShown = 3;      // every third failed click says why
constexpr int kMapBlinkMilliseconds = 250;
constexpr int kMapSlideFrames = 8;
constexpr int kBankStepReach = 9;  // screens searched and walked

// A point of the button stands for a world point of the whole section and back. False for a
// button without area and for a point outside the button.
bool MapPointToWorld(const TBRect& button, int px, int py, int32_t& x, int32_t& y);
bool WorldToMapPoint(const TBRect& button, int32_t x, int32_t y, int& px, int& py);

// Paging: the section after a step (kept in 0 .. 4) and which paging buttons show.
struct MapPage {
  int section = 0;
  bool previousShown = false;
  bool nextShown = false;
};
MapPage PageMap(int shown, int step);

// One more click that found no place; true when this one is to say so (the count starts again).
bool CountFailedClick(int& failures);

// Where the bank step of the angler at (x, y) in the section goes: the direction and the place
// in the first screen off the course. found is false when no river is within reach.
struct BankStep {
  bool found = false;
  int dx = 0;
  int dy = 0;
  int32_t x = 0;
  int32_t y = 0;
};
BankStep FindBankStep(int32_t x, int32_t y, int section);

// Entering the map: the game mode, the interface, the marker and the travel reference.
void OpenRiverMap();
// The map between the day's conditions and the water: the angler starts the day at the section's
// start, and the map's Fish or Navigate puts it on the bank there.
void OpenRiverMapForTheDay();
// The strip's buttons in the map and the travel view; false for an id that is not the strip's.
bool MapButtons(uint32_t id);
// A left click on the map at the play point.
void MapClick(int px, int py);
// The section the map shows, -1 while closed.
int ShownMapSection();
