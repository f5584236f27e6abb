// What the free fish do each frame: hold at their lies, wander, flee from a splash or the angler,
// notice the lure, grow interested, follow, chase and strike, and the take that hooks a fish.
// At most one fish at a time deals with the lure: the engaged fish. The fight (fishing/fight)
// takes over a hooked fish; while its hook is not set it asks HookSetStep each frame.
//
// Positions are river (world) pixels, headings 16-bit angles in world terms, depths in the
// river's depth units. Random numbers come from TBRandom (toolbox/core/tb_random.h).
#pragma once

#include <cstdint>

#include "fishing/fight_state.h"
#include "fishing/fish_record.h"
#include "fishing/lure_state.h"
#include "toolbox/core/tb_types.h"

class FishWater;

// The day's draw the fish go by when no hatch is on: the class they look for and a window of
// classes around it, and two lure preferences (1 or 2 once drawn).
struct DailyPreferences {
  int hatchClass = 0;
  int windowStart = 0, windowWidth = 0;
  int p1 = 0, p2 = 0;
};
// A new day: the class and its window drawn by water kind (0 .. 2), the preferences back to 0.
void DrawClassWindow(DailyPreferences& day, int waterKind);
// Each frame: a preference still 0 is drawn again (random 0 .. 2), so both settle on 1 or 2.
void SettleLurePreferences(DailyPreferences& day);

// Everything a fish's step reads besides the fish and the lure.
struct FishSurroundings {
  int sky = 0;        // K, 0 .. 2
  int waterKind = 0;  // C, 0 .. 2 (the day's weather)
  int season = 0;     // month / 3, 0 for January to March
  int f3 = 0, f4 = 0, f7 = 0;  // skill factors, 0 .. 100
  bool hatchOn = false;
  int hatchClass = 0;  // H: the hatch's fly class, or the day's class without a hatch
  int windowStart = 0, windowWidth = 0;
  int p1 = 0, p2 = 0;
  bool dryFlyHours = true;  // the hours in which a fly on the surface earns its bonus
  int lineStrength = 0;     // tenths of a pound
  TBPoint angler;           // world pixels
};

// The surroundings of the game now: conditions, skill, the day's preferences (drawn anew on a
// new day), the hatch, the rod's line and the angler's place.
FishSurroundings GameSurroundings();

// The engaged fish, none when no fish deals with the lure.
FishRecord* EngagedFish();
// Ends the engagement (the strike ended, the line came in, the fight is over): a fish that was
// never on the line swims off fleeing and forgets the lure; a hooked one is left as the fight
// left it (an escaped fish flees on its next step).
void EndEngagement();

// The interest step of a noticing fish (the strike decision): interest, attention, depth and the
// next state; d is its distance to the lure.
void InterestStep(FishRecord& fish, const LureState& lure, const FishSurroundings& s, int d);

// One behaviour step of a free fish (state below kFishHooked), then its move along its heading.
// A take leaves the fish in kFishHooked as the engaged fish and hands it to the fight (HookFish).
void StepFish(FishRecord& fish, const LureState& lure, const FishSurroundings& s, const FishWater& water);
// Every free fish of a list (linked by next), in list order.
void StepFishList(FishRecord* first, const LureState& lure, const FishSurroundings& s, const FishWater& water);

// The game's frame: every free fish in the water around the angler, against TheLure().
void FishBehaviourStep();

// The take chance out of 65536: 55856 at F4 = 0 falling evenly to 18000 at F4 = 100.
int TakeChance(int f4);

// The hook-set window, asked by the fight each frame while the hook is not set, from the frame
// of the take on (it reads the fight's slack and framesSinceTake, 0 on the take's frame). On a
// slack line a lively fish (F7 34 and more) runs off with the lure, and after kHookRunLimit such
// frames it is gone; otherwise a hook not set within kHookSetWindow frames comes free. On
// kEscaped the fish is in kFishEscaped.
enum class HookSet { kWaiting, kSet, kEscaped };
constexpr int kHookSetWindow = 25;
constexpr int kHookRunLimit = 50;
HookSet HookSetStep(FishRecord& fish, const FightState& fight);

// No fish engaged any more, without touching the fish (it went back to the pool; tests).
void ResetFishBehaviour();
