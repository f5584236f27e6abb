// The fight, one for the angler: the reel and the line out also serve the retrieve of an empty
// lure (fishing/fight).
#pragma once

struct FishRecord;

constexpr int kLineOutMax = 3000;
constexpr int kStrainBreak = 40;
constexpr int kGaugeMax = 1000;

enum class FightPhase { kIdle, kFishOn, kHookSet, kBroken, kLanding, kLanded };

struct FightState {
  FightPhase phase = FightPhase::kIdle;
  bool fishOn = false;
  FishRecord* hooked = nullptr;
  bool hookSet = false;
  int framesSinceTake = 0;
  int lineOut = 0;    // pixels of line from rod tip to lure or fish, 0 .. kLineOutMax
  int slack = 0;      // negative: stretched
  int extraLength = 0;
  int reelRate = 0;   // 0 .. reelSpeed
  int reelSpeed = 1;  // 1 .. 9
  int rodHeight = 0;  // -1 low, 0 middle, 1 high
  int rodSide = 0;    // -1, 0, 1
  int strain = 0;
  int snagCount = 0;
  int rodGauge = 0, lineGauge = 0;  // 0 .. kGaugeMax
  int powerMeter = 0;
  int extraTension = 0;  // carried to the lure
  int dragLimit = 1;     // this frame's
  bool strainSounding = false;  // the line hums (the panel's bars follow at once)
};

FightState& TheFight();
