// The angler on the river: where it is (in the boat or wading out of it), the rules that decide
// where it may be, the hand-over between sections, getting out of the boat and back, and the
// boat's own movement under the paddle and the current.
#pragma once

#include <cstdint>

enum BlockedReason : int {
  kBlockedNone = 0,
  kBlockedFarFromBoat = 1,
  kBlockedFarFromShore = 2,
  kBlockedTooDeep = 3,
  kBlockedTooShallow = 4,
  kBlockedTooSwift = 5,
};

enum BoatType : int { kDriftBoat = 0, kCanoe = 1 };

// The figures that differ between the boats. Speeds are in 1/16 world units per frame.
struct BoatFigures {
  int topSpeed;
  int testDistance;      // bow and stern points checked in the travel view
  int smoothing;         // of the boat's current
  int stopCurrentLimit;  // the strongest current (speed / 16) where the angler may stop to fish
  int travelSpeed;
  const char* animation;
  const char* guideAnimation;
};
const BoatFigures& FiguresOf(int boatType);

// Rules of the position check and the boat.
constexpr int kBoatMinDepth = 8;
constexpr int kWadingMaxDepth = 40;
constexpr int kWadingMaxCurrent = 48;
constexpr int kWadingMaxBoatDistance = 7560;
constexpr int kShoreProbeStep = 210;
constexpr int kPaddleAcceleration = 42;
constexpr int kBoatSlowing = 10;
// The depth at or above which a scrape sounds deep.
constexpr int kDeepScrapeDepth = 20;
// Within this distance of the boat the wading angler is asked whether to get back in.
constexpr int kNearBoatDistance = 72;

constexpr int kSoundBump = 3131;
constexpr int kSoundScrapeDeep = 3241;
constexpr int kSoundScrapeShallow = 3242;

// The boat kept where the angler left it while wading.
struct SavedBoat {
  int32_t x = 0;
  int32_t y = 0;
  int heading = 0;
  int section = 0;
};

struct PaddleStroke {
  int turn = 0;     // -1 left, +1 right, 0 no turning stroke
  int counter = 0;  // x 16: the frame of the stroke
  int strokes = 0;  // paddling strokes so far (they alternate sides)
};

struct AnglerState {
  int32_t x = 0;
  int32_t y = 0;
  int32_t fineX = 0;  // x 16
  int32_t fineY = 0;
  int section = 0;  // the angler's own section, apart from the section the map shows
  int heading = 0;  // 65536 a turn, 0 along +x, growing toward +y
  int travellingHeading = -1;
  int boatType = kDriftBoat;
  bool wading = false;
  SavedBoat boat;
  int speed = 0;
  PaddleStroke stroke;
  int turnRequest = 0;
  int moveRequest = 0;
  int blocked = kBlockedNone;
  int refusedMoves = 0;      // consecutive refused moves (messages and bumps)
  int32_t scrapeX = -1;      // where the last scrape sounded
  int32_t scrapeY = -1;
  int boatChanges = 0;       // in a tournament or career
  int32_t viewOffsetX = 0;   // the fishing view: the angler's step away from its place in the view
  int32_t viewOffsetY = 0;
  // Put at the day's start by the map and not yet on the water: the first view to open finds
  // the bank and the boat.
  bool atDayStart = false;
};

AnglerState& Angler();
void ResetAngler();
// The day begins at (x, y) of the section, in the boat, with nothing left of the last place.
void StartDayAt(int32_t x, int32_t y, int section);

// The position rule: the depth there (non-zero) when the angler may be at (x, y), else 0 with the
// blocked reason set.
int CheckPosition(int32_t x, int32_t y);
// CheckPosition, then the current where the view has one, then the closed edges of the first and
// last sections. 1 or 0.
int CanStopToFish(int32_t x, int32_t y);
// Checks and stores the position, handing over to the neighbouring section once the point is
// well inside their overlap. 0 when refused.
int SetPosition(int32_t x, int32_t y);
// SetPosition, then the view is kept on the angler.
int MoveAngler(int32_t x, int32_t y);
// Checks the place under the new heading (the boat's bow and stern) and stores it. 0 when refused.
int SetHeading(int heading);
// Out of the boat toward (tx, ty); (0, 0) looks for the nearest shore. True when ashore.
bool GoAshore(int32_t tx, int32_t ty);
void ReturnToBoat();
// The boat's type, re-checked at the angler's place.
void SetBoatType(int type);
// The message for the current blocked reason.
void ShowBlockedMessage();
// The text number of a blocked reason's message (0 for none).
int BlockedMessageText(int reason, bool wading);

// The nearest screen on the course around (column, row) where the angler may stop to fish,
// searched in square rings up to radius - 1, judged as from the boat. False when none.
bool FindStopScreen(int column, int row, int radius, int& foundColumn, int& foundRow);

// One frame of the boat: the paddle changes the speed, the speed decays, the fine position moves
// along the heading. The current is added by the caller.
void PaddleStep(AnglerState& angler);

// The travel view's window onto the world, in world units (twice its pixel size).
struct TravelViewport {
  int32_t originX = 0;
  int32_t originY = 0;
  int32_t width = 0;
  int32_t height = 0;
};
// Keeps (x, y) an eighth of the view inside it, the origin inside the section.
void KeepInTravelView(TravelViewport& view, int32_t x, int32_t y);
TravelViewport& TheTravelViewport();

// What the angler code asks of the player and of the rest of the game, replaceable in tests.
struct AnglerHooks {
  bool (*ask)(int text) = nullptr;   // a yes/no question; true for yes
  void (*tell)(int text) = nullptr;  // a notice with OK
  void (*sound)(int number) = nullptr;
  void (*sectionChanged)(int section) = nullptr;  // the world follows the angler's section
  void (*checkIn)(bool forced) = nullptr;         // the day's check-in is to start
};
AnglerHooks& TheAnglerHooks();
// The game's own hooks (dialogs, sounds, the section loader).
void ResetAnglerHooks();

// Tells the other players of a network game where the angler is; nothing until there is a network.
void NotifyPeersOfPosition();
