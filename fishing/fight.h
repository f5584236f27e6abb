// The fight: the reel and the line out (also for the retrieve of an empty lure), the hooked
// fish's runs, turns, jumps and tiring, the pull on the line against the drag, the line's strain
// and its breaking, snags, and the landing up to the keep-or-release question.
//
// Positions are river pixels; the rod tip is where the line leaves the rod. Loads are in the
// fight's own units: a fish pulls with speed x fight weight / 2, a line of strength S (tenths of
// a pound) strains at 6 S.
#pragma once

#include <cstdint>
#include <string_view>

#include "fishing/fight_state.h"
#include "fishing/fish_behaviour.h"
#include "toolbox/core/tb_types.h"

struct FishRecord;

constexpr int kSoundDragLure = 3102, kSoundDragFly = 3105;
constexpr int kSoundReelLure = 3104, kSoundReelFly = 3107;
constexpr int kSoundLineBreak = 3199;
constexpr int kSoundFishJump = 3245;
constexpr int kSoundExclaimMan = 3220, kSoundExclaimWoman = 3230, kExclamations = 7;
constexpr int kMusicFight = 5001;
constexpr int kLandingLineOut = 14;  // line out at most this, the reel stopped: the fish is landed
constexpr int kRodStepPixels = 64;   // pointer travel that moves the rod one step

// Ways a fight ends, for the message the angler reads.
enum class FightEnd { kGotAway, kLineBroke };

// What the fight asks of the game it runs in. The game's answer is fishing/fight_game.cpp; tests
// answer from a script.
class FightWorld {
 public:
  virtual ~FightWorld() = default;
  // River pixels.
  virtual TBPoint RodTip() = 0;
  virtual TBPoint Angler() = 0;
  // The heading that points up the view (away from the bank the angler fishes from).
  virtual uint16_t UpTheView() = 0;
  // Tenths of a pound; the drag setting's limit before the rod's height and side.
  virtual int LineStrength() = 0;
  virtual int DragLimit() = 0;
  virtual bool FlyOn() = 0;
  virtual int CasterGender() = 0;
  virtual uint32_t NowMs() = 0;
  virtual void PlaySound(int number, bool loop) = 0;
  virtual void StopSound(int number) = 0;
  virtual bool FightMusicOn() = 0;
  virtual void ForceFeedbackKick(int strength) = 0;
  // The hook-set window of the fish's behaviour, one frame.
  virtual HookSet HookSetStep(FishRecord& fish, const FightState& fight) = 0;
  // The fish that dealt with the lure deals with it no more.
  virtual void EndEngagement() = 0;
  // Starts jump animation 0..2 of the fish: its frames, 0 when the fish has no such jump.
  virtual int StartJump(FishRecord& fish, int jump) = 0;
  // The landed fish leaves the water; a released one goes back.
  virtual void TakeOutOfWater(FishRecord& fish) = 0;
  virtual void PutBackInWater(FishRecord& fish) = 0;
  // The caster's pick-up animation: started, and whether it has ended.
  virtual void StartPickUp() = 0;
  virtual bool PickUpDone() = 0;
  // The keep-or-release question (true: keep), and the keeping.
  virtual bool OfferCatch(const FishRecord& fish) = 0;
  virtual void KeepFish(FishRecord& fish) = 0;
  // The catch line for the angler and the peers; the line-broken and got-away message.
  virtual void AnnounceCatch(const FishRecord& fish) = 0;
  virtual void ShowFightEnd(FightEnd end, const FishRecord& fish) = 0;
  // A broken line in a tournament that allows one lure: the lure is gone.
  virtual void LureLost() = 0;
  // The line is in: the cast is over.
  virtual void LineIn() = 0;
};

// What the angler does this frame.
struct FightInput {
  bool reelHeld = false;
  int reelSpeed = 1;        // the option; clamped to 1..9 here
  bool lureInWater = false;  // the cast has a line in the water
  int castLineOut = 0;      // the cast's own line out while nothing was reeled
  TBPoint lure;             // river pixels
  int lureDepth = -1;       // depth units; negative: out of the water
  int facing = 0;           // the caster's: -1 left, 0 ahead, 1 right
  TBPoint pointer;          // view pixels
  bool pointerValid = false;
};

// The reel button (or key) is held this frame; read and cleared by the next fight step.
void SetReelHeld(bool held);
// The fish took the lure: it is on the line (state 8) and the hook-set window starts.
void HookFish(FishRecord& fish);
// A fish is on the line, hooked or being landed.
bool FightOn();

// One frame: the reel (also with no fish), the hooked fish, the line, the landing.
void FightStep(FightWorld& world, const FightInput& input);
// The game's frame of the fight (fishing/fight_game.cpp).
void FightStep();

// Another player's catch line, shown as the plain text it is (never as a format).
void ShowPeerCatch(std::string_view message);

// The fishing view is gone: the fight's sounds and music stop and the fight is forgotten.
void LeaveFight(FightWorld& world);
// Everything back to the state before the first cast (a new view; tests).
void ResetFight();
