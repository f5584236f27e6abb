/*
 * Runs the travelling view on one shared state, `g`, and the angler's own state. EnterTravelView
 * sizes the chart to the screen buffer and has to come first; TravellingStep then does nothing
 * until the view is open. A step turns keys and clicks into requests, adds stroke, paddle and
 * current to the fine position, prices a change of screen, tries the move and redraws.
 * CloseTravelView frees the figures and gives the window's place back, and StopToFish goes through
 * it before opening the fishing view.
 */
#include "world/travel_view.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/app_state.h"
#include "platform/messages.h"
#include "platform/window_system.h"
#include "toolbox/core/tb_debug.h"
#include "toolbox/core/tb_fixed_math.h"
#include "toolbox/graphics/tb_anim.h"
#include "toolbox/graphics/tb_bitmap.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/ui/tb_window.h"
#include "world/angler.h"
#include "world/check_in_point.h"
#include "world/depth.h"
#include "world/fishing_view_game.h"
#include "world/fishing_view_scene.h"
#include "world/game_clock.h"
#include "world/river_views.h"
#include "world/travel_confirm.h"
#include "world/travel_controls.h"
#include "world/travel_cost.h"
#include "world/travel_placement.h"
#include "world/world_coords.h"
#include "world/world_seam.h"

namespace {

constexpr int kTextClosedReach = 164;
constexpr int kTextBackInBoat = 156;
constexpr int kCentreMargin = 64;  // view pixels
// River units between two checks of a walk, see WalkTo.
constexpr int kWalkStep = 4;
constexpr int kMessageEveryRefusals = 10;
constexpr int kBumpMessageEvery = 3;

// Colours of the half-scale chart (palette plan: water only in 226 .. 245).
constexpr uint8_t kWaterShallowest = 226;
constexpr int kWaterShades = 20;
constexpr uint8_t kLandColour = 120;
constexpr uint8_t kHullColour = 60;
constexpr uint8_t kHullEdgeColour = 40;
constexpr uint8_t kAnglerColour = 250;
constexpr uint8_t kRippleColour = 111;

// `bitmap.pixels` points into `chart`, so it must be set again whenever `chart` is resized.
// `drawnX` and `drawnY` are the origin the chart was rendered for; -1 in both marks it as stale.
struct TravelViewState {
  bool open = false;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> chart;
  TBBitmap bitmap;
  int32_t drawnX = -1;
  int32_t drawnY = -1;
  uint32_t lastTurn = 0;
  int walkStep = 0;
  bool nearBoat = false;
  bool clickedTarget = false;
  int frames = 0;
  // The figures; null when missing (drawn in code then). boatAnimType is the boat type loaded.
  TBAnim* boatAnim = nullptr;
  TBAnim* guideAnim = nullptr;  // the guide at the oars or the stern paddle, the boat's frames
  int boatAnimType = -1;
  TBAnim* walkerAnim = nullptr;
  TBAnim* rippleAnim = nullptr;
  bool walkerTried = false;
  bool moved = false;  // the play window was put where the settings keep the view
};

TravelViewState g;

// Held down, or pressed this frame (a press and release within one frame still counts once).
bool KeyHeld(int key) {
  // The high bit of the key state means the key is down now.
  return (plat::GetKeyState(uint16_t(key)) & 0x8000) != 0 || TBWindow::Input().virtual_key == key;
}

// One shade covers 16 units of depth: 40 gives 226 + 2 = 228, and from 304 on the colour stays at
// 245, inside the water range.
uint8_t ChartColour(int depth) {
  if (depth <= 0) return kLandColour;
  return uint8_t(kWaterShallowest + std::min(kWaterShades - 1, depth / 16));
}

void RenderChart() {
  const TravelViewport& view = TheTravelViewport();
  for (int32_t py = 0; py < g.height; ++py) {
    uint8_t* row = g.chart.data() + size_t(py) * size_t(g.bitmap.stride);
    // One chart pixel stands for two river units each way, hence px * 2; ToView is the inverse.
    for (int32_t px = 0; px < g.width; ++px) row[px] = ChartColour(DetailDepth(view.originX + px * 2, view.originY + py * 2));
  }
  g.drawnX = view.originX;
  g.drawnY = view.originY;
  SetTravelViewPicture(&g.bitmap, view.originX, view.originY);
}

// Clips to the screen, so hulls and dots may hang over its edge.
void Plot(TBWinBuffer& screen, int32_t x, int32_t y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= screen.Width() || y >= screen.Height()) return;
  *screen.PixelAddress(x, y) = colour;
}

// A hull seen from above: pointed at both ends, widest in the middle.
void DrawHull(TBWinBuffer& screen, int32_t cx, int32_t cy, int heading, int halfLength, int halfWidth) {
  // Sine and cosine are scaled by 16384, which the division below takes out again.
  const int32_t c = TBCos(heading), s = TBSin(heading);
  for (int t = -halfLength; t <= halfLength; ++t) {
    // The half width falls off as a parabola: with half length 20 and half width 5 it is 5 in the
    // middle, 5 * 300 / 400 = 3 at t = 10 and 0 at the tips. `halfLength` must not be 0.
    const int w = halfWidth * (halfLength * halfLength - t * t) / (halfLength * halfLength);
    for (int u = -w; u <= w; ++u) {
      const int32_t x = cx + (t * c - u * s) / 16384, y = cy + (t * s + u * c) / 16384;
      Plot(screen, x, y, u == -w || u == w ? kHullEdgeColour : kHullColour);
    }
  }
}

void DrawDot(TBWinBuffer& screen, int32_t cx, int32_t cy, int radius, uint8_t colour, bool ring) {
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const int d = dx * dx + dy * dy;
      // A ring keeps only the outermost pixel of the radius: for radius 5, squared distances 17 to
      // 25.
      if (ring ? (d <= radius * radius && d > (radius - 1) * (radius - 1)) : d <= radius * radius) {
        Plot(screen, cx + dx, cy + dy, colour);
      }
    }
  }
}

// Frames per walker step, and per ripple step.
constexpr int kWalkFrames = 4;
constexpr int kRippleFrames = 6;
// The walker's step with both feet together.
constexpr int kStandingStep = 1;
// Where the angler sits in the boat figures, view pixels ahead of the middle: in the bow while
// the guide rows or paddles, at the oars or the stern paddle when there is no guide to draw.
constexpr int kDriftBoatBow = 10;
// A negative seat lies behind the middle, toward the stern.
constexpr int kCanoeBow = 12;
constexpr int kDriftBoatOars = 2;
constexpr int kCanoeStern = -9;

// Takes the pointer by reference and clears it, so a second call does nothing.
void Release(TBAnim*& anim) {
  if (anim) anim->Release();
  anim = nullptr;
}

// The boat's animation follows the boat type, which may change while the view is open.
void LoadFigures() {
  const int type = Angler().boatType;
  // The type is noted before loading, so a failed load is reported once and not tried again each
  // frame. Redraw then falls back to a drawn hull, or to a boat without a guide.
  if (g.boatAnimType != type) {
    Release(g.boatAnim);
    Release(g.guideAnim);
    g.boatAnimType = type;
    g.boatAnim = TBAnim::Load(FiguresOf(type).animation);
    g.guideAnim = TBAnim::Load(FiguresOf(type).guideAnimation);
    if (g.boatAnim == nullptr || g.guideAnim == nullptr) TBDebugReport("Can't load Boat animation!");
  }
  if (!g.walkerTried) {
    g.walkerTried = true;
    g.walkerAnim = TBAnim::Load("MANWALK.ANM");
    g.rippleAnim = TBAnim::Load("MRIPPLE.ANM");
    if (g.walkerAnim == nullptr || g.rippleAnim == nullptr) TBDebugReport("Can't load Walker animation!");
  }
}

// Also resets the two load markers; otherwise LoadFigures would take the freed figures for loaded
// ones and the next opening would show none.
void FreeFigures() {
  Release(g.boatAnim);
  Release(g.guideAnim);
  Release(g.walkerAnim);
  Release(g.rippleAnim);
  g.boatAnimType = -1;
  g.walkerTried = false;
}

// Frames are drawn with the figure's middle at the point.
void DrawFigure(TBWinBuffer& screen, TBAnim& anim, int frame, TBPoint at) {
  // The current buffer is shared, so the previous one is put back after drawing.
  TBBuffer* previous = TBBuffer::SetCurrent(&screen);
  anim.DrawAnimFrame(frame, at.x - anim.Width() / 2, at.y - anim.Height() / 2, 0);
  TBBuffer::SetCurrent(previous);
}

TBPoint ToView(int32_t x, int32_t y) {
  const TravelViewport& view = TheTravelViewport();
  return {(x - view.originX) / 2, (y - view.originY) / 2};
}

// Paints in layers: chart, boat, guide, then angler. The chart is rendered again only when the
// origin has changed, since that asks for a depth at every pixel; other frames just copy it.
void Redraw() {
  TBWinBuffer* screen = App().screen_buffer;
  if (!g.open || screen == nullptr || screen->BytesPerPixel() != 1) return;
  const TravelViewport& view = TheTravelViewport();
  if (view.originX != g.drawnX || view.originY != g.drawnY) RenderChart();
  // The buffer may differ in size from the one seen on entry, so only the part common to both is
  // copied.
  const int32_t rows = std::min(g.height, screen->Height()), columns = std::min(g.width, screen->Width());
  for (int32_t y = 0; y < rows; ++y) {
    std::memcpy(screen->PixelAddress(0, y), g.chart.data() + size_t(y) * size_t(g.bitmap.stride), size_t(columns));
  }
  LoadFigures();
  const AnglerState& a = Angler();
  const BoatFigures& figures = FiguresOf(a.boatType);
  const int halfLength = (figures.testDistance + 8) / 2, halfWidth = a.boatType == kCanoe ? 3 : 5;
  if (a.wading) {
    const TBPoint boat = ToView(a.boat.x, a.boat.y);
    // BoatFrame gets a fresh state with nothing but the boat's heading. Given the wading angler's
    // own state, the empty boat would paddle whenever he walks.
    AnglerState moored;
    moored.heading = a.boat.heading;
    if (g.boatAnim) {
      DrawFigure(*screen, *g.boatAnim, BoatFrame(moored), boat);
      // The guide waits in the boat.
      if (g.guideAnim) DrawFigure(*screen, *g.guideAnim, BoatFrame(moored), boat);
    } else {
      DrawHull(*screen, boat.x, boat.y, a.boat.heading, halfLength, halfWidth);
    }
    const TBPoint at = ToView(a.x, a.y);
    // Ripples show only where the angler stands in water. They run on the frame count, so they go
    // on while he stands still.
    if (World().WaterDepth(a.x, a.y) > 0) {
      if (g.rippleAnim) DrawFigure(*screen, *g.rippleAnim, WalkerFrame(a.heading, g.frames / kRippleFrames), at);
      else DrawDot(*screen, at.x, at.y, 5 + (g.walkStep / 4) % 3, kRippleColour, true);
    }
    if (g.walkerAnim) DrawFigure(*screen, *g.walkerAnim, WalkerFrame(a.heading, g.walkStep / kWalkFrames), at);
    else DrawDot(*screen, at.x, at.y, 2, kAnglerColour, false);
  } else {
    const TBPoint at = ToView(a.x, a.y);
    if (g.boatAnim) {
      DrawFigure(*screen, *g.boatAnim, BoatFrame(a), at);
      if (g.guideAnim) DrawFigure(*screen, *g.guideAnim, BoatFrame(a), at);
      const bool canoe = a.boatType == kCanoe;
      const int seat = g.guideAnim ? (canoe ? kCanoeBow : kDriftBoatBow) : (canoe ? kCanoeStern : kDriftBoatOars);
      // The seat is turned with the boat: at heading 0 a canoe with a guide puts the angler 12
      // pixels to the right of its middle.
      const TBPoint seated{at.x + seat * TBCos(a.heading) / 16384, at.y + seat * TBSin(a.heading) / 16384};
      if (g.walkerAnim) DrawFigure(*screen, *g.walkerAnim, WalkerFrame(a.heading, kStandingStep), seated);
    } else {
      DrawHull(*screen, at.x, at.y, a.heading, halfLength, halfWidth);
      DrawDot(*screen, at.x, at.y, 1, kAnglerColour, false);
    }
  }
  screen->AddDirtyRect(0, 0, screen->Width(), screen->Height(), true);
}

void CentreOnAngler() {
  TravelViewport& view = TheTravelViewport();
  const AnglerState& a = Angler();
  const TBPoint at = ToView(a.x, a.y);
  // The view is centred only when the angler is outside it or within 64 pixels of its edge, so
  // reopening it nearby keeps the same picture. The margins are in view pixels, while view.width
  // and view.height below are in river units, twice as many.
  if (at.x < kCentreMargin || at.y < kCentreMargin || at.x >= g.width - kCentreMargin || at.y >= g.height - kCentreMargin) {
    view.originX = a.x - view.width / 2;
    view.originY = a.y - view.height / 2;
  }
  KeepInTravelView(view, a.x, a.y);
}

// The angler was handed over to the next section at (x, y) of the old one: the view moves into
// the new section's frame by the same shift, so it goes on showing the same water.
void FollowIntoSection(int32_t x, int32_t y) {
  TravelViewport& view = TheTravelViewport();
  const AnglerState& a = Angler();
  // If the angler's y goes from 100 to 50100 in the new section, the origin moves down by 50000
  // too.
  view.originX += a.x - x;
  view.originY += a.y - y;
  KeepInTravelView(view, a.x, a.y);
  g.drawnX = g.drawnY = -1;  // another section's depths under the same origin
}

// The wading angler walks a straight line to the target in steps of about four units.
void WalkTo(int32_t tx, int32_t ty) {
  AnglerState& a = Angler();
  const int32_t dx = tx - a.x, dy = ty - a.y;
  // A distance of 50 gives 12 steps; at least one step is made, so the target itself is always
  // checked unless the walk breaks off before it.
  const int steps = std::max(1, int(TBVectorLength(dx, dy)) / kWalkStep);
  bool early = false;
  for (int i = 1; i <= steps; ++i) {
    // The product is taken in 64 bits because dx * i can outgrow 32 on a long walk.
    CheckPosition(a.x + int32_t(int64_t(dx) * i / steps), a.y + int32_t(int64_t(dy) * i / steps));
    // Codes from kBlockedTooDeep upward end the walk at once. Lower ones are passed over on the
    // way and count only at the target, the last point checked.
    if (a.blocked >= kBlockedTooDeep) {
      early = i < steps;
      break;
    }
  }
  if (early || a.blocked != kBlockedNone) {
    const int text = BlockedMessageText(a.blocked, true);
    if (text != 0) TheAnglerHooks().tell(text);
    return;
  }
  // Clearing the low 13 bits leaves one of 8 headings: 20000 becomes 16384.
  a.heading = TBVectorAngle(dx, dy) & ~8191;
  MoveAngler(tx, ty);
  g.walkStep += steps;
}

bool NearTheBoat() {
  const AnglerState& a = Angler();
  // Coordinates belong to a section, so a distance means something only when both are in the same
  // one.
  return a.section == a.boat.section && TBVectorLength(a.x - a.boat.x, a.y - a.boat.y) <= uint32_t(kNearBoatDistance);
}

// A left click in the view: returns true when the frame's step is over.
bool HandleClick() {
  const TBInputState& input = TBWindow::Input();
  TBWinBuffer* screen = App().screen_buffer;
  if (!input.click || screen == nullptr || input.click_buffer != screen) return false;
  AnglerState& a = Angler();
  const TravelViewport& view = TheTravelViewport();
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires. At width 640 a click at 10 becomes 96; at width 150 every click becomes 96.
  const int32_t px = std::clamp(input.click_x, kTargetEdge, std::max(kTargetEdge, g.width - kTargetEdge));
  const int32_t py = std::clamp(input.click_y, kTargetEdge, std::max(kTargetEdge, g.height - kTargetEdge));
  const int32_t tx = view.originX + px * 2, ty = view.originY + py * 2;
  // Tested after the clamp, on the target actually used.
  if (World().River() == kClosedRiver && a.section == 0 && ty < kClosedReachY) {
    TheAnglerHooks().tell(kTextClosedReach);
    return true;
  }
  if (!a.wading) {
    if (World().WaterDepth(tx, ty) == 0) {
      GoAshore(tx, ty);
      return true;
    }
    // A click on water does not steer the boat. It only marks a target, which makes Refused answer
    // a grounding more often, and the frame goes on.
    g.clickedTarget = true;
    return false;
  }
  if (a.section == a.boat.section && TBVectorLength(tx - a.boat.x, ty - a.boat.y) <= uint32_t(kNearBoatDistance)) {
    // A no also ends the click; the angler does not walk to the boat instead.
    if (TheAnglerHooks().ask(kTextBackInBoat)) ReturnToBoat();
    return true;
  }
  WalkTo(tx, ty);
  return true;
}

void Refused(bool boat) {
  AnglerState& a = Angler();
  // Drops the refused part of the move, or it would pile up in the fine position and be tried
  // again.
  a.fineX = a.x * 16;
  a.fineY = a.y * 16;
  ++a.refusedMoves;
  if (a.blocked == kBlockedTooShallow && boat) {
    a.speed = 0;
    // One scrape per place: a boat held against the same shallow stays silent until it has moved.
    if (a.x != a.scrapeX || a.y != a.scrapeY) {
      TheAnglerHooks().sound(World().WaterDepth(a.x, a.y) >= kDeepScrapeDepth ? kSoundScrapeDeep : kSoundScrapeShallow);
      a.scrapeX = a.x;
      a.scrapeY = a.y;
    }
    if (g.clickedTarget) {
      // Every third refusal in a row brings the message and the others a bump; TravellingStep sets
      // the count to 0 after a move that succeeds.
      if (a.refusedMoves % kBumpMessageEvery == 0) ShowBlockedMessage();
      else TheAnglerHooks().sound(kSoundBump);
    }
    return;
  }
  if (a.refusedMoves % kMessageEveryRefusals == 0) ShowBlockedMessage();
}

}  // namespace

// Keys for the same direction share one test, so Left with Home still gives -1, and opposite keys
// cancel to 0. Both requests therefore stay within -1 to 1.
TravelKeys ReadTravelKeys(bool (*held)(int key)) {
  using namespace plat;
  TravelKeys keys;
  if (held(VK_LEFT) || held(VK_HOME) || held(VK_END)) keys.turn -= 1;
  if (held(VK_RIGHT) || held(VK_PRIOR) || held(VK_NEXT)) keys.turn += 1;
  if (held(VK_UP) || held(VK_HOME) || held(VK_PRIOR)) keys.move += 1;
  if (held(VK_DOWN) || held(VK_END) || held(VK_NEXT)) keys.move -= 1;
  return keys;
}

// A turn request is latched into the stroke, which runs to its end even if the key is let go;
// requests made meanwhile are ignored. The stroke is done at 4 * 16 = 64: ten frames for a turn at
// 7 a frame, eight for paddling at speed 2048.
void StrokeStep(AnglerState& a) {
  if (a.turnRequest != 0 && a.stroke.turn == 0) {
    a.stroke.turn = a.turnRequest;
    a.stroke.counter = 0;
  }
  if (a.stroke.turn != 0) {
    a.stroke.counter += 7;
  } else if (a.moveRequest != 0 || a.speed != 0) {
    a.stroke.counter += std::max(3, std::abs(a.speed) / 256);
  } else {
    return;
  }
  if (a.stroke.counter < kStrokeFrames * 16) return;
  a.stroke.counter = 0;
  if (a.stroke.turn != 0) {
    SetHeading(a.heading + 4096 * a.stroke.turn);
    a.stroke.turn = 0;
  } else {
    ++a.stroke.strokes;
  }
}

// Adding 2048 rounds to the nearest sixteenth, and the mask wraps 65000 round to heading 0.
// Paddling switches between ranges 1 and 2 with each finished stroke. Heading 4096 in a left turn
// with counter 20 gives (1 * 3 + 2) * 4 + 1 = 21.
int BoatFrame(const AnglerState& a) {
  const int heading16 = ((a.heading + 2048) & 0xFFFF) / 4096;
  int range = 0;
  if (a.stroke.turn > 0) range = 1;
  else if (a.stroke.turn < 0) range = 2;
  else if (a.moveRequest != 0 || a.speed != 0) range = 1 + (a.stroke.strokes & 1);
  const int frame = range == 0 ? 0 : std::min(kStrokeFrames - 1, a.stroke.counter / 16);
  return (heading16 * 3 + range) * kStrokeFrames + frame;
}

int WalkerFrame(int heading, int step) {
  const int heading8 = ((heading + 4096) & 0xFFFF) / 8192;
  // The double remainder keeps the step within 0 to 3 for a negative count as well.
  return heading8 * kStrokeFrames + ((step % kStrokeFrames) + kStrokeFrames) % kStrokeFrames;
}

bool EnterTravelView() {
  AppState& app = App();
  if (app.screen_buffer == nullptr || app.screen_buffer->BytesPerPixel() != 1) return false;
  if (TheFishingViewScene().IsOpen()) CloseFishingView();
  CloseRiverMap();
  // Only on a real opening: entering again with the view in place would find nothing to move and
  // lose the `moved` that closing needs.
  if (!g.open) g.moved = RestoreTravelPlacement();
  // Read again, because restoring the place may have made a new buffer.
  TBWinBuffer* screen = app.screen_buffer;
  if (screen == nullptr || screen->BytesPerPixel() != 1) {
    // No buffer of the stored size: the play window goes back.
    SaveTravelPlacement(g.moved);
    g.moved = false;
    return false;
  }
  g.open = true;
  g.width = screen->Width();
  g.height = screen->Height();
  g.bitmap = {};
  g.bitmap.width = g.width;
  g.bitmap.height = g.height;
  g.bitmap.bytesPerPixel = 1;
  // Rows are padded to a multiple of 4 bytes: width 641 gives 644.
  g.bitmap.stride = (g.width + 3) & ~3;
  g.chart.assign(size_t(g.bitmap.stride) * size_t(g.height), kLandColour);
  // Taken after assign, which may move the chart's storage.
  g.bitmap.pixels = g.chart.data();
  g.drawnX = g.drawnY = -1;
  TravelViewport& view = TheTravelViewport();
  // River units, two per pixel; CentreOnAngler below relies on these sizes.
  view.width = g.width * 2;
  view.height = g.height * 2;
  app.game_mode = kGameModeTravel;
  AnglerState& a = Angler();
  SetTravelReference(a.x, a.y, a.section);
  if (!a.wading) {
    // A negative travellingHeading means none is kept; the boat then points along the current.
    if (a.travellingHeading >= 0) {
      a.heading = a.travellingHeading;
    } else {
      int direction = 0, speed = 0;
      World().CellCurrent(a.x, a.y, direction, speed);
      a.heading = direction & 0xFFFF;
    }
  }
  // Beside the boat on entry: the first frame asks whether to get in.
  g.nearBoat = false;
  CentreOnAngler();
  Redraw();
  return true;
}

void CloseTravelView() {
  if (!g.open) return;
  // Cleared first, so a redraw or a second close during the rest does nothing.
  g.open = false;
  FreeFigures();
  SetTravelViewPicture(nullptr, 0, 0);
  SaveTravelPlacement(g.moved);
  g.moved = false;
}

bool StopToFish() {
  AppState& app = App();
  AnglerState& a = Angler();
  if (app.screen_buffer == nullptr) return false;
  // Only a boat has to pass this test; a wading angler may fish where he stands.
  if (!a.wading && !CanStopToFish(a.x, a.y)) {
    ShowBlockedMessage();
    return false;
  }
  CloseTravelView();
  CloseRiverMap();
  // Closing the view may have made the play window's buffer again.
  if (app.screen_buffer == nullptr) return false;
  a.speed = 0;
  // When the fishing view does not open, the travel view is opened again, so the player is not
  // left without either.
  if (!OpenFishingViewAt(a.x, a.y, a.heading)) {
    EnterTravelView();
    return false;
  }
  return true;
}

void TravellingStep() {
  if (!g.open) return;
  ++g.frames;
  AnglerState& a = Angler();
  // The fine position counts sixteenths of a river unit. If the angler was moved by whole units
  // elsewhere, the fine one is out of date and is rebuilt: x 100 agrees with 1600 to 1615.
  if (a.fineX / 16 != a.x || a.fineY / 16 != a.y) {
    a.fineX = a.x * 16;
    a.fineY = a.y * 16;
  }
  TravelKeys keys = ReadTravelKeys(KeyHeld);
  const uint32_t now = plat::GetTick();
  if (keys.turn != 0) {
    // Unsigned subtraction gives the right interval even when the tick count wraps. A turn that
    // comes too early is dropped, not saved up.
    if (now - g.lastTurn < kTurnRepeatMs) keys.turn = 0;
    else g.lastTurn = now;
  }
  a.turnRequest = keys.turn;
  a.moveRequest = keys.move;
  if (keys.move != 0 || keys.turn != 0) g.clickedTarget = false;
  if (HandleClick()) {
    Redraw();
    return;
  }
  if (CheckInHoldsTheAngler()) {
    a.speed = 0;
    Redraw();
    return;
  }
  const int32_t oldX = a.x, oldY = a.y;
  if (!a.wading) {
    StrokeStep(a);
    PaddleStep(a);
    int dx = 0, dy = 0;
    World().Current(a.x, a.y, FiguresOf(a.boatType).smoothing, dx, dy);
    a.fineX += dx;
    a.fineY += dy;
  } else {
    // The mask snaps to eighths after the turn: from 5000, a right turn gives 13192, cut to 8192.
    if (a.turnRequest != 0) SetHeading((a.heading + 8192 * a.turnRequest) & ~8191);
    if (a.moveRequest != 0) {
      // A cosine of 16384 over 1024 is 16 sixteenths, so wading covers one river unit a frame.
      a.fineX += a.moveRequest * TBCos(a.heading) / 1024;
      a.fineY += a.moveRequest * TBSin(a.heading) / 1024;
      ++g.walkStep;
    }
  }
  int32_t x = std::max(0, a.fineX / 16), y = std::max(0, a.fineY / 16);
  int cost = 0;
  const bool newScreen = !a.wading && (ScreenColumnOf(x) != ScreenColumnOf(oldX) || ScreenRowOf(y) != ScreenRowOf(oldY));
  if (newScreen) {
    // The reference is the place being left, set before the cost is asked for.
    SetTravelReference(oldX, oldY, a.section);
    RiverPoint to{a.section, x, y};
    cost = TravelCost({a.section, oldX, oldY}, to);
    // Costs up to this value stand for a place that cannot be reached, and the player is asked. A
    // no puts the boat back and stops it; a yes goes to the point in `to`, with cost 0 so that the
    // clock call below is skipped.
    if (cost <= kTravelUnreachable) {
      if (!ConfirmTravel(cost)) {
        a.fineX = oldX * 16;
        a.fineY = oldY * 16;
        a.speed = 0;
        Redraw();
        return;
      }
      x = to.x;
      y = to.y;
      cost = 0;
    } else {
      CheckInNearby();
    }
  }
  // Movement smaller than a river unit stays in the fine position until it adds up to a whole one.
  if (x != a.x || y != a.y) {
    const int section = a.section;
    if (MoveAngler(x, y)) {
      // The move may hand the angler over to another section, which shows only by comparing it
      // with the one noted before.
      if (a.section != section) FollowIntoSection(x, y);
      a.refusedMoves = 0;
      if (newScreen && cost >= 1) GameClockPassTravelTime(cost);
    } else {
      Refused(!a.wading);
    }
  }
  if (a.wading) {
    const bool near = NearTheBoat();
    // Asks only on coming near. After a no, `nearBoat` stays set and the question waits until he
    // has gone away and come back.
    if (near && !g.nearBoat && TheAnglerHooks().ask(kTextBackInBoat)) ReturnToBoat();
    g.nearBoat = near;
  }
  Redraw();
}

void DrawTravelView() { Redraw(); }

void TravelStep() { TravellingStep(); }
