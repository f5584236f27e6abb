// The river map screen: the interface and its palette over the play window, the section's picture
// on button 5000 with the angler's blinking marker, the slide between neighbouring sections, the
// click that travels, and the strip of buttons shared with the travel view.
#include "world/river_map.h"

#include <algorithm>

#include "app/app_state.h"
#include "app/menu_screens.h"
#include "platform/window_system.h"
#include "toolbox/graphics/tb_bitmap_table.h"
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_window.h"
#include "world/angler.h"
#include "world/check_in_point.h"
#include "world/fishing_view_game.h"
#include "world/fishing_view_step.h"
#include "world/game_clock.h"
#include "world/river_file.h"
#include "world/river_section.h"
#include "world/section_joins.h"
#include "world/travel_confirm.h"
#include "world/travel_controls.h"
#include "world/travel_cost.h"
#include "world/travel_view.h"
#include "world/world_coords.h"
#include "world/world_seam.h"

namespace {

constexpr int kClickSound = 3108;
constexpr int kTextNoStopNear = 7;
constexpr int kTextNoShore = 159;
constexpr int kNoSectionDrawn = -1234;

struct RiverMapScreen {
  bool open = false;
  int shown = 0;
  int lastDrawn = kNoSectionDrawn;
  int slideFrom = -1;  // the section sliding out, -1 none
  int slideFrame = 0;
  bool markerVisible = true;
  uint32_t lastToggle = 0;
  int failedClicks = 0;
  TBBitmapTable* pictures = nullptr;
  TBBitmapTable* marker = nullptr;
};

RiverMapScreen& Map() {
  static RiverMapScreen map;
  return map;
}

void Say(int text) {
  if (TheAnglerHooks().tell) TheAnglerHooks().tell(text);
}

TBRect MapRect() {
  const TBHotspot* picture = FindHotspot(kMapPicture, 0);
  return picture ? picture->rect : TBRect{};
}

void ShowPagingButtons(const MapPage& page) {
  constexpr uint32_t kGone = kTBHotspotHidden | kTBHotspotDisabled;
  const auto show = [](uint32_t id, bool shown) {
    if (shown) {
      ClearHotspotFlags(kGone, id, 0);
    } else {
      SetHotspotFlags(kGone, id, 0);
    }
    SetHotspotRedraw(1, id, 0);
  };
  show(kMapPreviousSection, page.previousShown);
  show(kMapNextSection, page.nextShown);
  // The picture behind the buttons shows again where a button went.
  SetHotspotRedraw(1, 0, 0);
}

// Shows the section (also making it the current one, so clicks are judged against its map).
void ShowSection(int section) {
  RiverMapScreen& m = Map();
  const MapPage page = PageMap(section, 0);
  if (page.section != m.shown) {
    m.slideFrom = m.lastDrawn;
    m.slideFrame = 0;
  }
  m.shown = page.section;
  if (CurrentRiver() >= 0 && CurrentSection() != m.shown) LoadRiverSection(CurrentRiver(), m.shown);
  ShowPagingButtons(page);
  SetHotspotRedraw(1, kMapPicture, 0);
}

// The offset, in the button's width and height, toward which the lower section's pictures
// leave on the way downstream.
void SlideDirection(int lower, int& ex, int& ey) {
  SectionEdge edge = World().Joins().Edge(World().River(), lower);
  ex = edge == kEdgeLeft ? -1 : edge == kEdgeRight ? 1 : 0;
  ey = edge == kEdgeTop ? -1 : edge == kEdgeBottom ? 1 : 0;
  if (ex == 0 && ey == 0) ex = 1;
}

void DrawSectionPicture(TBBuffer& buffer, int section, const TBRect& at) {
  RiverMapScreen& m = Map();
  TBBitmap* picture = m.pictures ? m.pictures->GetBitmap(section) : nullptr;
  if (picture) buffer.DrawScaled(picture, at.x, at.y, at.w, at.h, 0);
}

void DrawMarker(TBBuffer& buffer, const TBRect& rect) {
  RiverMapScreen& m = Map();
  const AnglerState& a = Angler();
  if (!m.markerVisible || m.shown != a.section || !m.marker) return;
  TBBitmap* marker = m.marker->GetBitmap(0);
  int px = 0, py = 0;
  if (!marker || !WorldToMapPoint(rect, a.x, a.y, px, py)) return;
  const uint32_t before = buffer.SetFlags(kTBTransparent);
  buffer.Draw(marker, px - marker->width / 2, py - marker->height / 2, 0);
  if (!before) buffer.ClearFlags(kTBTransparent);
}

void DrawMap(TBHotspot* hotspot) {
  RiverMapScreen& m = Map();
  TBBuffer* buffer = hotspot->buffer;
  if (!buffer) return;
  const TBRect rect = hotspot->rect;
  const TBRect clip = buffer->GetClipRect();
  buffer->SetClipRect(rect.x, rect.y, rect.w, rect.h);
  const bool sliding = m.slideFrom >= 0 && (m.slideFrom - m.shown == 1 || m.shown - m.slideFrom == 1) &&
                       m.slideFrame < kMapSlideFrames;
  if (sliding) {
    int ex = 0, ey = 0;
    SlideDirection(std::min(m.slideFrom, m.shown), ex, ey);
    // Going downstream the old picture leaves toward the join; going back, away from it.
    if (m.shown < m.slideFrom) ex = -ex, ey = -ey;
    const int done = m.slideFrame + 1;
    const int ox = ex * rect.w * done / kMapSlideFrames, oy = ey * rect.h * done / kMapSlideFrames;
    DrawSectionPicture(*buffer, m.slideFrom, {rect.x - ox, rect.y - oy, rect.w, rect.h});
    DrawSectionPicture(*buffer, m.shown, {rect.x - ox + ex * rect.w, rect.y - oy + ey * rect.h, rect.w, rect.h});
    ++m.slideFrame;
    SetHotspotRedraw(1, kMapPicture, 0);
  } else {
    DrawSectionPicture(*buffer, m.shown, rect);
    m.slideFrom = -1;
  }
  if (!sliding) DrawMarker(*buffer, rect);
  m.lastDrawn = m.shown;
  buffer->AddDirtyRect(rect.x, rect.y, rect.w, rect.h, true);
  buffer->SetClipRect(clip.x, clip.y, clip.w, clip.h);
}

uint32_t ProcessMap(TBHotspot* hotspot, uint32_t input) {
  RiverMapScreen& m = Map();
  const uint32_t now = plat::GetTick();
  if (now - m.lastToggle >= uint32_t(kMapBlinkMilliseconds)) {
    m.lastToggle = now;
    m.markerVisible = !m.markerVisible;
    SetHotspotRedraw(1, kMapPicture, 0);
  }
  const TBInputState& frame = TBWindow::FrameInput();
  // A quick second click on the same place comes as a double click; it is a click all the same.
  if ((frame.left & (kTBButtonPressed | kTBButtonDouble)) && frame.click_buffer == hotspot->buffer &&
      hotspot->rect.Contains(frame.click_x, frame.click_y)) {
    MapClick(frame.click_x, frame.click_y);
  }
  return input;
}

// The menus stop the clock on the way in; a click that travels starts it again so the trip
// costs its time (in trips too: with the clock stopped every trip would be free).
void StartTravelClock() {
  if (GameClockRunning()) return;
  GameClockSetRunning(true);
  Tick(0);
  const AnglerState& a = Angler();
  SetTravelReference(a.x, a.y, a.section);
}

void Release(RiverMapScreen& m) {
  if (m.pictures) m.pictures->Release();
  if (m.marker) m.marker->Release();
  m = RiverMapScreen{};
}

void BoatButton() {
  AnglerState& a = Angler();
  if (a.wading) {
    ReturnToBoat();
  } else if (!GoAshore(0, 0)) {
    Say(kTextNoShore);
  }
  SetHotspotRedraw(1, kMapPicture, 0);
}

void BankStepButton() {
  const AnglerState& a = Angler();
  const BankStep step = FindBankStep(a.x, a.y, a.section);
  if (!step.found) return;
  if (!MoveAngler(step.x, step.y)) ShowBlockedMessage();
  SetHotspotRedraw(1, kMapPicture, 0);
}

// Leaves the map for one of the river views, back to the map when that view cannot open.
void LeaveFor(bool (*open)()) {
  CloseRiverMap();
  if (!open()) OpenRiverMap();
}

// The first view of the day finds the angler's place on the bank of the day's start, with the
// boat beside it; after that the angler stops or sets off where the map left it.
bool FishFromTheMap() {
  if (!Angler().atDayStart) return StopToFish();
  if (!OpenFishingView()) return false;
  PlaceAnglerInFishingView();
  return true;
}

bool TravelFromTheMap() {
  if (Angler().atDayStart && FishFromTheMap()) CloseFishingView();
  return EnterTravelView();
}

}  // namespace

void OpenRiverMap() {
  AppState& app = App();
  RiverMapScreen& m = Map();
  Release(m);
  if (!OpenMenuScreen(kRiverMapInterface, kRiverMapPalette)) return;
  app.game_mode = kGameModeRiverMap;
  World().LoadCourse();
  m.open = true;
  m.shown = PageMap(Angler().section, 0).section;
  m.lastToggle = plat::GetTick();
  m.pictures = TBBitmapTable::Open(RiverMapPictureName(CurrentRiver()), TBBitmapTable::kLoadOneByOne);
  m.marker = TBBitmapTable::Open(kRiverMapMarker, TBBitmapTable::kLoadOneByOne);
  // The picture button draws the map and watches the mouse every frame.
  ClearHotspotFlags(kTBHotspotPassive, kMapPicture, 0);
  SetHotspotFlags(kTBHotspotProcess, kMapPicture, 0);
  SetHotspotFunctions(kMapPicture, DrawMap, ProcessMap, nullptr);
  ShowSection(m.shown);
  m.slideFrom = -1;
  if (app.network_game) GameClockSetRunning(true);
  const AnglerState& a = Angler();
  SetTravelReference(a.x, a.y, a.section);
}

void EnterRiverMap() { OpenRiverMap(); }

void OpenRiverMapForTheDay() {
  const TBPoint start = SectionStartPosition(CurrentRiverRecord(), CurrentSection());
  StartDayAt(start.x, start.y, std::max(0, CurrentSection()));
  OpenRiverMap();
}

void CloseRiverMap() {
  RiverMapScreen& m = Map();
  if (!m.open) return;
  Release(m);
  // The map's buttons go with it, or they would go on drawing over the next view.
  CloseMenuScreen();
  // Browsing moved the current section; the world goes back to the angler's.
  const int own = Angler().section;
  if (CurrentRiver() >= 0 && CurrentSection() != own) LoadRiverSection(CurrentRiver(), own);
}

// The map keeps the menu screens' 640 x 480 layout.
bool LayOutRiverMap() { return false; }

int ShownMapSection() { return Map().open ? Map().shown : -1; }

bool MapButtons(uint32_t id) {
  RiverMapScreen& m = Map();
  switch (id) {
    case kMapToTravel:
      GameClockSetRunning(true);
      LeaveFor(TravelFromTheMap);
      return true;
    case kMapPreviousSection:
    case kMapNextSection:
      if (m.open) ShowSection(PageMap(m.shown, id == kMapNextSection ? 1 : -1).section);
      return true;
    case kMapToFishing: LeaveFor(FishFromTheMap); return true;
    case kMapBoat:
    case kMapBoatStop:
    case kMapBoatToo: BoatButton(); return true;
    case kMapBankStep: BankStepButton(); return true;
    case kMapToMap:
      if (!m.open) OpenRiverMap();
      return true;
    default: return false;
  }
}

void MapClick(int px, int py) {
  RiverMapScreen& m = Map();
  if (TheAnglerHooks().sound) TheAnglerHooks().sound(kClickSound);
  int32_t wx = 0, wy = 0;
  if (!MapPointToWorld(MapRect(), px, py, wx, wy)) return;
  int column = 0, row = 0;
  if (!FindStopScreen(ScreenColumnOf(wx), ScreenRowOf(wy), kMapStopSearchRadius, column, row)) {
    if (CountFailedClick(m.failedClicks)) Say(kTextNoStopNear);
    return;
  }
  RiverPoint target{m.shown, column * kScreenSize + kScreenSize / 2, row * kScreenSize + kScreenSize / 2};
  StartTravelClock();
  AnglerState& a = Angler();
  // Travel goes by boat: a wading angler's trip starts where the boat is.
  const RiverPoint from = a.wading ? RiverPoint{a.boat.section, a.boat.x, a.boat.y} : RiverPoint{a.section, a.x, a.y};
  const int cost = TravelCost(from, target);
  const bool downstream = !TravelGoesUpstream(from, target);
  // A competition's day ends at its check-in point: a trip that gets there checks in instead.
  if (downstream && MapTripReachesCheckIn(target.section, target.x, target.y)) return;
  if (!ConfirmTravel(cost)) return;
  if (a.wading) ReturnToBoat();
  if (target.section != m.shown) ShowSection(target.section);
  const int own = a.section;
  a.section = target.section;
  if (!MoveAngler(target.x, target.y)) {
    a.section = own;
    ShowBlockedMessage();
    return;
  }
  if (downstream) SetTravelReference(target.x, target.y, target.section);
  SetHotspotRedraw(1, kMapPicture, 0);
}
