#include "fishing/fight.h"

#include <algorithm>
#include <cstdlib>

#include "fishing/fight_rules.h"
#include "fishing/fish_record.h"
#include "fishing/lure_motion.h"
#include "toolbox/core/tb_fixed_math.h"
#include "toolbox/core/tb_random.h"
#include "world/skill.h"
#include "world/world_seam.h"

namespace {

constexpr int kLineInBelow = 3;        // line out under this with the fish at the surface: the line is in
constexpr int kShallow = 5;            // water shallower than this holds a fish fast
constexpr int kSnagBase = 25;          // frames in the shallows before the fish tears free
constexpr int kBrokenResetAt = 80;     // the strain counter after a break, at which the fight is over
constexpr int kRunStartDistance = 200;
constexpr int kRunChance = 1000;       // of 65536, per frame
constexpr int kSecondWindChance = 400;
constexpr int kTooClose = 100;
constexpr int kTiredNear = 20;
constexpr int kTurnWiggle = 20, kTurnAway = 30;
constexpr int kSpeedMin = 6, kSpeedMax = 16;
constexpr int kEscapeSpeed = 15;
constexpr int kJumps = 3;

// What the fight keeps between frames beyond the shared state.
struct FightMemory {
  bool reelHeld = false;       // latched by SetReelHeld until the next step
  bool reelSounding = false;
  bool reeled = false;         // the reel took line since the lure landed
  bool running = false;
  int exclamation = 0;
  int lastJump = -1;
  int jumpFramesLeft = 0;
  uint16_t baseHeading = 0;
  uint32_t lastHumMs = 0;
  bool humStarted = false;
  TBPoint anchor;
  bool anchored = false;
  bool busy = false;           // inside the keep question (its dialog runs frames of its own)
};

FightMemory& Memory() {
  static FightMemory memory;
  return memory;
}

int LineDistance(int32_t dx, int32_t dy, int depth) {
  const int64_t flat = TBVectorLength(dx, dy);
  return int(TBVectorLength(int32_t(std::min<int64_t>(flat, INT32_MAX / 4)), std::max(depth, 0) * 3));
}

int DistanceToAngler(const FishRecord& fish, TBPoint angler) {
  return int(TBOctagonalDistance(fish.x - angler.x, fish.y - angler.y));
}

uint16_t HeadingFrom(TBPoint from, int32_t x, int32_t y) { return TBVectorAngle(x - from.x, y - from.y); }

// Turns `heading` toward `wanted` by an eighth of the way (at least one unit).
uint16_t TurnToward(uint16_t heading, uint16_t wanted) {
  const int16_t difference = int16_t(uint16_t(wanted - heading));
  if (difference == 0) return heading;
  const int step = difference / 8 != 0 ? difference / 8 : (difference > 0 ? 1 : -1);
  return uint16_t(heading + step);
}

void SetDirection(FishRecord& fish) { fish.direction = int16_t(DirectionOfHeading(fish.heading)); }

void StopFightSounds(FightWorld& world) {
  for (int n = kStrainSoundFirst; n <= kStrainSoundLast; ++n) world.StopSound(n);
  world.StopSound(kSoundDragLure);
  world.StopSound(kSoundDragFly);
  world.StopSound(kMusicFight);
}

// ---- The reel ----------------------------------------------------------------------------

void ReelStep(FightWorld& world, FightState& fight, FightMemory& memory, bool held) {
  if (held) {
    if (fight.reelRate < fight.reelSpeed) ++fight.reelRate;
    if (fight.reelRate > fight.reelSpeed) fight.reelRate = fight.reelSpeed;
    if (!memory.reelSounding) {
      world.PlaySound(world.FlyOn() ? kSoundReelFly : kSoundReelLure, true);
      memory.reelSounding = true;
    }
  } else {
    if (fight.reelRate > 0) --fight.reelRate;
    if (memory.reelSounding) {
      world.StopSound(kSoundReelLure);
      world.StopSound(kSoundReelFly);
      memory.reelSounding = false;
    }
  }
}

// 64 pixels of pointer travel step the rod up or down, left or right.
void RodFromPointer(FightState& fight, FightMemory& memory, const FightInput& input) {
  if (!memory.anchored) {
    // A fish takes: the rod held in the middle, leaning the way the caster faces.
    fight.rodHeight = 0;
    fight.rodSide = std::clamp(input.facing, -1, 1);
    memory.anchor = input.pointer;
    memory.anchored = input.pointerValid;
    return;
  }
  if (!input.pointerValid) return;
  const int dy = input.pointer.y - memory.anchor.y, dx = input.pointer.x - memory.anchor.x;
  if (std::abs(dy) >= kRodStepPixels) {
    fight.rodHeight = std::clamp(fight.rodHeight + (dy < 0 ? 1 : -1), -1, 1);
    memory.anchor.y = input.pointer.y;
  }
  if (std::abs(dx) >= kRodStepPixels) {
    fight.rodSide = std::clamp(fight.rodSide + (dx < 0 ? -1 : 1), -1, 1);
    memory.anchor.x = input.pointer.x;
  }
}

// ---- The end of a fight ------------------------------------------------------------------

void ClearFish(FightState& fight) {
  fight.fishOn = false;
  fight.hooked = nullptr;
  fight.hookSet = false;
  fight.framesSinceTake = 0;
  fight.snagCount = 0;
  fight.extraTension = 0;
}

void EndFight(FightWorld& world, FightState& fight, FightMemory& memory) {
  StopFightSounds(world);
  world.EndEngagement();
  ClearFish(fight);
  fight.strain = 0;
  fight.rodGauge = fight.lineGauge = 0;
  fight.strainSounding = false;
  fight.phase = FightPhase::kIdle;
  memory.running = false;
  memory.jumpFramesLeft = 0;
}

// Off the line: away from the angler at speed (escaped, unless it shook the hook as it swam).
void SwimOff(FightWorld& world, FishRecord& fish) {
  if (fish.state >= kFishHooked) fish.state = kFishEscaped;
  fish.speed = fish.wantedSpeed = kEscapeSpeed;
  fish.heading = HeadingFrom(world.Angler(), fish.x, fish.y);
  SetDirection(fish);
}

// The fish is off the line and the angler is told.
void FishGotAway(FightWorld& world, FightState& fight, FightMemory& memory, FightEnd end) {
  FishRecord& fish = *fight.hooked;
  SwimOff(world, fish);
  const FishRecord shown = fish;
  EndFight(world, fight, memory);
  world.ShowFightEnd(end, shown);
}

void LineBroke(FightWorld& world, FightState& fight, FightMemory& memory) {
  FishRecord& fish = *fight.hooked;
  SwimOff(world, fish);
  const FishRecord shown = fish;
  StopFightSounds(world);
  world.PlaySound(kSoundLineBreak, false);
  world.EndEngagement();
  ClearFish(fight);
  fight.rodGauge = fight.lineGauge = kGaugeMax;
  fight.strainSounding = false;
  fight.phase = FightPhase::kBroken;
  fight.lineOut = 0;
  memory.running = false;
  world.LineIn();
  world.ShowFightEnd(FightEnd::kLineBroke, shown);
  world.LureLost();
}

// ---- The hooked fish ---------------------------------------------------------------------

void HookIsSet(FightWorld& world, FishRecord& fish, FightMemory& memory, int lureDepth) {
  const int base = world.CasterGender() == 1 ? kSoundExclaimWoman : kSoundExclaimMan;
  world.PlaySound(base + memory.exclamation, false);
  memory.exclamation = (memory.exclamation + 1) % kExclamations;
  if (lureDepth >= 0) fish.depth = int16_t(lureDepth);
  fish.heading = uint16_t(57344 - int(TBRandomBelow(16384)));
  SetDirection(fish);
  fish.timer = 0;
  memory.baseHeading = fish.heading;
  world.ForceFeedbackKick(fish.weight * fish.speed / 10);
  if (world.FightMusicOn()) world.PlaySound(kMusicFight, true);
}

// A fish with strength left: runs, turns, dives and rises.
void FightingFish(FightWorld& world, FishRecord& fish, FightMemory& memory) {
  --fish.stamina;
  const TBPoint angler = world.Angler();
  const int d = DistanceToAngler(fish, angler);
  if (memory.running) {
    if (d < kRunStartDistance) memory.running = false;
  } else if (d > kRunStartDistance && int(TBRandomBelow(65536)) < kRunChance) {
    memory.running = true;
  }
  const int speed = std::min(fish.stamina / 5, kSpeedMax) + (int(TBRandomBelow(2)) == 0 ? -1 : 1);
  fish.speed = uint16_t(std::clamp(speed, kSpeedMin, kSpeedMax));
  const int oldDepth = fish.depth;
  const int depth = memory.running ? oldDepth - 1 : oldDepth + int(TBRandomBelow(3)) - 1;
  fish.depth = int16_t(std::clamp(depth, 0, std::max(oldDepth, 100)));

  const uint16_t up = world.UpTheView();
  // Near the angler, or between the angler and the bank, the fish heads off up the view.
  const int32_t alongUp = int32_t((int64_t(fish.x - angler.x) * TBCos(up) + int64_t(fish.y - angler.y) * TBSin(up)) >> 14);
  if (d < kTooClose || alongUp < kTooClose) {
    memory.baseHeading = uint16_t(up - 12288 + int(TBRandomBelow(24576)));
    fish.heading = TurnToward(fish.heading, memory.baseHeading);
    fish.timer = kTurnAway;
  } else if (++fish.timer <= kTurnWiggle && !memory.running) {
    fish.heading = uint16_t(fish.heading + int(TBRandomBelow(2049)) - 1024);
  } else if (fish.timer <= kTurnAway || memory.running) {
    const uint16_t base = memory.running ? HeadingFrom(angler, fish.x, fish.y) : memory.baseHeading;
    fish.heading = TurnToward(fish.heading, base);
  } else {
    memory.baseHeading = uint16_t(up - 12288 + int(TBRandomBelow(16384)));
    fish.timer = 0;
  }
  SetDirection(fish);
}

// A tired fish comes in on a tight line and may find a second wind.
void TiredFish(FightWorld& world, FishRecord& fish, const FightState& fight) {
  const TBPoint tip = world.RodTip();
  if (DistanceToAngler(fish, world.Angler()) > kTiredNear && fight.slack < 10) {
    fish.heading = TurnToward(fish.heading, HeadingFrom({fish.x, fish.y}, tip.x, tip.y));
    SetDirection(fish);
  }
  fish.speed = uint16_t(fight.slack < 0 ? std::min(-fight.slack / 2, kSpeedMax) : 0);
  if (int(TBRandomBelow(65536)) < kSecondWindChance) {
    fish.stamina = 50;
    fish.speed = 3;
  }
}

// Jumps at the surface on a line that is not stretched hard; true when one started.
bool MaybeJump(FightWorld& world, FishRecord& fish, const FightState& fight, FightMemory& memory) {
  if (fish.counter > 0) --fish.counter;
  if (fight.slack / 3 < -14 || fish.depth >= kShallow || fish.counter != 0) return false;
  int jump = int(TBRandomBelow(kJumps));
  if (jump == memory.lastJump) jump = (jump + 1 + int(TBRandomBelow(kJumps - 1))) % kJumps;
  const int frames = world.StartJump(fish, jump);
  if (frames <= 0) return false;
  memory.lastJump = jump;
  memory.jumpFramesLeft = frames;
  fish.state = kFishHookedAtSurface;
  fish.animSet = kActionJump1 + jump;
  fish.frame = 0;
  world.PlaySound(kSoundFishJump, false);
  return true;
}

// The jump's last frame: the fish falls back, hooked still or shaking the hook free.
bool JumpEnds(FightWorld& world, FightState& fight, FightMemory& memory) {
  FishRecord& fish = *fight.hooked;
  ++fish.frame;
  if (--memory.jumpFramesLeft > 0) return false;
  fish.counter = uint16_t(fish.species == 10 ? 90 + int(TBRandomBelow(120)) : 60 + int(TBRandomBelow(100)));
  fish.animSet = kActionSwim;
  fish.frame = 0;
  const int f8 = Skill().factors[7];
  if (fight.slack > 45 - f8 / 3 && int(TBRandomBelow(4048)) <= f8 + 25) {
    fish.state = kFishSwimming;
    fish.roamMode = kRoamFleeing;
    FishGotAway(world, fight, memory, FightEnd::kGotAway);
    return true;
  }
  fish.state = kFishHooked;
  return false;
}

// ---- The line ----------------------------------------------------------------------------

void HumStep(FightWorld& world, FightState& fight, FightMemory& memory) {
  const StrainHum hum = StrainHumFor(fight.strain);
  fight.strainSounding = hum.level > 0;
  if (hum.level == 0) return;
  const uint32_t now = world.NowMs();
  if (memory.humStarted && now - memory.lastHumMs < uint32_t(hum.intervalMs)) return;
  for (int n = kStrainSoundFirst; n <= kStrainSoundLast; ++n) world.StopSound(n);
  world.PlaySound(kStrainSoundFirst - 1 + hum.level, false);
  memory.lastHumMs = now;
  memory.humStarted = true;
}

// The fish pulls, the line holds it to its reach, the drag slips, the line strains. False when
// the fight ended in this frame.
bool LineStep(FightWorld& world, FightState& fight, FightMemory& memory) {
  FishRecord& fish = *fight.hooked;
  const TBPoint tip = world.RodTip();
  const int strength = std::max(world.LineStrength(), 1);
  const int f8 = Skill().factors[7];
  fight.extraLength = ExtraLength(fight.rodHeight);
  fight.dragLimit = FrameDragLimit(world.DragLimit(), fight.rodHeight, fight.rodSide, HeadingFrom(tip, fish.x, fish.y));
  const int drag = fight.dragLimit;

  // 1. The fish's pull and where it would go, carried by the current. Only the share of the pull
  // along the line, away from the rod tip, loads it: a fish swimming in pulls nothing.
  const int swimPull = fish.speed * FightWeight(fish.species, fish.animGroup, fish.weight) / 2;
  const bool atTip = fish.x == tip.x && fish.y == tip.y;
  const int32_t along = atTip ? 0 : std::max(TBCos(int32_t(fish.heading) - HeadingFrom(tip, fish.x, fish.y)), 0);
  int pull = int(int64_t(swimPull) * along / kTBOne);
  int cdx = 0, cdy = 0;
  WorldCurrentAt(fish.x, fish.y, cdx, cdy);
  int32_t nx = fish.x + int32_t((int64_t(fish.speed) * TBCos(fish.heading)) >> 14) + cdx / 16;
  int32_t ny = fish.y + int32_t((int64_t(fish.speed) * TBSin(fish.heading)) >> 14) + cdy / 16;
  int depth = fish.depth;

  // 2. The shallows stop a fish swimming in under its own strength: it pulls against them, and a
  // fighting fish turns away a quarter turn a frame; one that cannot steer yet (the hook not set)
  // may tear free there. A tired fish is towed, and the line drags it through them.
  if (fish.stamina > 0 && World().WaterDepth(nx, ny) < kShallow) {
    ++fight.snagCount;
    const int blocked = int(TBOctagonalDistance(nx - fish.x, ny - fish.y));
    pull += 10 * blocked;
    nx = fish.x;
    ny = fish.y;
    if (fish.state == kFishHooked && fight.hookSet) {
      fish.heading = uint16_t(fish.heading + 16384);
      memory.baseHeading = fish.heading;
      memory.running = false;
    }
  } else if (fight.snagCount > 0) {
    --fight.snagCount;
  }

  // 3. Tension from how far past the line's reach the fish pulls (negative slack: stretched).
  const int distance = LineDistance(nx - tip.x, ny - tip.y, depth);
  fight.slack = fight.lineOut - distance - fight.extraLength;
  int tension = std::max(pull - 10 * fight.slack, 0);

  // 4. The drag slips under a load above three times its limit, paying out up to 25 pixels; a drag
  // set at the line's strength or above holds until the line goes. An empty spool pays out nothing.
  const int load = std::min(pull, tension);
  if (load > 3 * drag && drag < strength && fight.lineOut < kLineOutMax) {
    const int paid = std::min((load - 3 * drag) / 10, 25);
    fight.lineOut = std::min(fight.lineOut + paid, kLineOutMax);
    fight.slack += paid;
    pull = tension = 3 * drag;
    world.PlaySound(world.FlyOn() ? kSoundDragFly : kSoundDragLure, false);
  }
  // On a slack line the fish's pull reaches the rod only as far as the line is tight.
  if (fight.slack > 0) pull = std::min(pull, tension);

  // 5. Held to the reach of the line.
  const int reach = std::max(fight.lineOut - fight.extraLength, 0);
  if (distance > reach && distance > 0) {
    nx = tip.x + int32_t(int64_t(nx - tip.x) * reach / distance);
    ny = tip.y + int32_t(int64_t(ny - tip.y) * reach / distance);
    depth = int(int64_t(depth) * reach / distance);
  }
  fish.x = nx;
  fish.y = ny;
  fish.depth = int16_t(std::clamp(depth, 0, 32767));

  // 6., 7. Gauges and strain.
  const int k3 = 3 * (strength * 5 / 2);
  fight.rodGauge = std::min(int(int64_t(pull) * kGaugeMax / std::max(k3, 1)), kGaugeMax);
  fight.lineGauge = std::min(int(int64_t(tension) * kGaugeMax / std::max(k3, 1)), kGaugeMax);
  if (tension >= 6 * strength || pull >= 6 * strength) {
    fight.strain = StrainAfterLoadedFrame(fight.strain, fight.reelSpeed, f8);
  } else if (fight.strain > 0) {
    --fight.strain;
  }
  // The spool is empty: whatever pulls now is on the line's knot.
  if (fight.lineOut >= kLineOutMax) fight.strain = std::max(fight.strain, kStrainBreak - 2);
  HumStep(world, fight, memory);
  if (fight.strain > 0) fight.rodGauge = fight.lineGauge = std::min(fight.strain * kGaugeMax / kStrainBreak, kGaugeMax);

  // 8. What the lure feels, and the stick.
  fight.extraTension = std::min(std::min(pull, tension) / 3, strength);
  world.ForceFeedbackKick(std::min(pull, tension));

  // 9. .. 11. Broken, torn free in the shallows, or reeled up to the rod tip unhooked.
  if (fight.strain >= kStrainBreak) {
    LineBroke(world, fight, memory);
    return false;
  }
  if (fight.snagCount >= kSnagBase - f8 / 5) {
    FishGotAway(world, fight, memory, FightEnd::kGotAway);
    return false;
  }
  // A hooked fish at the rod tip waits there for the reel to stop (then it is landed); one whose
  // hook was never set comes off.
  if (fight.lineOut < kLineInBelow && fish.depth == 0 && !fight.hookSet) {
    FishGotAway(world, fight, memory, FightEnd::kGotAway);
    world.LineIn();
    return false;
  }
  return true;
}

// ---- Landing -----------------------------------------------------------------------------

void BeginLanding(FightWorld& world, FightState& fight) {
  FishRecord& fish = *fight.hooked;
  fish.state = kFishBeingLanded;
  fish.speed = fish.wantedSpeed = 0;
  world.TakeOutOfWater(fish);
  StopFightSounds(world);
  world.StartPickUp();
  fight.phase = FightPhase::kLanding;
  fight.rodGauge = fight.lineGauge = 0;
  fight.strain = 0;
  fight.strainSounding = false;
}

void ReleaseCaught(FightWorld& world, FishRecord& fish) {
  fish.state = kFishSwimming;
  fish.speed = fish.wantedSpeed = 10;
  fish.roamMode = kRoamFleeing;
  fish.heading = uint16_t(0x6000 + int(TBRandomBelow(65536)));
  SetDirection(fish);
  fish.active = 1;
  world.PutBackInWater(fish);
}

void FinishLanding(FightWorld& world, FightState& fight, FightMemory& memory) {
  FishRecord& fish = *fight.hooked;
  fish.state = kFishLanded;
  fight.phase = FightPhase::kLanded;
  world.EndEngagement();
  world.LineIn();
  fight.lineOut = 0;
  memory.busy = true;
  const bool keep = world.OfferCatch(fish);
  if (keep) {
    world.AnnounceCatch(fish);
    world.KeepFish(fish);
  } else {
    ReleaseCaught(world, fish);
  }
  memory.busy = false;
  EndFight(world, fight, memory);
}

// ---- A fish on the line ------------------------------------------------------------------

void FishOnStep(FightWorld& world, FightState& fight, FightMemory& memory, const FightInput& input) {
  FishRecord& fish = *fight.hooked;
  if (fight.phase == FightPhase::kLanding) {
    if (world.PickUpDone()) FinishLanding(world, fight, memory);
    return;
  }
  RodFromPointer(fight, memory, input);
  fight.lineOut = std::max(fight.lineOut - fight.reelRate, 0);
  // Left the hook for a lower state, or escaped (the behaviour saw to it).
  if (fish.state < kFishHooked || fish.state == kFishEscaped) {
    FishGotAway(world, fight, memory, FightEnd::kGotAway);
    return;
  }
  if (!fight.hookSet) {
    const HookSet setting = world.HookSetStep(fish, fight);
    ++fight.framesSinceTake;
    switch (setting) {
      case HookSet::kWaiting: break;
      case HookSet::kEscaped: FishGotAway(world, fight, memory, FightEnd::kGotAway); return;
      case HookSet::kSet:
        fight.hookSet = true;
        fight.phase = FightPhase::kHookSet;
        HookIsSet(world, fish, memory, input.lureDepth);
        break;
    }
  }
  if (fish.state == kFishHookedAtSurface) {
    if (JumpEnds(world, fight, memory)) return;
  } else if (fight.hookSet) {
    if (fish.stamina > 0) {
      FightingFish(world, fish, memory);
    } else {
      TiredFish(world, fish, fight);
    }
    MaybeJump(world, fish, fight, memory);
  }
  if (!LineStep(world, fight, memory)) return;
  if (fish.state == kFishHooked && fight.reelRate == 0 && fight.lineOut <= kLandingLineOut) BeginLanding(world, fight);
}

}  // namespace

FightState& TheFight() {
  static FightState fight;
  return fight;
}

void SetReelHeld(bool held) { Memory().reelHeld = Memory().reelHeld || held; }

void HookFish(FishRecord& fish) {
  FightState& fight = TheFight();
  if (fight.fishOn) return;
  fight.fishOn = true;
  fight.hooked = &fish;
  fight.hookSet = false;
  fight.framesSinceTake = 0;
  fight.snagCount = 0;
  fight.strain = 0;
  fight.phase = FightPhase::kFishOn;
  fish.state = kFishHooked;
  fish.counter = 0;
  Memory().running = false;
  Memory().anchored = false;
}

bool FightOn() { return TheFight().fishOn; }

void FightStep(FightWorld& world, const FightInput& input) {
  FightState& fight = TheFight();
  FightMemory& memory = Memory();
  if (memory.busy) return;
  const bool held = memory.reelHeld;
  memory.reelHeld = false;
  fight.reelSpeed = ClampReelSpeed(input.reelSpeed);
  ReelStep(world, fight, memory, held);

  if (fight.phase == FightPhase::kBroken) {
    if (++fight.strain >= kBrokenResetAt) {
      fight.strain = 0;
      fight.rodGauge = fight.lineGauge = 0;
      fight.phase = FightPhase::kIdle;
    }
    return;
  }
  if (fight.fishOn) {
    // The line left the water under the fish (the view moved, a new cast): the fish is off.
    if (!input.lureInWater && fight.phase != FightPhase::kLanding) {
      FishGotAway(world, fight, memory, FightEnd::kGotAway);
      return;
    }
    FishOnStep(world, fight, memory, input);
    return;
  }
  // The retrieve of an empty lure: the cast's line until the reel takes some in.
  if (!input.lureInWater) {
    fight.lineOut = 0;
    memory.reeled = false;
    return;
  }
  if (!memory.reeled) fight.lineOut = input.castLineOut;
  if (fight.reelRate > 0) memory.reeled = true;
  fight.lineOut = std::max(fight.lineOut - fight.reelRate, 0);
  fight.extraLength = ExtraLength(fight.rodHeight);
  // The slack a fish finds when it takes.
  const TBPoint tip = world.RodTip();
  fight.slack = fight.lineOut - LineDistance(input.lure.x - tip.x, input.lure.y - tip.y, input.lureDepth) - fight.extraLength;
  if (memory.reeled && fight.lineOut < kLineInBelow) {
    fight.lineOut = 0;
    memory.reeled = false;
    world.LineIn();
  }
}

void LeaveFight(FightWorld& world) {
  FightState& fight = TheFight();
  FightMemory& memory = Memory();
  if (memory.busy) return;
  if (fight.fishOn || memory.reelSounding || fight.phase != FightPhase::kIdle) {
    StopFightSounds(world);
    world.StopSound(kSoundReelLure);
    world.StopSound(kSoundReelFly);
    if (fight.fishOn) world.EndEngagement();
  }
  ResetFight();
}

void ResetFight() {
  TheFight() = FightState{};
  Memory() = FightMemory{};
}
