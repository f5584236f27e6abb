#include "fishing/casting_game.h"

#include <array>
#include <string>

#include "app/app_state.h"
#include "app/program_menu.h"
#include "app/settings.h"
#include "fishing/caster.h"
#include "fishing/fight.h"
#include "fishing/fight_rules.h"
#include "fishing/fishing_line.h"
#include "fishing/fishing_steps.h"
#include "fishing/panel_layout.h"
#include "fishing/tackle_catalogue.h"
#include "fishing/tackle_names.h"
#include "platform/messages.h"
#include "platform/window_system.h"
#include "toolbox/audio/tb_sound.h"
#include "toolbox/core/tb_fixed_math.h"
#include "toolbox/core/tb_debug.h"
#include "toolbox/core/tb_random.h"
#include "toolbox/graphics/tb_anim.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/resources/tb_text.h"
#include "toolbox/ui/tb_message_dialog.h"
#include "toolbox/ui/tb_window.h"
#include "world/angler.h"
#include "world/depth.h"
#include "world/fishing_view_game.h"
#include "world/fishing_view_scene.h"
#include "world/skill.h"
#include "world/travel_view.h"
#include "world/world_coords.h"

namespace {

// Game texts of the cast.
constexpr int kTextCloserToWater = 1201;
constexpr int kTextShapeMissing = 1202;
constexpr int kTextNotAShape = 1203;
constexpr int kTextCorruptShape = 1204;
constexpr int kTextErrorLoading = 1205;
constexpr int kTextOk = 3;

// Frames a caster sequence lasts when its animation is missing.
constexpr int kSequenceWithoutAnimation = 6;
constexpr uint16_t kKeyOpenBracket = 0xDB, kKeyCloseBracket = 0xDD;

struct Casting {
  Cast cast;
  CastShapes shapes;
  Caster caster;
  bool loaded = false;
  bool demo_offered = false;
  bool was_down = false;
  int view_generation = -1;
  int slack = 0;         // of the line the fight holds, pixels
  int pickup_frame = -1;  // the landing's frame, -1 while nobody lands a fish
  std::array<TBAnim*, 2> boats{};  // the angler's boat under the caster, by boat type
  bool boats_tried = false;        // a missing boat is looked for once, not every frame
};

// The boats at the fishing view's scale, by boat type (the travelling view's frame layout).
constexpr std::array<const char*, 2> kBoatAnimations = {"BOAT.ANM", "CANOE.ANM"};

Casting& State() {
  static Casting casting;
  return casting;
}

class GameCastWorld final : public CastWorld {
 public:
  explicit GameCastWorld(const Casting& casting) : casting_(casting) {}
  int SequenceLength(int state, int facing) override {
    if (!casting_.caster.Loaded()) return kSequenceWithoutAnimation;
    return casting_.caster.SequenceLength(state, facing, 0, false);
  }
  int Random(int n) override { return n <= 1 ? 0 : int(TBRandomBelow(uint32_t(n))); }
  bool FlyOn() override { return tackle::IsFlyCategory(uint32_t(Options().lure_category)); }
  void PlaySound(int number) override { SoundPlay(number, 0, 0, 0, -1, 0); }
  // A tournament locks the category on landing (not on release: a cast abandoned in the air
  // must not take the choice away).
  void LureLanded() override { LockTackleCategory(); }
  bool MendKeyHeld(bool left) override {
    const uint16_t key = left ? kKeyOpenBracket : kKeyCloseBracket;
    return (plat::GetKeyState(key) & 0x8000) != 0 || TBWindow::Input().character == (left ? '[' : ']');
  }
  int LureDepth() override { return 0; }
  int AimSkill() override { return Skill().factors[5]; }

 private:
  const Casting& casting_;
};

void ShowShapeFailure(const std::string& name, LineShapeResult result) {
  switch (result) {
    case LineShapeResult::kLoaded: return;
    case LineShapeResult::kMissing: MessageDialog((std::string(GameText(kTextShapeMissing)) + "\n" + name).c_str(), GameText(kTextOk), nullptr, nullptr); return;
    case LineShapeResult::kNotAShape:
    case LineShapeResult::kCorrupt: {
      const int text = result == LineShapeResult::kNotAShape ? kTextNotAShape : kTextCorruptShape;
      MessageDialog((std::string(GameText(kTextErrorLoading)) + "\n" + GameText(text) + "\n" + name).c_str(),
                    GameText(kTextOk), nullptr, nullptr);
      return;
    }
  }
}

void LoadShape(const std::string& name, bool mirrored, LineShape& shape) {
  ShowShapeFailure(name, LoadLineShape(name, mirrored, shape));
}

CastPointer PointerNow() {
  const TBInputState& input = TBWindow::Input();
  const TBRect seen = TheFishingViewScene().VisibleRect();
  CastPointer pointer;
  pointer.mouse = {input.x + seen.x, input.y + seen.y};
  pointer.mouseDown = input.left != 0;
  return pointer;
}

TBPoint AnglerFeet() {
  const FishingView& view = TheFishingViewScene().view();
  return view.WorldToView(view.angler());
}

// The feet are at the water when there is depth under them or right ahead of them: an angler
// on the bank at the water's edge casts from there (one tile ahead, up the view).
bool FeetAtWater() {
  const FishingView& view = TheFishingViewScene().view();
  const TBPoint feet = AnglerFeet();
  for (int ahead = 0; ahead <= kTileSize; ahead += kTileSize / 4) {
    const TBPoint at = view.ViewToWorld({feet.x, feet.y - ahead});
    if (WaterDepth(at.x, at.y) > 0) return true;
  }
  return false;
}

int PickUpFrames(const Casting& casting) {
  return casting.caster.Loaded() && casting.caster.PickUpLength() > 0 ? casting.caster.PickUpLength() : kSequenceWithoutAnimation;
}

// Where the line lies as the caster sees it: -1 left, 0 ahead, 1 right.
int LineSide(const Cast& cast) {
  const TBPoint tip = cast.RodTip(), end = cast.Lure();
  if (end.x == tip.x && end.y == tip.y) return 0;
  return FacingFromAngle(TBVectorAngle(end.x - tip.x, end.y - tip.y));
}

// The boat the angler stands in, still on the water, turned with the view.
void DrawBoat(const Casting& casting, TBPoint feet, const TBRect& seen) {
  const AnglerState& a = Angler();
  TBAnim* boat = casting.boats[a.boatType == kCanoe ? 1 : 0];
  if (a.wading || boat == nullptr) return;
  AnglerState still;
  still.heading = (a.heading - TheFishingViewScene().view().rotation() * 4096) & 0xFFFF;
  boat->DrawAnimFrame(BoatFrame(still), feet.x - seen.x - boat->Width() / 2, feet.y - seen.y - boat->Height() / 2, 0);
}

void DrawCast(Casting& casting) {
  TBWinBuffer* screen = App().screen_buffer;
  if (screen == nullptr) return;
  const TBRect seen = TheFishingViewScene().VisibleRect();
  const Cast& cast = casting.cast;
  const TBPoint feet = AnglerFeet();
  TBBuffer::SetCurrent(screen);
  DrawBoat(casting, feet, seen);
  if (casting.caster.Loaded()) {
    if (casting.pickup_frame >= 0) {
      casting.caster.DrawPickUp(casting.pickup_frame, feet.x - seen.x, feet.y - seen.y);
    } else {
      const int state = cast.InProgress() ? cast.State() : kCastReady;
      const int side = cast.Following() ? LineSide(cast) : 0;
      casting.caster.Draw(state, cast.Facing(), side, false, cast.InProgress() ? cast.Frame() : 0, feet.x - seen.x, feet.y - seen.y);
    }
  }
  if (cast.Following()) {
    DrawFishingLineTo(*screen, cast.RodTip(), cast.Lure(), casting.slack, {seen.x, seen.y});
  } else if (cast.LineShown() != nullptr) {
    DrawFishingLine(*screen, *cast.LineShown(), cast.LineFrame(), cast.RodTip(), {seen.x, seen.y});
  }
}

}  // namespace

TBPoint RodTipFor(TBPoint feet, int facing) {
  // The rod held out ahead and a little to the side the caster faces.
  constexpr int kReach = 44, kSide = 30;
  return {feet.x + facing * kSide, feet.y - (facing == 0 ? kReach : kReach - 10)};
}

void LoadCasting() {
  Casting& casting = State();
  if (!casting.loaded) {
    for (int i = 0; i < kCastShapeCount; ++i) LoadShape("CAST" + std::to_string(i + 1) + ".CST", false, casting.shapes.casts[size_t(i)]);
    LoadShape("MENDLFT.CST", false, casting.shapes.mendLeft);
    LoadLineShape("MENDLFT.CST", true, casting.shapes.mendRight);
    casting.cast.SetPowerMaximum(control_panel::kPowerMeterFrames - 1);
    casting.loaded = true;
  }
  casting.caster.Load(Options().caster_gender);
  if (casting.boats_tried) return;
  casting.boats_tried = true;
  for (size_t type = 0; type < kBoatAnimations.size(); ++type) casting.boats[type] = TBAnim::Load(kBoatAnimations[type]);
  if (!casting.boats[kDriftBoat]) TBDebugReport("create_control_panel()\nBoat animation did not load.");
}

void ReleaseCasting() {
  Casting& casting = State();
  casting.cast.End();
  casting.caster.Release();
  for (TBAnim*& boat : casting.boats) {
    if (boat) boat->Release();
    boat = nullptr;
  }
  casting.boats_tried = false;
  casting.shapes = CastShapes{};
  casting.loaded = false;
}

const Cast& AnglerCast() { return State().cast; }

void FollowCastLine(int lineOut, TBPoint end, int slack, bool fishOn, bool reeling) {
  Casting& casting = State();
  casting.cast.FollowLine(lineOut, end, fishOn, reeling);
  casting.slack = slack;
}

void EndCastLine() {
  Casting& casting = State();
  casting.cast.End();
  casting.slack = 0;
}

void StartPickUp() { State().pickup_frame = 0; }

bool PickUpDone() {
  const Casting& casting = State();
  return casting.pickup_frame < 0 || casting.pickup_frame >= PickUpFrames(casting);
}

void OfferCastingDemoOnce() {
  Casting& casting = State();
  if (casting.demo_offered) return;
  casting.demo_offered = true;
  if (ReadSetting("CastingAVI", kDefaultCastingDemoSeen) != 0) return;
  WriteSetting("CastingAVI", 1);
  plat::PostMessage(App().main_window, plat::WM_COMMAND, kCmdCastingDemo, 0);
}

bool StartCastAt(TBPoint press) {
  Casting& casting = State();
  LoadCasting();
  // With a fish on the line the press is the angler's, not a new cast's.
  if (FightOn()) return false;
  // A line lying in the water is picked up by the next cast (or brought in on the reel).
  if (casting.cast.InProgress() && (casting.cast.State() == kCastInWater || casting.cast.State() == kCastReeling)) casting.cast.End();
  if (casting.cast.InProgress()) return false;
  if (!FeetAtWater()) {
    MessageDialog(GameText(kTextCloserToWater), GameText(kTextOk), nullptr, nullptr);
    return false;
  }
  OfferCastingDemoOnce();
  casting.cast.SetRodTip(RodTipFor(AnglerFeet(), casting.cast.Facing()));
  if (!casting.cast.Start(press, PointerNow())) return false;
  GameCastWorld world(casting);
  casting.cast.Step(PointerNow(), world, casting.shapes);
  return true;
}

bool DemoCastAt(TBPoint target) {
  Casting& casting = State();
  LoadCasting();
  if (casting.cast.InProgress() && casting.cast.State() == kCastInWater) casting.cast.End();
  casting.cast.SetRodTip(RodTipFor(AnglerFeet(), casting.cast.Facing()));
  return casting.cast.StartDemo(target, PointerNow());
}

void CastStep() {
  Casting& casting = State();
  if (!FishingViewIsOpen()) {
    casting.was_down = false;
    return;
  }
  LoadCasting();
  // The line is kept in view pixels: when the view moves under it, the cast is over.
  const int generation = TheFishingViewScene().view().originGeneration();
  if (generation != casting.view_generation) casting.cast.End();
  casting.view_generation = generation;
  const TBInputState& input = TBWindow::Input();
  const bool down = input.left != 0 && input.buffer == App().screen_buffer;
  const bool pressed = down && !casting.was_down;
  casting.was_down = input.left != 0;
  const TBRect seen = TheFishingViewScene().VisibleRect();
  if (casting.pickup_frame >= 0) {
    // The landing plays on until the fight has seen it end.
    if (casting.pickup_frame < PickUpFrames(casting)) {
      ++casting.pickup_frame;
    } else if (!FightOn()) {
      casting.pickup_frame = -1;
    }
  }
  // A press on the control panel below the view is the panel's.
  if (pressed && input.click_y < seen.h) {
    StartCastAt({input.click_x + seen.x, input.click_y + seen.y});
  } else if (casting.cast.InProgress()) {
    casting.cast.SetRodTip(RodTipFor(AnglerFeet(), casting.cast.Facing()));
    casting.cast.SetExtraLine(ExtraLength(TheFight().rodHeight));
    GameCastWorld world(casting);
    casting.cast.Step(PointerNow(), world, casting.shapes);
  }
  DrawCast(casting);
}
