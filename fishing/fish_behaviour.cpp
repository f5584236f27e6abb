/*
 * Runs a free fish through one frame. StepFish takes up the state chosen last frame, measures how
 * far off the lure is and passes the fish to interest, chase or strike, or to fleeing and roaming
 * when it does not notice the lure. These helpers set states, heading and speed; the end of
 * StepFish then corrects for shallow water and moves the fish. One shared Engagement lets a single
 * fish at a time work the lure, so an earlier fish in the list can shut out a later one. A take
 * hands the fish to the fight.
 */
#include "fishing/fish_behaviour.h"

#include <algorithm>
#include <cstdlib>

#include "fishing/fight.h"
#include "fishing/fish_drawing.h"
#include "fishing/fish_types.h"
#include "fishing/fish_water.h"
#include "toolbox/core/tb_fixed_math.h"
#include "toolbox/core/tb_random.h"
#include "world/current.h"
#include "world/skill.h"

namespace {

constexpr int kQuarterTurn = 16384;
constexpr int kEighthTurn = 8192;
constexpr int kSixteenthTurn = 4096;
constexpr int kHalfTurn = 32768;
// Far below the -19 at which JudgeLure begins, so a frightened fish has to recover first: by one
// point a frame in NotInteracting, or by halves in InterestStep.
constexpr int kFleeInterest = -500;
constexpr int kAnglerSpookDistance = 100;
constexpr int kAnglerSpookDepth = 100;
constexpr int kShallowWater = 10;
constexpr int kNeighbourReach = 120;
constexpr int kHoldingTimer = 20480;  // the wander draw starts to succeed past this
constexpr int kWanderFrames = 3000;
constexpr int kFleeFrames = 30;
constexpr int kEscapedDepthLimit = 100;

// The pointer does not own the fish. When the record is recycled the engagement has to be cleared,
// or later steps compare against a stale address and keep other fish from the lure.
struct Engagement {
  FishRecord* fish = nullptr;
  bool hooked = false;  // from the take on the fight decides what the fish does
  int runFrames = 0;    // of the hook-set window
};

Engagement& TheEngagement() {
  static Engagement engagement;
  return engagement;
}

int Random(int n) { return n <= 0 ? 0 : int(TBRandomBelow(uint32_t(n))); }

int Distance(TBPoint a, TBPoint b) { return int(TBOctagonalDistance(a.x - b.x, a.y - b.y)); }

uint16_t AngleTo(TBPoint from, TBPoint to) { return TBVectorAngle(to.x - from.x, to.y - from.y); }

// Takes any int: the cast keeps the low 16 bits, so heading + kHalfTurn may run past 65535.
// Headings are set through here so that direction stays in step with them.
void SetHeading(FishRecord& fish, int heading) {
  fish.heading = uint16_t(heading);
  fish.direction = int16_t(DirectionOfHeading(fish.heading));
}

void SetInterest(FishRecord& fish, int interest) { fish.interest = int16_t(std::clamp(interest, -32768, 32767)); }
void SetAttention(FishRecord& fish, int attention) { fish.attention = uint16_t(std::clamp(attention, 0, 65535)); }

void MoveDepthToward(FishRecord& fish, int target, int step) {
  if (fish.depth < target) fish.depth = int16_t(std::min(fish.depth + step, target));
  if (fish.depth > target) fish.depth = int16_t(std::max(fish.depth - step, target));
}

// The distance within which a splash or a loud lure frightens a fish, and the depth it must be
// shallower than: clear, bright water carries it farthest.
int SpookReach(const FishSurroundings& s) { return (2 - s.waterKind) * 50 - s.sky * 25; }

// The caller turns the fish first; its heading is kept here. The speed carries it off in this
// frame's Swim, while the state follows at the start of the next frame. The timer restarts because
// Roam counts kFleeFrames on it.
void Flee(FishRecord& fish) {
  fish.roamMode = kRoamFleeing;
  fish.nextState = kFishSwimming;
  fish.speed = 8;
  fish.timer = 0;
  if (fish.attention > 0) --fish.attention;
  SetInterest(fish, kFleeInterest);
}

bool IsTroutLike(int species) { return species <= 5 || species == 8 || species == 9; }

bool IsLureKindSandshrimp(const LureState& lure) {
  return !lure.fly && lure.category == 4 && lure.type == 0 && (lure.pattern == 2 || lure.pattern == 3);
}

// Flies a sea-run fish or a salmon takes: the "Special" steelhead flies, streamers and shad
// streamers.
bool IsRunFishFly(const LureState& lure) { return lure.category == 8 && (lure.type == 0 || lure.type == 3 || lure.type == 5); }

// The season is month / 3 with 0 for January to March, so 2 is July to September.
constexpr int kSummer = 2;

// A lure too big for a small fish or too small for a big one (fly sizes count from the biggest
// hook, "1/0", up).
bool SizeMisfit(const FishRecord& fish, const LureState& lure) {
  // Tenths of a pound. A fish of 30 (3 lb.) accepts lure sizes 0 and 1 and fly sizes from 3 up; at
  // exactly 60 no lure size is refused.
  const int w = fish.weight;
  if (lure.fly) return (w < 20 && lure.size < 4) || (w < 60 && lure.size < 3) || (w >= 60 && lure.size >= 8);
  return (w < 20 && lure.size > 0) || (w < 60 && lure.size == 2) || (w >= 61 && lure.size == 0);
}

// Step 4 of the interest: how the lure suits an undecided fish.
void JudgeLure(FishRecord& fish, const LureState& lure, const FishSurroundings& s) {
  // InterestStep calls this while the interest is -19 .. 0, and that old value is the starting
  // sum. A positive result stops further judging, so the bonuses are not added again each frame; a
  // result of 0 is judged afresh next frame, and one below -19 waits until it has risen.
  int interest = fish.interest;
  const int H = s.hatchClass;
  // In water kind 2 SpookReach is -25 x sky, so 0 or less, and a fish below the surface passes the
  // depth test. This sets the sum instead of adding to it, so it has to come before the
  // adjustments.
  if (s.waterKind == 2 && lure.splash != 0 && fish.depth > 3 * SpookReach(s)) interest = 5;
  if (s.waterKind < 2 && s.lineStrength >= 151) interest -= 10;
  if (lure.fly && lure.depth == 0 && s.season != 0 && s.dryFlyHours) interest += 10;
  if (fish.favouriteClass == lure.imitationClass) interest += 5;
  if (fish.favouriteClass == lure.secondClass) interest += 3;

  const bool choosyRunFish = (fish.animGroup == 1 || fish.animGroup == 2) && s.f4 >= 30;
  const int off = std::abs(lure.imitationClass - H);
  if (choosyRunFish) {
    interest += off == 0 ? 15 : -35;
  } else {
    interest += off == 0 ? 15 : off == 1 ? 10 : off == 2 ? 8 : 0;
  }
  const int secondOff = std::abs(lure.secondClass - H);
  if (secondOff <= 2) {
    interest += secondOff == 0 ? 8 : secondOff == 1 ? 5 : 3;
  } else if (!choosyRunFish) {
    const auto inWindow = [&](int c) { return c >= s.windowStart && c <= s.windowStart + s.windowWidth; };
    // Both ends of the window count. A lure of classes 1 and 17 against hatch class 5 gets nothing
    // for closeness (4 and 12 away), but 17 lies in a window of 5 .. 21 and brings 25.
    interest += off == 0 || inWindow(lure.imitationClass) || inWindow(lure.secondClass) ? 25 : -10;
  }

  if (s.f4 < 30) {
    interest = std::max(interest, 30);
  } else {
    if (s.f4 >= 61 && interest > 0 && lure.fly && lure.imitationClass != H) {
      // The first class of each water kind, as in DrawClassWindow. In kind 0 with a width of 6, a
      // fly outside 1 .. 7 loses all interest unless it is of the hatch's own class.
      const int t = s.waterKind == 0 ? 1 : s.waterKind == 1 ? 17 : 24;
      if (lure.imitationClass < t || lure.imitationClass > t + s.windowWidth) interest = 0;
    }
    if (interest > 0 && SizeMisfit(fish, lure)) interest = 0;
  }
  SetInterest(fish, interest);
}

// Step 6 of the interest: the interest a fish gains this frame.
int InterestGrowth(const FishRecord& fish, const LureState& lure, const FishSurroundings& s) {
  const bool changed = lure.action != fish.lastLureAction;
  const bool keen = s.f4 < 50 || fish.interest > 0;
  const int species = fish.species;
  // A choosy fish does not warm to a lure of the wrong size, however it is worked.
  if (s.f4 >= 30 && SizeMisfit(fish, lure)) return 0;
  // A blade, spoon, plug or jig lying dead (not working, reeled or sinking) is no baitfish.
  if (!lure.fly && lure.category < 4 && lure.action == 0) return 0;
  if (IsTroutLike(species)) {
    if (lure.fly) {
      const int h = s.hatchOn ? 2 : 0;
      if (keen && lure.hatchMatch == 1 && lure.waterSpeed < 30 - s.f3 / 30) return Random(h + 1);
      return fish.interest > 0 ? Random(5 - h) : 0;
    }
    if (!keen) return 0;
    const int below = lure.depth - fish.depth;
    if (below >= 10 && below >= fish.attention) return 0;
    if (lure.depth == 0 && s.season == 0) return 0;
    if (IsLureKindSandshrimp(lure) && s.p1 != 2 && s.p2 != 2) return changed ? Random(10) : 0;
    // The gain shrinks with F4: in water kind 0 it is 0 .. 9 at F4 = 0, 0 .. 7 at 40 and 0 .. 4 at
    // 100.
    return Random((s.waterKind == 2 ? 15 : 10) - s.f4 / 20);
  }
  if (species == 6 || species == 16 || species == 17) {
    return fish.interest > 0 && (lure.fly || changed) ? Random(30) : 0;
  }
  if (!lure.fly) return keen && changed ? Random(30) : 0;
  if (species == 7 || species == 15) {
    const bool summer = s.season == kSummer;
    const bool takes = IsRunFishFly(lure) || (lure.category == 8 && lure.type == 1 && summer && lure.size < 5) ||
                       (lure.category == 6 && lure.type == 1 && summer) ||
                       (((lure.category == 6 && lure.type == 0) || (lure.category == 5 && lure.type == 1)) && lure.size <= 4);
    return takes ? Random(30) : 0;
  }
  return IsRunFishFly(lure) && fish.interest > 0 ? Random(30) : 0;  // salmon
}

void Engage(FishRecord& fish) {
  Engagement& e = TheEngagement();
  if (e.fish != &fish) e.runFrames = 0;
  e.fish = &fish;
}

// The chance out of 65536 that a chasing or striking fish that gives up also forgets the lure:
// F4 x 4 raised by v + 2v, then v + 4v (75 times in all).
int ForgetChance(int f4) {
  // In effect F4 x 300: 0 at F4 = 0, where a fish does not forget, and 30000 at F4 = 100, a little
  // under half.
  int v = f4 * 4;
  v = v + (v << 1);
  v = v + (v << 2);
  return v * 5;
}

// The keep-going test of the chase and the strike; the sum saturates, so a long timer gives up.
bool KeepsGoing(const FishRecord& fish, const FishSurroundings& s) {
  return int(TBRandom()) > std::min(s.f4 * 8 + int(fish.timer), 65535);
}

// With the forgetting chance the fish loses its interest and its attention goes back to its base.
bool Forgets(FishRecord& fish, const FishSurroundings& s) {
  if (int(TBRandom()) >= ForgetChance(s.f4)) return false;
  SetInterest(fish, 0);
  fish.attention = fish.attentionBase;
  return true;
}

// Swims on slowly, to hold again next.
void SwimOff(FishRecord& fish) {
  fish.nextState = kFishHolding;
  fish.state = kFishSwimming;
  fish.speed = uint16_t(Random(5));
}

// Within a third of its attention the fish may turn the chase into a strike. Farther out the
// KeepsGoing draw decides each frame whether it stays after the lure or swims off.
void Chase(FishRecord& fish, const LureState& lure, const FishSurroundings& s, int d) {
  MoveDepthToward(fish, lure.depth, 2);
  if (d < fish.attention / 3) {
    // Here d is already under a third of the attention, so shyness turns on F4: at 10 or less the
    // fish is not shy, and at 100 a draw of 0 .. 400 out of 65536 holds it back for this frame.
    const bool shy = int(TBRandom()) <= s.f4 * 4 && (fish.attention <= d || s.f4 > 10);
    if (!shy && std::abs(fish.depth - lure.depth) < 10) {
      fish.nextState = kFishStriking;
      fish.speed = uint16_t(lure.speed + 10);
      SetHeading(fish, AngleTo({fish.x, fish.y}, {lure.x, lure.y}) + kSixteenthTurn);
      Engage(fish);
      fish.depth = int16_t(lure.depth);
    }
    return;
  }
  if (TheEngagement().fish != nullptr) return;
  if (KeepsGoing(fish, s)) {
    fish.speed = uint16_t(std::max(lure.speed - 1, 1));
    SetHeading(fish, AngleTo({fish.x, fish.y}, {lure.x, lure.y}));
    return;
  }
  Forgets(fish, s);
  SwimOff(fish);
}

void Strike(FishRecord& fish, const LureState& lure, const FishSurroundings& s, int d) {
  const uint16_t toward = AngleTo({fish.x, fish.y}, {lure.x, lure.y});
  SetHeading(fish, toward);
  // The fish's reach this frame: its step along each axis, rounded up.
  const int reachX = int((int64_t(fish.speed) * std::abs(TBCos(toward)) + kTBOne - 1) / kTBOne);
  const int reachY = int((int64_t(fish.speed) * std::abs(TBSin(toward)) + kTBOne - 1) / kTBOne);
  const int dx = std::abs(lure.x - fish.x), dy = std::abs(lure.y - fish.y);
  const int depthGap = std::abs(lure.depth - fish.depth);
  // The reach follows the aim: at speed 13 toward a lure 8 px off along x it is 13 by 0. Rounding
  // up gives a slight slant at least one pixel, so a lure 8 by 1 px away is reached too.
  const bool take = (dx <= reachX && dy <= reachY && depthGap < 20) || (dx <= 5 && dy <= 5 && lure.depth == 0 && fish.depth <= 5);
  if (take) ShowStrikeSplash(lure.x, lure.y);
  // The splash above shows for a refused take as well. Out of reach, the && makes no draw.
  if (take && int(TBRandom()) < TakeChance(s.f4)) {
    fish.depth = int16_t(lure.depth);
    fish.state = fish.nextState = kFishHooked;
    fish.jumpFlag = 1;
    fish.speed = uint16_t(lure.speed + 5);
    fish.timer = kFishLongAgo;
    Engage(fish);
    TheEngagement().hooked = true;
    TheEngagement().runFrames = 0;
    HookFish(fish);
    return;
  }
  if (d < fish.attention / 3 && KeepsGoing(fish, s)) {
    fish.nextState = kFishStriking;
    fish.speed = uint16_t(lure.speed + 10);
    MoveDepthToward(fish, lure.depth, 30);
    return;
  }
  if (Forgets(fish, s)) {
    SwimOff(fish);
    return;
  }
  // Still interested, it drops back to chasing. StepFish then ends its engagement in this same
  // frame, which frees the lure for other fish.
  fish.nextState = kFishChasing;
  fish.timer = 0;
}

// Holding at a feature of its kinds, swimming back to it, wandering off now and then.
void Roam(FishRecord& fish, const FishSurroundings& s, const FishWater& water) {
  if (fish.roamMode == kRoamFleeing) {
    if (fish.timer >= kFleeFrames) fish.roamMode = kRoamNormal;
    return;
  }
  if (fish.roamMode == kRoamWandering) {
    const int bottom = water.Depth({fish.x, fish.y});
    if (fish.timer >= kWanderFrames || fish.depth != bottom) {
      fish.roamMode = kRoamNormal;
      fish.state = fish.nextState = kFishSwimming;
      MoveDepthToward(fish, bottom, 4);
    }
    return;
  }
  TBPoint feature{fish.x, fish.y};
  const uint32_t kinds = FishTraitsOf(fish.species).holdingFeatures;
  if (kinds != 0 && water.NearestFeature(feature, kinds)) {
    const int hold = 10 * (s.sky + s.waterKind) + 90;
    if (Distance(feature, {fish.x, fish.y}) <= hold) {
      if (fish.state == kFishSwimming) fish.state = fish.nextState = kFishAtFeature;
      fish.speed = 0;
      fish.wantedSpeed = 0;
    } else {
      if (fish.state != kFishSwimming || fish.speed < 3) {
        fish.state = fish.nextState = kFishSwimming;
        fish.speed = uint16_t(3 + Random(5));
      }
      const int turn = AngleDifference(AngleTo({fish.x, fish.y}, feature) - fish.heading);
      // Turns of 45 degrees or less are left alone, so the course is not corrected every frame,
      // and a feature in water of 10 or less is not steered for.
      if (water.Depth(feature) > kShallowWater && std::abs(turn) > kEighthTurn) SetHeading(fish, AngleTo({fish.x, fish.y}, feature));
    }
  }
  // Up to a timer of 20480 no draw succeeds; at 30720 the draws below 10240 do, about 16 in 100.
  if (fish.state == kFishHolding && int(TBRandom()) + kHoldingTimer < fish.timer) {
    SetHeading(fish, TBRandom());
    fish.speed = uint16_t(6 + Random(4));
    fish.roamMode = kRoamWandering;
    fish.state = fish.nextState = kFishSwimming;
    fish.timer = 0;
  }
}

// In water too shallow a fish makes for the deepest water around it.
void LeaveShallows(FishRecord& fish, const FishWater& water) {
  const int here = water.Depth({fish.x, fish.y});
  fish.depth = int16_t(std::min<int>(fish.depth, std::max(here, 0)));
  if (here >= kShallowWater) return;
  if (fish.wantedSpeed == 0) fish.wantedSpeed = uint16_t(3 + Random(4));
  fish.speed = std::max(fish.speed, fish.wantedSpeed);
  int best = -1;
  for (const int angle : {16384, 0, 49152, 32768}) {
    const TBPoint at{fish.x + int32_t(TBCos(angle) * kNeighbourReach / kTBOne), fish.y + int32_t(TBSin(angle) * kNeighbourReach / kTBOne)};
    const int depth = water.Depth(at);
    if (depth >= kShallowWater || depth > best) {
      best = depth;
      SetHeading(fish, angle);
    }
  }
}

// The fish swims its speed along its heading; it stops short of dry land.
void Swim(FishRecord& fish, const FishWater& water) {
  if (fish.speed == 0) return;
  const TBPoint to{fish.x + int32_t(int64_t(TBCos(fish.heading)) * fish.speed / kTBOne),
                   fish.y + int32_t(int64_t(TBSin(fish.heading)) * fish.speed / kTBOne)};
  // On the turning frame the fish stays where it is and swims back on the next, so this move does
  // not put it on dry land.
  if (water.Depth(to) <= 0) {
    SetHeading(fish, fish.heading + kHalfTurn);
    return;
  }
  fish.x = to.x;
  fish.y = to.y;
}

// The point a fish looks from: one step ahead along its heading at a third of its attention.
TBPoint LookingFrom(const FishRecord& fish) {
  // With an attention of 200 that is 66 px ahead, so a lure 60 px in front is 6 px away by this
  // measure.
  const int ahead = fish.attention / 3;
  return {fish.x + int32_t(int64_t(TBCos(fish.heading)) * ahead / kTBOne), fish.y + int32_t(int64_t(TBSin(fish.heading)) * ahead / kTBOne)};
}

void NotInteracting(FishRecord& fish, const LureState& lure, const FishSurroundings& s, const FishWater& water) {
  if (fish.interest > 0) SetInterest(fish, fish.interest - 1);
  if (fish.interest < 0) SetInterest(fish, fish.interest + 1);
  const TBPoint at{fish.x, fish.y};
  if (fish.state == kFishEscaped) {
    SetHeading(fish, AngleTo(s.angler, at));
    fish.state = fish.nextState = kFishSwimming;
    fish.roamMode = kRoamFleeing;
    fish.speed = 15;
    fish.attention = 0;
    fish.depth = int16_t(std::min(fish.depth + 2, kEscapedDepthLimit));
    SetInterest(fish, kFleeInterest);
    fish.timer = 0;
    return;
  }
  const int reach = SpookReach(s);
  if (lure.InWater() && !lure.fly && lure.splash != 0 && s.waterKind < 2 && Distance(at, {lure.x, lure.y}) < reach &&
      fish.depth < reach) {
    SetHeading(fish, AngleTo({lure.x, lure.y}, at));
    Flee(fish);
    return;
  }
  // A fish already fleeing is passed over; otherwise its timer would restart each frame near the
  // angler and the flight could not run out there.
  if (fish.roamMode != kRoamFleeing && Distance(at, s.angler) < kAnglerSpookDistance && fish.depth < kAnglerSpookDepth) {
    SetHeading(fish, AngleTo(s.angler, at));
    Flee(fish);
    return;
  }
  if (fish.nextState >= kFishChasing) {
    fish.state = fish.nextState = kFishSwimming;
    fish.timer = kFishLongAgo;
    SetHeading(fish, fish.heading + kHalfTurn);
    fish.speed = 5;
    if ((s.p1 == 2 && lure.picture >= 18 && lure.picture <= 26) ||
        (s.p2 == 2 && lure.picture >= 28 && lure.picture <= 31 && (lure.action & 1) != 0)) {
      fish.attention = fish.attentionBase;
    }
    return;
  }
  Roam(fish, s, water);
}

}  // namespace

void DrawClassWindow(DailyPreferences& day, int waterKind) {
  // Each water kind has its own classes: 1 .. 16, 17 .. 23 and 24 .. 29. The clamp sends other
  // kinds to the nearest.
  switch (std::clamp(waterKind, 0, 2)) {
    case 0: day.hatchClass = 1 + Random(16), day.windowWidth = 16; break;
    case 1: day.hatchClass = 17 + Random(7), day.windowWidth = 7; break;
    default: day.hatchClass = 24 + Random(6), day.windowWidth = 6; break;
  }
  day.windowStart = day.hatchClass;
  day.p1 = day.p2 = 0;
}

void SettleLurePreferences(DailyPreferences& day) {
  if (day.p1 == 0) day.p1 = Random(3);
  if (day.p2 == 0) day.p2 = Random(3);
}

FishRecord* EngagedFish() { return TheEngagement().fish; }

void EndEngagement() {
  Engagement& e = TheEngagement();
  FishRecord* fish = e.fish;
  const bool hooked = e.hooked;
  e = Engagement{};
  // A fish that was on the line was sent off by the fight; an escaped one flees on its next step.
  if (fish == nullptr || hooked || fish->state >= kFishHooked) return;
  fish->state = fish->nextState = kFishSwimming;
  fish->roamMode = kRoamFleeing;
  fish->speed = uint16_t(3 + Random(5));
  fish->attention = 0;
  fish->timer = 0;
}

int TakeChance(int f4) {
  // At F4 = 50 the chance is 18000 + 50 x 37856 / 100 = 36928. Multiplying before dividing keeps
  // the steps even.
  constexpr int kAtWorst = 18000, kAtBest = 55856;
  return kAtWorst + (100 - std::clamp(f4, 0, 100)) * (kAtBest - kAtWorst) / 100;
}

void InterestStep(FishRecord& fish, const LureState& lure, const FishSurroundings& s, int d) {
  const FishRecord* engaged = EngagedFish();
  // Halving rounds toward 0, so -500 fades to 0 in nine frames. Because of this return a fleeing
  // fish cannot warm to the lure until Roam has ended the flight.
  if ((engaged != nullptr && engaged != &fish) || fish.roamMode == kRoamFleeing) {
    SetInterest(fish, fish.interest / 2);
    return;
  }
  const int reach = SpookReach(s);
  if (!lure.fly && s.waterKind < 2 && lure.splash >= 4 && fish.depth < reach && s.f3 * 12 / 10 + 45 > d) {
    SetHeading(fish, AngleTo({lure.x, lure.y}, {fish.x, fish.y}));
    Flee(fish);
    return;
  }
  if (fish.favouritePicture == lure.picture && fish.favouriteClass == lure.imitationClass) {
    SetInterest(fish, fish.interest + 100);
    fish.nextState = kFishStriking;
    fish.speed = uint16_t(lure.speed + 10);
    SetHeading(fish, AngleTo({fish.x, fish.y}, {lure.x, lure.y}));
    Engage(fish);
    fish.lastLureAction = lure.action;
    return;
  }
  // Returns without storing the lure's action, so a change made during the splash still counts as
  // one afterwards.
  if (lure.splash >= 1 && lure.splash <= 3) return;
  if (fish.interest >= -19 && fish.interest <= 0) JudgeLure(fish, lure, s);

  const int turn = AngleDifference(AngleTo({fish.x, fish.y}, {lure.x, lure.y}) - fish.heading);
  // A lure more than 90 degrees off the heading is followed up within 130 at F4 = 0 but within 30
  // at F4 = 100.
  if (std::abs(turn) > kQuarterTurn && d > 130 - s.f4) return;

  SetInterest(fish, fish.interest + InterestGrowth(fish, lure, s));
  // Chase allows a strike within a third of the attention, so tripling it makes that distance the
  // base attention itself.
  if (IsTroutLike(fish.species) && fish.interest >= 100 && fish.state < kFishChasing) {
    SetAttention(fish, 3 * fish.attentionBase);
  }
  if (fish.interest > 50 && fish.interest < 100) {
    // Following: it trails the lure at the lure's own speed, rising or sinking to it.
    SetAttention(fish, fish.attentionBase + fish.interest);
    MoveDepthToward(fish, lure.depth, 1);
    SetHeading(fish, AngleTo({fish.x, fish.y}, {lure.x, lure.y}));
    fish.speed = uint16_t(std::max(lure.speed, 0));
  } else if (fish.interest > 100) {
    fish.wantedSpeed = fish.speed = uint16_t(lure.speed * 2 + 4);
    fish.nextState = kFishChasing;
    fish.timer = kFishLongAgo;
    // Adding half a step and cutting the low 12 bits rounds to the nearest sixteenth of a turn:
    // 5000 becomes 4096 and 7000 becomes 8192.
    SetHeading(fish, (AngleTo({fish.x, fish.y}, {lure.x, lure.y}) + kSixteenthTurn / 2) & 0xF000);
  }
  fish.lastLureAction = lure.action;
}

void StepFish(FishRecord& fish, const LureState& lure, const FishSurroundings& s, const FishWater& water) {
  if (fish.state >= kFishHooked && fish.state != kFishEscaped) return;
  // The calmer states a step chose begin on the next frame, once the fish has swum a step.
  if (fish.state < kFishHooked && fish.nextState < kFishChasing && fish.nextState != fish.state) {
    fish.state = fish.nextState;
    fish.timer = 0;
  }
  const int stateBefore = fish.state;

  int d = Distance(LookingFrom(fish), {lure.x, lure.y});
  // In water kinds 0 and 1 a line under 150 halves the distance, so the lure is noticed from about
  // twice as far.
  if (s.waterKind < 2 && s.lineStrength < 150) d /= 2;
  const FishRecord* engaged = EngagedFish();
  if (fish.state < kFishHooked && lure.InWater() && fish.attention > d && (engaged == nullptr || engaged == &fish)) {
    if (fish.state < kFishChasing) {
      InterestStep(fish, lure, s, d);
    } else if (fish.state == kFishChasing) {
      Chase(fish, lure, s, d);
    } else {
      Strike(fish, lure, s, d);
    }
  } else {
    NotInteracting(fish, lure, s, water);
  }
  if (fish.state >= kFishHooked) return;

  // Chases and strikes begin at once.
  if (fish.nextState >= kFishChasing && fish.nextState != fish.state) fish.state = fish.nextState;
  if (fish.state != stateBefore && fish.timer != kFishLongAgo) fish.timer = 0;

  LeaveShallows(fish, water);
  // Must follow the switch to nextState above: a fish that has just decided to strike is engaged
  // while its state is still a calm one, and would lose its engagement at once. A fish that fell
  // back gives up the lure and keeps half its base attention.
  if (EngagedFish() == &fish && fish.state < kFishStriking) {
    fish.attention = fish.attentionBase / 2;
    TheEngagement() = Engagement{};
  }
  Swim(fish, water);
  if (fish.timer < 65535) ++fish.timer;
}

void StepFishList(FishRecord* first, const LureState& lure, const FishSurroundings& s, const FishWater& water) {
  // next is read after the step, so a step must leave the fish linked in this list. A fish that
  // engages the lure shuts out those after it in the same frame.
  for (FishRecord* fish = first; fish != nullptr; fish = fish->next) StepFish(*fish, lure, s, water);
}

HookSet HookSetStep(FishRecord& fish, const FightState& fight) {
  Engagement& e = TheEngagement();
  const int f7 = Skill().factors[6];
  if (fight.slack <= 115 - f7) return HookSet::kSet;
  // Frames counted here are taken off framesSinceTake in the test below, so time spent running
  // does not use up the 25 frames of the other window.
  if (fight.slack >= 20 && f7 >= 34) {
    if (++e.runFrames >= kHookRunLimit) {
      fish.state = fish.nextState = kFishEscaped;
      return HookSet::kEscaped;
    }
    return HookSet::kWaiting;
  }
  if (fight.framesSinceTake - e.runFrames >= kHookSetWindow) {
    fish.state = fish.nextState = kFishEscaped;
    return HookSet::kEscaped;
  }
  return HookSet::kWaiting;
}

void ResetFishBehaviour() { TheEngagement() = Engagement{}; }
