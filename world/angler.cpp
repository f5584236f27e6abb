/*
 * Keeps the angler's position, heading, boat and section, and decides which changes to them the
 * river allows. Moves, turns, boat changes and the search for a fishing stop are judged by
 * CheckPosition, which works on the shared g_angler: it reads the heading, the wading flag and the
 * saved boat there, and writes blocked, which ShowBlockedMessage reads. Code that tries a new
 * heading or boat type therefore stores it first and puts the old one back when refused. World()
 * supplies depths, currents and section joins, while questions, notices and section loading go out
 * through replaceable hooks.
 */
#include "world/angler.h"

#include <algorithm>
#include <cstdlib>

#include "app/app_state.h"
#include "platform/messages.h"
#include "platform/window_system.h"
#include "toolbox/audio/tb_sound.h"
#include "toolbox/core/tb_debug.h"
#include "toolbox/core/tb_fixed_math.h"
#include "toolbox/resources/tb_text.h"
#include "toolbox/ui/tb_message_dialog.h"
#include "world/check_in_point.h"
#include "world/river_file.h"
#include "world/river_section.h"
#include "world/section_joins.h"
#include "world/section_map.h"
#include "world/world_coords.h"
#include "world/world_seam.h"

namespace {

constexpr int kTextOk = 3;
constexpr int kTextYes = 10;
constexpr int kTextNo = 11;
constexpr int kTextTooShallow = 176;
constexpr int kTextTooSwiftToStop = 177;
constexpr int kTextOutOfBoat = 158;
constexpr int kTextNoShore = 159;
constexpr int kTextBoatChangesUsed = 146;
constexpr int kTextCannotChangeBoat = 150;

// A point is handed to the neighbouring section once it is this far into their overlap: past
// the overlap's middle by a screen, so that the point lands well short of the middle in the
// other frame and one crossing makes one change.
constexpr int kHandOverDepth = kOverlapUnits / 2 + kScreenSize;

constexpr int kShoreSearchStep = 8;
constexpr int kShoreSearchLimit = 6712;
constexpr int kAshoreStep = 100;
// The push toward the shore moves a sixteenth of a unit a step; it never needs more steps than
// sixteen times the farthest shore the search may find.
constexpr int kMaxPushSteps = 16 * (kShoreSearchLimit + kAshoreStep) * 2;

// FiguresOf picks the row: the drift boat first, the canoe second. The canoe has twice the top
// speed but may stop only in a weaker current, and its bow and stern points lie farther out.
constexpr BoatFigures kFigures[2] = {
    {1280, 24, 853, 5, 18, "MROW.ANM", "ROWGUIDE.ANM"},
    {2560, 34, 938, 4, 9, "MCAN.ANM", "CANGUIDE.ANM"},
};

AnglerState g_angler;
AnglerHooks g_hooks;
TravelViewport g_travel_view;

bool InAView(int mode) { return mode == kGameModeTravel || mode == kGameModeFishing; }

int DepthForMode(int mode, int32_t x, int32_t y) {
  // The travel and fishing views use the fine depth, other modes the coarse one, so the same point
  // can be judged differently after a change of mode.
  return InAView(mode) ? World().WaterDepth(x, y) : World().CoarseDepth(x, y);
}

SectionEdge Reversed(SectionEdge edge) {
  // Relies on opposite edges being numbered two apart. The unset value is kept out, since the
  // modulo could turn it into a real edge.
  return edge == kEdgeNotSet ? kEdgeNotSet : SectionEdge((int(edge) + 2) % 4);
}

// How far (x, y) lies inside the overlap beyond an edge; negative when it is not in it.
int32_t IntoOverlap(SectionEdge edge, int32_t x, int32_t y) {
  switch (edge) {
    case kEdgeLeft: return kOverlapUnits - x;
    case kEdgeRight: return x - kJoinShiftX;
    case kEdgeTop: return kOverlapUnits - y;
    case kEdgeBottom: return y - kJoinShiftY;
    // An unset edge gives -1, which never exceeds kHandOverDepth, so no hand-over happens there.
    default: return -1;
  }
}

// Sines and cosines are scaled so that 16384 is one; the product is taken in 64 bits so that a
// long distance cannot overflow.
int32_t AlongX(int heading, int32_t distance) { return int32_t(int64_t(TBCos(heading)) * distance / 16384); }
int32_t AlongY(int heading, int32_t distance) { return int32_t(int64_t(TBSin(heading)) * distance / 16384); }

int CurrentStrength(int32_t x, int32_t y) {
  int dx = 0, dy = 0;
  World().Current(x, y, 0, dx, dy);
  return int(TBVectorLength(dx, dy));
}

bool DefaultAsk(int text) { return MessageDialog(GameText(text), GameText(kTextYes), GameText(kTextNo), nullptr) == 1; }
void DefaultTell(int text) { MessageDialog(GameText(text), GameText(kTextOk), nullptr, nullptr); }
void DefaultSound(int number) { SoundPlay(number, 0, 0, 0, -1, 0); }
void DefaultCheckIn(bool forced) {
  plat::PostMessage(App().main_window, plat::WM_COMMAND, kCheckInCommand, forced ? 1 : 0);
}
void DefaultSectionChanged(int section) {
  // Asking for the section already loaded, or having no river, loads nothing.
  if (CurrentRiver() >= 0 && section != CurrentSection()) LoadRiverSection(CurrentRiver(), section);
}

// The fine position keeps its sixteenths while it agrees with the position.
void SyncFine(AnglerState& a) {
  // The fraction survives when the new position came from the fine one: with fineX 165 and x 10
  // nothing changes, since 165 / 16 is 10. With x 11 both axes are set afresh, fineX to 176.
  if (a.fineX / 16 != a.x || a.fineY / 16 != a.y) {
    a.fineX = a.x * 16;
    a.fineY = a.y * 16;
  }
}

}  // namespace

// A type other than the canoe gets the drift boat's figures, so the index stays inside the table.
const BoatFigures& FiguresOf(int boatType) { return kFigures[boatType == kCanoe ? 1 : 0]; }

AnglerState& Angler() { return g_angler; }
void ResetAngler() { g_angler = AnglerState{}; }

void StartDayAt(int32_t x, int32_t y, int section) {
  AnglerState& a = g_angler;
  const int boatType = a.boatType;
  // Clears the whole state, including the wading flag, the speed and the count of boat changes;
  // only the boat type is carried over.
  a = AnglerState{};
  a.boatType = boatType;
  a.x = x;
  a.y = y;
  a.fineX = x * 16;
  a.fineY = y * 16;
  a.section = section;
  a.atDayStart = true;
}

AnglerHooks& TheAnglerHooks() {
  // A null ask marks the hooks as not yet set. Clearing ask alone therefore brings back the
  // defaults for all five hooks on the next call.
  if (g_hooks.ask == nullptr) ResetAnglerHooks();
  return g_hooks;
}

void ResetAnglerHooks() {
  g_hooks.ask = DefaultAsk;
  g_hooks.tell = DefaultTell;
  g_hooks.sound = DefaultSound;
  g_hooks.sectionChanged = DefaultSectionChanged;
  g_hooks.checkIn = DefaultCheckIn;
}

TravelViewport& TheTravelViewport() { return g_travel_view; }

// In the boat, water of at least kBoatMinDepth is needed. When wading, depth, current, distance
// from the boat and nearness of water are checked in that order, and the first failure gives the
// reason.
int CheckPosition(int32_t x, int32_t y) {
  AnglerState& a = g_angler;
  if (x < 0 || y < 0) return 0;
  a.blocked = kBlockedNone;
  const int mode = World().GameMode();
  if (mode == kGameModeMenus) return 1;
  const int depth = DepthForMode(mode, x, y);
  if (!a.wading) {
    if (depth < kBoatMinDepth) {
      a.blocked = kBlockedTooShallow;
      return 0;
    }
    if (mode == kGameModeTravel) {
      const int reach = FiguresOf(a.boatType).testDistance;
      // Tests the bow and stern along the heading held in the state, so a caller trying a new
      // heading must store it before calling. A point off the top or left of the section counts as
      // too shallow.
      for (int side : {1, -1}) {
        const int32_t px = x + side * AlongX(a.heading, reach), py = y + side * AlongY(a.heading, reach);
        if (px < 0 || py < 0 || World().WaterDepth(px, py) < kBoatMinDepth) {
          a.blocked = kBlockedTooShallow;
          return 0;
        }
      }
    }
    return depth;
  }
  if (depth > kWadingMaxDepth) {
    a.blocked = kBlockedTooDeep;
    return 0;
  }
  if (CurrentStrength(x, y) > kWadingMaxCurrent) {
    a.blocked = kBlockedTooSwift;
    return 0;
  }
  int32_t bx = a.boat.x, by = a.boat.y;
  // The saved boat may lie in another section's coordinates; its place is converted to the
  // angler's section before the distance is measured.
  if (a.boat.section != a.section) ToAdjacentSection(World().Joins(), World().River(), a.section, bx, by, a.boat.section);
  if (TBVectorLength(x - bx, y - by) > uint32_t(kWadingMaxBoatDistance)) {
    a.blocked = kBlockedFarFromBoat;
    return 0;
  }
  // Dry ground is allowed near water: one of the points on a 3 x 3 grid, 210 units apart and
  // centred on the angler, must be wet.
  if (depth == 0) {
    bool wet = false;
    for (int i = -1; i <= 1 && !wet; ++i) {
      for (int j = -1; j <= 1 && !wet; ++j) {
        const int32_t px = x + i * kShoreProbeStep, py = y + j * kShoreProbeStep;
        wet = px >= 0 && py >= 0 && DepthForMode(mode, px, py) != 0;
      }
    }
    if (!wet) {
      a.blocked = kBlockedFarFromShore;
      return 0;
    }
  }
  // Returns 1, not the depth, because a wading angler may stand where the depth is 0 and callers
  // take 0 as a refusal.
  return 1;
}

int CanStopToFish(int32_t x, int32_t y) {
  AnglerState& a = g_angler;
  if (CheckPosition(x, y) == 0) return 0;
  const int mode = World().GameMode();
  const int limit = FiguresOf(a.boatType).stopCurrentLimit;
  // The division drops the remainder: with the drift boat's limit of 5, a strength of 95 still
  // passes and 96 is refused.
  if (mode == kGameModeTravel && CurrentStrength(x, y) / 16 > limit) {
    a.blocked = kBlockedTooSwift;
    return 0;
  }
  // On the river map the speed comes from the screen's cell and is compared with the limit
  // directly, without the division by 16.
  if (mode == kGameModeRiverMap && CellCurrentSpeed(World().SectionCell(ScreenColumnOf(x), ScreenRowOf(y))) > limit) {
    a.blocked = kBlockedTooSwift;
    return 0;
  }
  const int section = World().Section();
  if (section != 0 && section != kRiverSections - 1) return 1;
  const SectionJoins& joins = World().Joins();
  // A join's edge is recorded as seen from the earlier section, so the last section needs it
  // reversed.
  const SectionEdge open = section == 0 ? joins.Edge(World().River(), 0) : Reversed(joins.Edge(World().River(), 3));
  if (open == kEdgeNotSet) return 1;
  const int column = x / kScreenSize, row = y / kScreenSize;
  // The outer two columns and rows are closed except along the open edge. Where two bands meet at
  // a corner, one closed edge is enough: with the right edge open, a screen in the last column is
  // still refused in row 0.
  const bool closed = (column < 2 && open != kEdgeLeft) || (column > kSectionColumns - 3 && open != kEdgeRight) ||
                      (row < 2 && open != kEdgeTop) || (row >= kSectionRows - 2 && open != kEdgeBottom);
  if (closed) {
    a.blocked = kBlockedTooSwift;
    return 0;
  }
  return 1;
}

// The point is checked in the current section's coordinates before a hand-over may rewrite x and y
// into those of the neighbour.
int SetPosition(int32_t x, int32_t y) {
  AnglerState& a = g_angler;
  if (CheckPosition(x, y) == 0) return 0;
  const int mode = World().GameMode();
  int section = a.section;
  if (InAView(mode)) {
    const SectionJoins& joins = World().Joins();
    const int river = World().River();
    if (section > 0) {
      const SectionEdge entry = Reversed(joins.Edge(river, section - 1));
      if (IntoOverlap(entry, x, y) > kHandOverDepth && ToAdjacentSection(joins, river, section - 1, x, y, section)) {
        --section;
      }
    }
    // The exit is tried only when the entry made no change; otherwise x and y already belong to
    // the other section and would be measured against the wrong edge.
    if (section == a.section && section < kRiverSections - 1) {
      const SectionEdge exit = joins.Edge(river, section);
      if (IntoOverlap(exit, x, y) > kHandOverDepth && ToAdjacentSection(joins, river, section + 1, x, y, section)) {
        ++section;
      }
    }
  } else if (mode == kGameModeRiverMap) {
    a.travellingHeading = -1;
  }
  a.x = x;
  a.y = y;
  a.atDayStart = false;
  SyncFine(a);
  if (section != a.section) {
    TBDebugReport("The angler goes from section %d into section %d.", a.section, section);
    a.section = section;
    // Called after the position and section are stored, so the hook sees the finished state.
    if (TheAnglerHooks().sectionChanged) TheAnglerHooks().sectionChanged(section);
  }
  NotifyPeersOfPosition();
  return 1;
}

void KeepInTravelView(TravelViewport& view, int32_t x, int32_t y) {
  const int32_t w = view.width, h = view.height;
  if (w <= 0 || h <= 0) return;
  // Past the margin the view jumps instead of creeping. With a width of 1600, an angler less than
  // 200 from the left edge is placed 1200 into the view, leaving most of it ahead; going right,
  // the place is 400.
  if (x < view.originX + w / 8) view.originX = x - (w - w / 4);
  else if (x > view.originX + w - w / 8) view.originX = x - w / 4;
  if (y < view.originY + h / 8) view.originY = y - (h - h / 4);
  else if (y > view.originY + h - h / 8) view.originY = y - h / 4;
  // The clamp comes last and wins over the margin, so near the section's border the angler may
  // stand closer to the view's edge. The inner max keeps the range valid when the view is larger
  // than the world.
  view.originX = std::clamp(view.originX, 0, std::max(0, kWorldWidth - w));
  view.originY = std::clamp(view.originY, 0, std::max(0, kWorldHeight - h));
}

int MoveAngler(int32_t x, int32_t y) {
  if (SetPosition(x, y) == 0) return 0;
  // Uses the stored position, not the arguments, because a hand-over may have moved the point into
  // another section's coordinates.
  if (World().GameMode() == kGameModeTravel) KeepInTravelView(g_travel_view, g_angler.x, g_angler.y);
  return 1;
}

int SetHeading(int heading) {
  AnglerState& a = g_angler;
  const int before = a.heading;
  // Stored before the check, because CheckPosition places the bow and stern by the heading in the
  // state. The mask wraps a turn: -1 becomes 65535.
  a.heading = heading & 0xFFFF;
  if (CheckPosition(a.x, a.y) == 0) {
    a.heading = before;
    return 0;
  }
  if (World().GameMode() != kGameModeFishing) a.travellingHeading = a.heading;
  return 1;
}

// Takes the boat's place without a position check. The coordinates belong to the boat's own
// section, so position and section have to change together.
void ReturnToBoat() {
  AnglerState& a = g_angler;
  if (!a.wading) return;
  a.wading = false;
  a.heading = a.boat.heading;
  const int section = a.boat.section;
  a.x = a.boat.x;
  a.y = a.boat.y;
  SyncFine(a);
  if (section != a.section) {
    a.section = section;
    if (TheAnglerHooks().sectionChanged) TheAnglerHooks().sectionChanged(section);
  }
  if (World().GameMode() == kGameModeTravel) KeepInTravelView(g_travel_view, a.x, a.y);
}

bool GoAshore(int32_t tx, int32_t ty) {
  AnglerState& a = g_angler;
  if (a.wading) return false;
  const bool clicked = tx != 0 || ty != 0;
  if (!clicked) {
    bool found = false;
    // Looks in eight directions, 45 degrees apart, on circles 8 units wider each time, and takes
    // the first dry point. That point sets the heading; the boat need not reach it.
    for (int r = kShoreSearchStep; r <= kShoreSearchLimit && !found; r += kShoreSearchStep) {
      for (int k = 0; k < 8 && !found; ++k) {
        const int32_t px = a.x + AlongX(k * 8192, r), py = a.y + AlongY(k * 8192, r);
        if (px >= 0 && py >= 0 && World().WaterDepth(px, py) == 0) {
          tx = px;
          ty = py;
          found = true;
        }
      }
    }
    if (!found) {
      TheAnglerHooks().tell(kTextNoShore);
      return false;
    }
  }
  const int startHeading = a.heading;
  const int32_t startX = a.x, startY = a.y;
  a.heading = TBVectorAngle(tx - a.x, ty - a.y);
  // Push the boat toward the shore while it floats.
  int32_t fx = a.x * 16, fy = a.y * 16;
  // In sixteenths of a unit: a cosine of 16384 gives 16, one whole unit along an axis, while a
  // diagonal step gives 11 on both axes.
  const int32_t stepX = TBCos(a.heading) / 1024, stepY = TBSin(a.heading) / 1024;
  for (int step = 0; step < kMaxPushSteps; ++step) {
    // The wading flag is still off, so the boat's rules decide where the push ends. If the first
    // step fails, the boat stays where it was.
    if (CheckPosition((fx + stepX) / 16, (fy + stepY) / 16) == 0) break;
    fx += stepX;
    fy += stepY;
  }
  a.x = fx / 16;
  a.y = fy / 16;
  // Saved before the step ashore, because the wading check measures the distance from this place.
  a.boat = {a.x, a.y, a.heading, a.section};
  a.wading = true;
  bool ashore = false;
  if (MoveAngler(a.x + AlongX(a.heading, kAshoreStep), a.y + AlongY(a.heading, kAshoreStep))) {
    // The question comes after the angler has already been moved ashore; a no is undone below.
    // Without a clicked point nothing is asked.
    if (!clicked || TheAnglerHooks().ask(kTextOutOfBoat)) {
      // Turns a quarter to the side, then rounds down to a multiple of 45 degrees: 10000 becomes
      // 26384, then 24576.
      a.heading = ((a.heading + 16384) & 0xFFFF) & ~8191;
      ashore = true;
    }
  } else {
    TheAnglerHooks().tell(kTextNoShore);
  }
  if (!ashore) {
    // Must come before the restoring lines: it writes the pushed boat's place and heading, and
    // brings back the section if the step ashore crossed into another.
    ReturnToBoat();
    a.heading = startHeading;
    a.x = startX;
    a.y = startY;
    SyncFine(a);
  }
  return ashore;
}

void SetBoatType(int type) {
  AnglerState& a = g_angler;
  if ((type != kDriftBoat && type != kCanoe) || type == a.boatType) return;
  const TripKind trip = World().Trip();
  const bool counted = trip == TripKind::kTournament || trip == TripKind::kCareer;
  if (counted && a.boatChanges >= 2) {
    TheAnglerHooks().tell(kTextBoatChangesUsed);
    return;
  }
  if (InAView(World().GameMode())) {
    const AnglerState before = a;
    // The new type is tried at the boat's place, not where a wading angler stands; in the travel
    // view the canoe's longer reach can fail where the drift boat fits.
    ReturnToBoat();
    a.boatType = type;
    const bool fits = CheckPosition(a.x, a.y) != 0;
    if (!fits) a.boatType = before.boatType;
    // Back ashore where the angler stood.
    const int type_now = a.boatType;
    if (before.wading) {
      // Brings back the whole state of the wading angler, then sets the type again, since the copy
      // holds the old one.
      a = before;
      a.boatType = type_now;
    }
    if (!fits) {
      TheAnglerHooks().tell(kTextCannotChangeBoat);
      return;
    }
  } else {
    a.boatType = type;
  }
  // A refused change has returned before this, so it does not use up one of the two allowed.
  if (counted) ++a.boatChanges;
}

int BlockedMessageText(int reason, bool wading) {
  switch (reason) {
    case kBlockedFarFromBoat: return 167;
    case kBlockedFarFromShore: return 168;
    case kBlockedTooDeep: return 165;
    case kBlockedTooShallow: return kTextTooShallow;
    // Too swift is the one reason that both a wading step and a boat's stop can give, so its text
    // depends on the wading flag.
    case kBlockedTooSwift: return wading ? 166 : kTextTooSwiftToStop;
    default: return 0;
  }
}

void ShowBlockedMessage() {
  const int text = BlockedMessageText(g_angler.blocked, g_angler.wading);
  if (text != 0) TheAnglerHooks().tell(text);
}

bool FindStopScreen(int column, int row, int radius, int& foundColumn, int& foundRow) {
  AnglerState& a = g_angler;
  // A far stop is judged as from the boat: the wading limits are about the angler's steps.
  const bool wading = a.wading;
  a.wading = false;
  const int section = World().Section();
  bool found = false;
  int64_t best = 0;
  for (int r = 0; r < radius; ++r) {
    bool nearer = false;
    const auto consider = [&](int c, int w) {
      if (c < 0 || c >= kSectionColumns || w < 0 || w >= kSectionRows) return;
      if (World().CourseSpeed(c, w, section) == 0) return;
      if (!CanStopToFish(c * kScreenSize + kScreenSize / 2, w * kScreenSize + kScreenSize / 2)) return;
      const int64_t d = int64_t(c - column) * (c - column) + int64_t(w - row) * (w - row);
      // Distances are squared, in screens. On a tie the screen looked at later wins.
      if (!found || d <= best) {
        found = true;
        best = d;
        foundColumn = c;
        foundRow = w;
        nearer = true;
      }
    };
    if (r == 0) {
      consider(column, row);
    } else {
      // The four sides run from -r to r - 1, each leaving its last corner to the next, so no
      // screen is tried twice: ring 2 has 4 x 4 = 16.
      for (int i = -r; i < r; ++i) consider(column + i, row - r);  // top
      for (int i = -r; i < r; ++i) consider(column + r, row + i);  // right
      for (int i = -r; i < r; ++i) consider(column - i, row + r);  // bottom
      for (int i = -r; i < r; ++i) consider(column - r, row - i);  // left
    }
    // One more ring is searched after a find, because a corner can be farther than the next ring's
    // side: in ring 3 a corner is 9 + 9 = 18 away, while a screen straight across in ring 4 is 16.
    if (found && !nearer) break;
  }
  // Put back before the one return, so the search leaves the angler wading or in the boat as
  // before.
  a.wading = wading;
  return found;
}

// Moves only the fine position and checks nothing against the river; x and y keep their old values
// here.
void PaddleStep(AnglerState& a) {
  const BoatFigures& figures = FiguresOf(a.boatType);
  if (a.stroke.turn == 0 && a.stroke.counter >= 4 && a.moveRequest != 0) {
    // The paddle adds 42 for a request of 1 and the slowing below takes 10, a gain of 32 a frame.
    // The clamp comes first, so a drift boat paddled to 1280 ends the frame at 1270.
    a.speed = std::clamp(a.speed + kPaddleAcceleration * a.moveRequest, -figures.topSpeed, figures.topSpeed);
  }
  // Stops at zero instead of passing it: a speed of 6 becomes 0, not -4.
  if (a.speed > 0) a.speed = std::max(0, a.speed - kBoatSlowing);
  else if (a.speed < 0) a.speed = std::min(0, a.speed + kBoatSlowing);
  // A speed of 320 moves the boat 320 / 16 = 20 sixteenths, 1.25 units, along an axis; below 16
  // the division gives 0 and it stands still.
  a.fineX += int32_t(int64_t(TBCos(a.heading)) * (a.speed / 16) / 16384);
  a.fineY += int32_t(int64_t(TBSin(a.heading)) * (a.speed / 16) / 16384);
}

void NotifyPeersOfPosition() {}
