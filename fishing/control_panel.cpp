// The control panel: "RCPANEL.ITF" along the bottom of the fishing window, its two button sets
// (keyed on the fight, so reeling a fish in keeps the fight's set), the commands of its buttons,
// the drag, the power meter, the strain bars and the instruments it draws every frame.
#include "fishing/control_panel.h"

#include <algorithm>
#include <array>
#include <memory>

#include "app/app_state.h"
#include "app/pn_interface.h"
#include "app/program_menu.h"
#include "app/screen_requests.h"
#include "app/settings.h"
#include "fishing/casting_game.h"
#include "fishing/drag.h"
#include "fishing/fight.h"
#include "fishing/fight_rules.h"
#include "fishing/lure_state.h"
#include "fishing/panel_displays.h"
#include "fishing/panel_layout.h"
#include "fishing/panel_lure_palette.h"
#include "fishing/panel_sounder.h"
#include "fishing/pro_tips.h"
#include "fishing/tackle_catalogue.h"
#include "fishing/tackle_window.h"
#include "platform/messages.h"
#include "platform/window_system.h"
#include "records/log_book.h"
#include "toolbox/audio/tb_sound.h"
#include "toolbox/core/tb_debug.h"
#include "toolbox/graphics/tb_anim.h"
#include "toolbox/graphics/tb_font.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/resources/tb_file.h"
#include "toolbox/resources/tb_text.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_message_dialog.h"
#include "toolbox/ui/tb_window.h"
#include "world/angler.h"
#include "world/clock_window.h"
#include "world/fishing_view_scene.h"
#include "world/fishing_view_step.h"
#include "world/river_map.h"
#include "world/travel_view.h"

namespace cp = control_panel;

namespace {

constexpr int kTextNoShore = 159;
constexpr int kTextOk = 3;
// A request that no button of the panel sends by name; HandleFishingControl answers it by dropping
// the angler's waiting move and turn.
constexpr uint32_t kClearPendingMove = 12030;
// The frame around the view: a plain hotspot of the panel's group.
constexpr uint32_t kViewFrame = 10047;
constexpr int kPreloadedSounds[] = {3190, 3191, 3192, 3193, 3194, 3195, 3196, 3197, 3198, 3199, 3181, 3182, 3243, 3245};
// Both flags go on and off together: a button of the set not shown must neither be drawn nor take
// input, and Held and CastButtonStep test either flag to ignore it.
constexpr uint32_t kGone = kTBHotspotHidden | kTBHotspotDisabled;

// What the panel keeps between frames. It is one static object, so loadFailed and soundsLoaded
// outlast DestroyControlPanel, while the interface and the font are given up there and loaded
// again by the next CreateControlPanel. A non-null itf is the sign that the panel is up.
struct Panel {
  std::unique_ptr<PNInterface> itf;
  bool loadFailed = false;  // reported once; the panel is then not shown
  bool soundsLoaded = false;
  int height = 0;
  int fightSet = -1;  // the set shown: 1 fight, 0 the other, -1 none yet
  TBFont* font = nullptr;
  // Registered by address in PlaceViewFrame, so it has to live as long as the registration does.
  TBHotspot frame;
  // The mouse button as CastButtonStep last saw it, kept to tell a new press from a held one.
  bool castWasDown = false;
};

Panel& ThePanel() {
  static Panel panel;
  return panel;
}

bool Up() { return ThePanel().itf != nullptr; }

uint32_t Group() { return Up() ? uint32_t(ThePanel().itf->Id()) : 0; }

void Say(int text) { MessageDialog(GameText(text), GameText(kTextOk), nullptr, nullptr); }

// The pointer holds the button down.
bool Held(uint32_t id) {
  // Being captured is required as well as the mouse button being down, so a press begun elsewhere
  // and dragged onto this button does not count. Since one hotspot is captured at a time, at most
  // one panel button is held in a frame.
  TBHotspot* button = FindHotspot(id, 0);
  const TBInputState& input = TBWindow::Input();
  return button && CapturedHotspot() == button && (input.left & kTBButtonDown) && !(button->flags & kGone);
}

// Changes flags only when the set differs from the one shown, so it is cheap to call every frame.
// The -1 in fightSet equals neither 0 nor 1 and therefore forces the flags to be applied.
void ShowButtonSet(bool fighting) {
  Panel& p = ThePanel();
  if (p.fightSet == int(fighting)) return;
  p.fightSet = int(fighting);
  for (const cp::Button& b : cp::Buttons()) {
    if (cp::ShownWhile(b.id, true) == cp::ShownWhile(b.id, false)) continue;  // in both sets
    if (cp::ShownWhile(b.id, fighting)) ClearHotspotFlags(kGone, b.id, 0);
    else SetHotspotFlags(kGone, b.id, 0);
  }
}

void ShowDrag() {
  // The setting counts from the display's own first frame: if that is frame 10, a drag of 3 shows
  // frame 13.
  TBInterface::SetButtonFrame(cp::kDragDisplay, TBInterface::GetButtonFirstFrame(cp::kDragDisplay) + DragSetting());
}

void ShowTravelPicture() {
  const AnglerState& a = Angler();
  const int sequence = !a.wading ? cp::kSeqBoatInBoat : a.boatType == kCanoe ? cp::kSeqBoatOnFootCanoe : cp::kSeqBoatOnFootDriftBoat;
  TBInterface::SetButtonSequence(cp::kBoat, sequence);
}

// The palette block of the lure's kind, so the picture keeps its colours in any light.
void ApplyLurePalette() {
  // Each early return leaves the screen's palette as it was. On success a copy is changed only in
  // the entries the block covers, starting at block.first, and the whole copy is then set and
  // realized.
  TBWinBuffer* screen = App().screen_buffer;
  if (!screen || !screen->Palette()) return;
  TBFile file;
  std::string bytes;
  if (!file.Open(cp::kLurePalettes, "rb") || !file.ReadAll(bytes)) return;
  LurePaletteBlock block;
  const int kind = tackle::IsFlyCategory(CurrentLure().category) ? kLurePaletteFlies : kLurePaletteLures;
  if (!ReadLurePaletteBlock({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, kind, block)) return;
  TBPalette palette = *screen->Palette();
  palette.SetEntries(block.entries.data(), block.first, int(block.entries.size()));
  screen->SetPalette(&palette);
  screen->RealizePalette();
}

void ApplyTackleToLure() {
  FillLureFromTackle(TheLure(), CurrentLure(), CurrentRod().line_type == 1);
}

// A push button that was pressed and let go again within one frame acts at once; otherwise
// it behaves as its type does (shows the press while held, acts on the release).
uint32_t ProcessPushButton(TBHotspot* hotspot, uint32_t input) {
  const uint8_t left = TBWindow::Input().left;
  // Such a short click has pressed set but down already clear, so Process alone could miss it. The
  // pointer must still be over the button.
  if ((input & kTBInputOver) && (left & kTBButtonPressed) && !(left & kTBButtonDown)) return input | kTBResultActivated;
  return hotspot->Process(input);
}

void InstallDrawing() {
  // Functions are attached by hotspot id, so the interface must be loaded before this runs.
  for (const cp::Button& b : cp::Buttons()) {
    if (b.push) SetHotspotFunctions(b.id, nullptr, ProcessPushButton, nullptr);
  }
  SetHotspotFunctions(cp::kStrainBars, DrawStrainBars, nullptr, nullptr);
  SetHotspotFunctions(cp::kFightLineMeter, DrawFightLineMeter, nullptr, nullptr);
  SetHotspotFunctions(cp::kRodPosition, DrawRodDial, nullptr, nullptr);
  SetHotspotFunctions(cp::kRodDisplay, DrawRodNames, nullptr, nullptr);
  SetHotspotFunctions(cp::kLureDisplay, DrawLurePicture, nullptr, nullptr);
  SetHotspotFunctions(cp::kClock, DrawClockFace, nullptr, nullptr);
  SetHotspotFunctions(cp::kDepthSounder, DrawDepthSounder, nullptr, nullptr);
}

// The frame hugs the view: everything of the play window above the panel.
void PlaceViewFrame(int width) {
  Panel& p = ThePanel();
  // This runs at every layout; taking the old registration away first keeps the same hotspot from
  // being registered twice.
  RemoveHotspots(kViewFrame, 0);
  // With a buffer 480 high and a panel of 130, the frame covers rows 0 to 349.
  p.frame.rect = {0, 0, width, App().screen_buffer->Height() - p.height};
  p.frame.id = kViewFrame;
  p.frame.group = Group();
  p.frame.flags = kTBHotspotPassive;
  p.frame.buffer = App().screen_buffer;
  p.frame.draw_function = DrawViewFrame;
  RegisterHotspot(&p.frame);
}

void MoveStep() {
  static constexpr std::array<std::pair<uint32_t, int>, 4> kMoves = {
      {{cp::kMoveLeft, plat::VK_LEFT}, {cp::kMoveUp, plat::VK_UP}, {cp::kMoveRight, plat::VK_RIGHT}, {cp::kMoveDown, plat::VK_DOWN}}};
  for (const auto& [id, key] : kMoves) {
    if (Held(id)) FishingViewStep(key);
  }
}

// The cast starts on the press itself, within reach of the button's centre.
void CastButtonStep() {
  Panel& p = ThePanel();
  const TBInputState& input = TBWindow::Input();
  const bool down = (input.left & kTBButtonDown) != 0;
  const bool pressed = down && !p.castWasDown;
  // Remembered before any of the returns below, so a press made away from the cast button is used
  // up and cannot start a cast when the pointer later slides onto it.
  p.castWasDown = down;
  TBHotspot* cast = FindHotspot(cp::kCast, 0);
  if (!pressed || !cast || (cast->flags & kGone) || input.click_buffer != cast->buffer) return;
  const int dx = input.click_x - (cast->rect.x + cast->rect.w / 2), dy = input.click_y - (cast->rect.y + cast->rect.h / 2);
  // Squared distances are compared, which saves a root: a click 30 across and 40 down from the
  // centre gives 2500, a distance of 50.
  if (dx * dx + dy * dy > cp::kCastReach * cp::kCastReach) return;
  const TBRect seen = TheFishingViewScene().VisibleRect();
  // The click is relative to the visible part of the view, while StartCastAt wants view pixels: a
  // click at x 100 with the view scrolled by 60 becomes 160.
  StartCastAt({input.click_x + seen.x, input.click_y + seen.y});
}

void DragKeys() {
  const uint8_t c = TBWindow::Input().character;
  // '=' and '_' are taken too, as they share keys with '+' and '-' on common keyboards, so Shift
  // does not matter. Going through HandleFishingControl also refreshes the drag display.
  if (c == '+' || c == '=') HandleFishingControl(cp::kDragUp, 0);
  else if (c == '-' || c == '_') HandleFishingControl(cp::kDragDown, 0);
}

// The power meter: the cast's power while winding up, the line out once it is out.
void ShowPowerMeter() {
  const Cast& cast = AnglerCast();
  const int maximum = cp::kPowerMeterFrames - 1;
  int value = 0;
  if (cast.InProgress() && cast.State() == kCastWindingUp) {
    // Multiplied before dividing, because power / maximum in whole numbers would be 0 for anything
    // short of full power. Power 11 of 23 gives 11/23 of the meter, rounded down.
    value = cast.Power() * maximum / std::max(cast.PowerMaximum(), 1);
  } else if (cast.InProgress() && cast.State() >= kCastInWater) {
    value = PowerMeterFrame(TheFight().lineOut, maximum);
  }
  // The clamp keeps the frame within the meter's own frames.
  TBInterface::SetButtonFrame(cp::kPowerMeter, TBInterface::GetButtonFirstFrame(cp::kPowerMeter) + std::clamp(value, 0, maximum));
}

void EaseInstruments() {
  const FightState& fight = TheFight();
  PanelDisplayState& s = ThePanelDisplays();
  const cp::Button* bars = cp::FindButton(cp::kStrainBars);
  const int target = StrainBarTarget(bars->rect.w, fight.rodGauge, fight.lineGauge);
  // The value shown last frame goes in again, so the bar eases from where it stands. The drawing
  // functions read these copies, so this must run every frame.
  s.strainShown = EaseStrainBar(s.strainShown, target, fight.strainSounding);
  s.rodHeight = fight.rodHeight;
  s.rodSide = fight.rodSide;
  s.lineOut = fight.lineOut;
  s.rodPressed = Held(cp::kRodDisplay);
  s.lurePressed = Held(cp::kLureDisplay);
}

void ProTips() {
  // A double click opens the index of the tips, a click tells one of them.
  if (TBWindow::FrameInput().left & kTBButtonDouble) ShowProTipIndex();
  else ShowProTip();
}

void TravelThenFish(bool moved) {
  if (moved) StopToFish();
}

}  // namespace

int ControlPanelHeight() { return Up() ? ThePanel().height : 0; }

// May be called again while the panel is up: the interface, sounds and font are kept and the rest
// is set up afresh. A failed load is remembered, so later calls return false without another try
// or report.
bool CreateControlPanel() {
  Panel& p = ThePanel();
  TBWinBuffer* screen = App().screen_buffer;
  if (!screen || p.loadFailed) return false;
  if (!p.itf) {
    auto itf = std::make_unique<PNInterface>();
    if (itf->Load(cp::kInterfaceFile, 0) == 0) {
      TBDebugReport("create_control_panel()\nUnable to load control panel interface!");
      p.loadFailed = true;
      return false;
    }
    p.itf = std::move(itf);
  }
  if (!p.soundsLoaded) {
    for (int sound : kPreloadedSounds) SoundLoad(sound);
    p.soundsLoaded = true;
  }
  p.itf->SetBuffer(screen);
  const TBHotspot* plate = FindHotspot(cp::kFightPlate, 0);
  // Must be known before PlaceControlPanel, which works out the panel's top from it.
  p.height = plate ? plate->rect.h : cp::kHeightWithoutPanel;
  PlaceControlPanel(screen->Width(), screen->Height());
  if (!p.font) p.font = TBFont::Load("rbtfont.tbf");
  ThePanelDisplays().font = p.font;
  InstallDrawing();
  LoadLurePictures();
  ApplyLurePalette();
  // The limit comes before ShowDrag so that the display reads the setting after it.
  RecomputeDragLimit();
  ShowDrag();
  ShowTravelPicture();
  // Forget the set shown before: a newly loaded interface has its own flags, even if the fight
  // state is the same.
  p.fightSet = -1;
  ShowButtonSet(FightOn());
  ResetSounder();
  SetHotspotRedraw(1, 0, Group());
  return true;
}

void PlaceControlPanel(int width, int height) {
  Panel& p = ThePanel();
  if (!p.itf) return;
  const int top = height - p.height;
  for (const std::unique_ptr<TBIButton>& button : p.itf->Buttons()) {
    const cp::Button* design = cp::FindButton(button->id);
    if (!design) continue;
    // Move is given the distance from the present place to the designed one, so repeated layouts
    // do not add up. With top at 350 and a design y of 20 the goal is 370: a button at 20 is moved
    // by 350, one already at 370 by 0.
    button->Move(cp::AnchoredX(*design, width) - button->rect.x, top + design->rect.y - button->rect.y, true);
    // The background alone is stretched, by the width it lacks.
    if (button->id == cp::kBackground) button->Resize(width - button->rect.w, 0);
  }
  PlaceViewFrame(width);
}

void DestroyControlPanel() {
  Panel& p = ThePanel();
  if (!p.itf) return;
  RemoveHotspots(kViewFrame, 0);
  p.itf->Unload();
  p.itf.reset();
  ReleaseLurePictures();
  if (p.font) p.font->Release();
  p.font = nullptr;
  // The display state holds the same font pointer, so it is reset along with the font's release;
  // this also clears the eased values.
  ThePanelDisplays() = PanelDisplayState{};
}

void ControlPanelStep() {
  if (!Up() || App().game_mode != kGameModeFishing) return;
  // Comes before the held buttons are read: Held refuses a hidden button, so one that leaves with
  // the old set stops acting in this same frame.
  ShowButtonSet(FightOn());
  if (Held(cp::kReel)) SetReelHeld(true);
  MoveStep();
  CastButtonStep();
  DragKeys();
  ShowPowerMeter();
  EaseInstruments();
  SounderStep();
  // The line and the caster may reach over the strip: it is drawn again after them every frame.
  SetHotspotRedraw(1, 0, Group());
}

void ControlPanelTackleNotice(uint32_t what) {
  if (!Up()) return;
  if (what == kRodChanged) RecomputeDragLimit();
  if (what == kTackleChanged) {
    LoadLurePictures();
    ApplyLurePalette();
  }
  // Done for either kind of notice, since the lure's values depend on the rod's line type as well
  // as on the lure.
  ApplyTackleToLure();
}

// Handled requests return 0; an unknown one gives back its argument unchanged. DragKeys calls this
// directly too.
plat::LResult HandleFishingControl(uint32_t request, plat::LParam argument) {
  switch (request) {
    case cp::kMoveLeft:
    case cp::kMoveUp:
    case cp::kMoveRight:
    case cp::kMoveDown:
    case cp::kCast:
    case cp::kReel: return 0;  // their work is done while they are held
    case cp::kAcrossRiver: {
      const AnglerState& a = Angler();
      const BankStep step = FindBankStep(a.x, a.y, a.section);
      if (!step.found) return 0;
      const bool moved = MoveAngler(step.x, step.y) != 0;
      if (!moved) ShowBlockedMessage();
      TravelThenFish(moved);
      return 0;
    }
    case cp::kTurnAbout: {
      AnglerState& a = Angler();
      // Adding 0x8000 is half a turn and the mask wraps it: 0x4000 becomes 0xC000, and 0xC000
      // becomes 0x4000. As a is a reference, Turn gets the heading as it stands after SetHeading.
      if (SetHeading((a.heading + 0x8000) & 0xFFFF)) TheFishingViewScene().Turn(a.heading);
      return 0;
    }
    // Posted rather than called, so the work starts after this handler has returned.
    case cp::kNavigate: plat::PostMessage(App().main_window, plat::WM_COMMAND, kCmdNavigate, 0); return 0;
    case cp::kMap: plat::PostMessage(App().main_window, kTBMsgRequest, kRequestRiverMap, 0); return 0;
    case cp::kBoat: {
      AnglerState& a = Angler();
      bool done = true;
      if (a.wading) ReturnToBoat();
      else if (!(done = GoAshore(0, 0))) Say(kTextNoShore);
      ShowTravelPicture();
      TravelThenFish(done);
      return 0;
    }
    case cp::kLiveWell: OpenLogBook(); return 0;
    case cp::kClock: ClockWindow(!ClockWindowShown()); return 0;
    case cp::kProTips: ProTips(); return 0;
    case cp::kDragUp:
    case cp::kDragDown:
      SetDragSetting(DragSetting() + (request == cp::kDragUp ? 1 : -1));
      // Reads the setting back instead of using the number asked for, so the display shows what
      // SetDragSetting really stored.
      ShowDrag();
      return 0;
    case cp::kRodDisplay: OpenTackleWindow(tackle_window::kRodsTab); return 0;
    case cp::kLureDisplay: {
      const TackleRules rules = CurrentTackleRules();
      // All three conditions must hold to keep the lures closed; a negative locked_category still
      // lets the window open.
      if (rules.tournament && rules.restriction == 2 && rules.locked_category >= 0) {
        Say(kTextSingleLure);
        return 0;
      }
      OpenTackleWindow(tackle_window::kLuresTab);
      return 0;
    }
    case kClearPendingMove:
      Angler().moveRequest = 0;
      Angler().turnRequest = 0;
      return 0;
    default: return argument;
  }
}

void LeaveFishingView() { DestroyControlPanel(); }

// Speeds outside 1 to 9 are pulled to the nearer end: 0 becomes 1 and 12 becomes 9.
void SetReelSpeed(int speed) { Options().reeling_speed = std::clamp(speed, 1, 9); }

void SaveFishingViewPlacement() {}
void UnlinkFishingViewBuffer() {}
bool FishingViewMessage(plat::WindowHandle, uint32_t, plat::WParam, plat::LParam, plat::LResult&) { return false; }

// The play window keeps its 640 x 480; the panel follows its width all the same.
bool LayOutFishingView() {
  // Without a screen buffer nothing is placed, and PlaceControlPanel itself does nothing while the
  // panel is not loaded.
  if (TBWinBuffer* screen = App().screen_buffer) PlaceControlPanel(screen->Width(), screen->Height());
  return false;
}
