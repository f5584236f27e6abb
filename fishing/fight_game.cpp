// The fight in the running game: the reel from the panel's button, the right mouse button held
// over the view or the space bar held; the rod from the pointer over the view; the line drawn by
// the cast; the landed fish offered to the live well.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "app/app_state.h"
#include "app/settings.h"
#include "app/sound_switches.h"
#include "fishing/casting_game.h"
#include "fishing/drag.h"
#include "fishing/fight.h"
#include "fishing/fight_rules.h"
#include "fishing/fish_behaviour.h"
#include "fishing/fish_drawing.h"
#include "fishing/fish_pool.h"
#include "fishing/fish_types.h"
#include "fishing/lure_motion.h"
#include "fishing/lure_state.h"
#include "fishing/tackle_catalogue.h"
#include "input/joystick.h"
#include "platform/window_system.h"
#include "records/keep_dialog.h"
#include "records/live_well.h"
#include "toolbox/audio/tb_sound.h"
#include "toolbox/core/tb_fixed_math.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/resources/tb_text.h"
#include "toolbox/ui/tb_message_dialog.h"
#include "toolbox/ui/tb_window.h"
#include "world/fishing_view_game.h"
#include "world/fishing_view_scene.h"

namespace {

// Connects the fight to the running game. FightStep gathers the reel, pointer, cast and lure into
// a FightInput and hands it to the two-argument FightStep, which calls back through GameFightWorld
// for sounds, fish, tackle and dialogs. After that step the drawn line is moved to the hooked fish
// or the lure. With the fishing view closed, LeaveFight runs instead. The reel must be reported
// held before the step, and the cast is looked at again after it, since the step may bring the
// line in.
constexpr int kTextOk = 3;
constexpr int kTextGuest = 27;
constexpr int kTextCatch = 1321, kTextCatchByLength = 1322;
constexpr int kTextFightEnd = 1323, kTextGotAway = 1324, kTextLineBroke = 1325, kTextWeighed = 1326, kTextPounds = 1327;
constexpr int kTextLureLost = 1328;
constexpr uint16_t kKeySpace = 0x20;
// Pixels the lure may lie from the end of the cast's own line before the line follows it.
constexpr int kLineEndSlack = 6;
// A kept fish is announced when it is heavier than this + 1 for the target class 0 .. 3.
constexpr std::array<int, 4> kAnnounceAbove = {3, 7, 30, 5};

// A number with no text gives an empty string, which Tell then drops, so no dialog opens for it.
std::string Text(int number) {
  const char* text = GameText(number);
  return text ? text : "";
}

void Tell(const std::string& message) {
  if (!message.empty()) MessageDialog(message.c_str(), GameText(kTextOk), nullptr, nullptr);
}

// The catch goes to the other players of a network session; none can be open yet.
void SendCatchToPeers(const std::string&) {}

const FishingView& View() { return TheFishingViewScene().view(); }

// Holds no data of its own: each call asks or tells the live game, so a fresh object can be made
// for each step.
class GameFightWorld final : public FightWorld {
 public:
  TBPoint RodTip() override { return View().ViewToWorld(AnglerCast().RodTip()); }
  TBPoint Angler() override { return View().angler(); }
  uint16_t UpTheView() override {
    const TBPoint angler = View().angler();
    const TBPoint feet = View().WorldToView(angler);
    // A point 100 pixels above the angler's feet on the view is turned back into world
    // coordinates; the angle from the angler to it is up the view.
    const TBPoint ahead = View().ViewToWorld({feet.x, feet.y - 100});
    return TBVectorAngle(ahead.x - angler.x, ahead.y - angler.y);
  }
  int LineStrength() override { return tackle::LineStrength(CurrentRod().rod_number); }
  // The leading :: reaches the global function; without it the method would call itself without
  // end.
  int DragLimit() override { return ::DragLimit(); }
  bool FlyOn() override { return tackle::IsFlyCategory(CurrentLure().category); }
  int CasterGender() override { return Options().caster_gender; }
  uint32_t NowMs() override { return plat::GetTick(); }
  void PlaySound(int number, bool loop) override { SoundPlay(number, 0, loop ? kTBSoundLoop : 0, 0, -1, 0); }
  void StopSound(int number) override { SoundStop(number); }
  bool FightMusicOn() override { return ::FightMusicOn(); }
  void ForceFeedbackKick(int strength) override { ::ForceFeedbackKick(strength); }
  HookSet HookSetStep(FishRecord& fish, const FightState& fight) override { return ::HookSetStep(fish, fight); }
  void EndEngagement() override { ::EndEngagement(); }
  int StartJump(FishRecord& fish, int jump) override { return FishJumpFrames(fish.animGroup, jump); }
  void TakeOutOfWater(FishRecord& fish) override { ThePool().Unlink(fish); }
  void PutBackInWater(FishRecord& fish) override { ThePool().PutInWater(fish); }
  void StartPickUp() override { ::StartPickUp(); }
  bool PickUpDone() override { return ::PickUpDone(); }
  bool OfferCatch(const FishRecord& fish) override { return ::OfferCatch(fish); }
  void KeepFish(FishRecord& fish) override { ::KeepFish(fish); }
  void AnnounceCatch(const FishRecord& fish) override {
    const LiveWellRules rules = CurrentLiveWellRules();
    const size_t target = size_t(std::clamp(Options().tournament_species, 0, 3));
    // For target class 0 the bound is 3 + 1 = 4, so weight 4 stays quiet and 5 is announced.
    if (fish.weight <= kAnnounceAbove[target] + 1) return;
    std::string line;
    if (rules.byLength) {
      const int length = FishLength(fish.weight);
      // The length is split into whole units and tenths: 157 fills the text as 15 and 7.
      const std::array<std::string, 3> arguments = {Text(kTextGuest), std::to_string(length / 10), std::to_string(length % 10)};
      line = FillText(Text(kTextCatchByLength), arguments);
    } else {
      line = CatchText(Text(kTextCatch), Text(kTextGuest), fish.weight);
    }
    Tell(line);
    if (App().network_game) SendCatchToPeers(line);
  }
  void ShowFightEnd(FightEnd end, const FishRecord& fish) override {
    // The order matters, since FillText hands these out one by one. Weight 47 gives 4 and 7:
    // tenths of a pound here, not the ounces of CatchText.
    const std::array<std::string, 5> arguments = {Text(end == FightEnd::kLineBroke ? kTextLineBroke : kTextGotAway),
                                                  Text(kTextWeighed), std::to_string(fish.weight / 10),
                                                  std::to_string(fish.weight % 10), Text(kTextPounds)};
    Tell(FillText(Text(kTextFightEnd), arguments));
  }
  void LureLost() override {
    const TackleRules rules = CurrentTackleRules();
    // Only a tournament with restriction 2 gets the message and the unlocking; otherwise a lost
    // lure changes nothing here.
    if (!rules.tournament || rules.restriction != 2) return;
    Tell(Text(kTextLureLost));
    UnlockTackleCategory();
  }
  void LineIn() override { EndCastLine(); }
};

// The right button counts only with the pointer on the screen buffer and above the view's lower
// edge, so a press below the view does not reel. The space bar counts wherever the pointer is.
bool ReelKeyHeld() {
  const TBInputState& input = TBWindow::Input();
  const bool overView = input.buffer == App().screen_buffer && input.y < TheFishingViewScene().VisibleRect().h;
  return (input.right != 0 && overView) || (plat::GetKeyState(kKeySpace) & 0x8000) != 0;
}

}  // namespace

void FightStep() {
  if (!FishingViewIsOpen()) {
    GameFightWorld world;
    LeaveFight(world);
    return;
  }
  const Cast& cast = AnglerCast();
  const TBInputState& input = TBWindow::Input();
  const TBRect seen = TheFishingViewScene().VisibleRect();
  // Only ever sets the hold, so a hold already reported from elsewhere is not cancelled here.
  if (ReelKeyHeld()) SetReelHeld(true);
  FightInput in;
  in.reelSpeed = Options().reeling_speed;
  in.lureInWater = cast.InProgress() && CastHasLureInWater(cast.State());
  in.castLineOut = cast.LineOut();
  in.lure = {TheLure().x, TheLure().y};
  in.lureDepth = TheLure().depth;
  in.facing = cast.Facing();
  in.pointer = {input.x + seen.x, input.y + seen.y};
  in.pointerValid = input.buffer == App().screen_buffer && input.y < seen.h;
  GameFightWorld world;
  FightStep(world, in);

  const FightState& fight = TheFight();
  // The step may have called LineIn, so the cast is asked again before its line is touched.
  if (!cast.InProgress() || !CastHasLureInWater(cast.State())) return;
  // A fish being landed has been taken out of the water, so the line no longer follows it.
  const bool fishOn = fight.fishOn && fight.hooked != nullptr && fight.phase != FightPhase::kLanding;
  if (!fishOn && !TheLure().InWater()) return;
  const TBPoint end = View().WorldToView(fishOn ? TBPoint{fight.hooked->x, fight.hooked->y} : TBPoint{TheLure().x, TheLure().y});
  // The cast's own line lies on the water until the reel, a fish or the current moves its end.
  const TBPoint landed = cast.Lure();
  // An end 6 pixels off on either axis still counts as lying still; 7 moves it.
  const bool moved = std::abs(end.x - landed.x) > kLineEndSlack || std::abs(end.y - landed.y) > kLineEndSlack;
  if (cast.Following() || fishOn || fight.reelRate > 0 || moved) {
    FollowCastLine(fight.lineOut, end, fight.slack, fishOn, fight.reelRate > 0);
  }
}

// ShownAsText drops control characters and caps the length before the dialog gets the message; if
// nothing is left, Tell opens none.
void ShowPeerCatch(std::string_view message) { Tell(ShownAsText(message)); }
