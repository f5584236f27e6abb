#include "world/ambient_sounds.h"

#include <algorithm>

#include "app/app_state.h"
#include "platform/window_system.h"
#include "toolbox/audio/tb_sound.h"
#include "toolbox/core/tb_fixed_math.h"
#include "toolbox/core/tb_random.h"
#include "world/angler.h"
#include "world/section_map.h"
#include "world/world_coords.h"
#include "world/world_seam.h"

namespace {

constexpr int kRain = 2;
constexpr int kEveningWarmEnough = 66;  // starts at this temperature or above
constexpr int kEveningTooCool = 64;     // stops at this or below; in between it stays as it is
constexpr int kBirdCallsPerSet = 15;
constexpr int kBirdTable[2][kBirdCallsPerSet] = {
    {0, 1, 16, 3, 18, 5, 6, 7, 11, 12, 13, 14, 8, 9, 10},
    {0, 1, 16, 17, 18, 19, 6, 7, 11, 12, 13, 14, 8, 9, 18},
};

bool InMenus(const AmbientInputs& in) { return in.gameMode == kGameModeMenus; }

void PlayLoop(int n, int priority, int flags, int volume) { SoundPlay(n, priority, kTBSoundLoop | flags, 0, volume, 0); }

void StopIfPlaying(int n) {
  if (SoundIsPlaying(n)) SoundStop(n);
}

// The current speed of the section-map screen whose top-left corner is (x, y); 0 off the map.
int SpeedOfScreenAt(int32_t x, int32_t y) {
  const int column = ScreenColumnOf(x), row = ScreenRowOf(y);
  if (column < 0 || row < 0 || column >= kSectionColumns || row >= kSectionRows) return 0;
  return CellCurrentSpeed(World().SectionCell(column, row));
}

int Distance(TBPoint a, int32_t x, int32_t y) { return int(TBVectorLength(a.x - x, a.y - y)); }

}  // namespace

int WaterSoundForSpeed(int speed) {
  if (speed < 2) return 0;
  if (speed <= 3) return kSoundRiffle;
  if (speed <= 5) return kSoundRapid;
  return kSoundRoaringRapids;
}

void AmbientSounds::Reset() { *this = AmbientSounds{}; }

void AmbientSounds::Step(const AmbientInputs& in) {
  LoadBirdsOnce();
  UpdateWaterSounds(in, false);
  Evening(in);
  Rain(in);
  if (!InMenus(in)) Birds(in);
}

void AmbientSounds::LoadBirdsOnce() {
  if (birdsLoaded_) return;
  birdsLoaded_ = true;
  birdSets_ = LoadBirdSets();
}

void AmbientSounds::Evening(const AmbientInputs& in) {
  const RiverAmbience& day = in.day;
  const bool playing = SoundIsPlaying(kSoundEvening) != 0;
  if (!InMenus(in) && day.weather != kRain && day.hour >= day.sunsetHour && day.airTemp >= kEveningWarmEnough) {
    if (!playing) PlayLoop(kSoundEvening, 1, 0, -1);
  } else if (playing && (InMenus(in) || day.airTemp <= kEveningTooCool || day.hour < day.sunsetHour ||
                         day.weather == kRain)) {
    SoundStop(kSoundEvening);
  }
}

void AmbientSounds::Rain(const AmbientInputs& in) {
  if (!InMenus(in) && in.day.weather == kRain) {
    if (!SoundIsPlaying(kSoundRain)) PlayLoop(kSoundRain, 1, 0, -1);
  } else {
    StopIfPlaying(kSoundRain);
  }
}

void AmbientSounds::Birds(const AmbientInputs& in) {
  // Compared as a difference, so the wrap of the millisecond tick does not silence the birds.
  if (birdTimeSet_ && int32_t(nextBirdTime_ - in.now) > 0) return;
  const uint32_t delay = TBRandom() % 10000 > 1000 ? TBRandom() % 10000 : 1000;
  nextBirdTime_ = in.now + delay;
  birdTimeSet_ = true;
  const int set = in.river >= 0 && in.river < kBirdSetRivers ? birdSets_[size_t(in.river)] : 0;
  const int season = std::clamp(in.day.month, 0, 11) / 3;
  int calls = season == 1 || season == 2 ? kBirdCallsPerSet : 12;
  if (set != 0) --calls;
  const int call = kBirdTable[set][TBRandom() % calls];
  const int pan = 127 - TBRandom() % 255;
  const int volume = 51 + TBRandom() % 50;
  SoundPlay(kSoundBirdCalls + call, 0, 0, pan, volume, 0);
}

void AmbientSounds::UpdateWaterSounds(const AmbientInputs& in, bool force) {
  bool recomputed = false;
  if (in.anglerKnown && (force || !positionSeen_ || !(in.angler == lastPosition_))) {
    positionSeen_ = true;
    lastPosition_ = in.angler;
    // One rule for the block: the angler's screen by floor division, one screen to each side.
    neighbourOrigin_ = {(ScreenColumnOf(in.angler.x) - 1) * kScreenSize, (ScreenRowOf(in.angler.y) - 1) * kScreenSize};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        water_[size_t(i)][size_t(j)] =
            WaterSoundForSpeed(SpeedOfScreenAt(neighbourOrigin_.x + kScreenSize * i, neighbourOrigin_.y + kScreenSize * j));
      }
    }
    mixPending_ = true;
    recomputed = true;
  }
  if (InMenus(in)) {
    for (int n : {3261, kSoundRiffle, kSoundRapid, kSoundRoaringRapids}) StopIfPlaying(n);
    return;
  }
  if (!recomputed && !mixPending_) return;
  mixPending_ = false;
  Mix(lastPosition_);
}

void AmbientSounds::Mix(TBPoint at) {
  const int centre = water_[1][1];
  // The farthest screen with water of its own gives the second loop, louder the farther it is
  // (kept as the game has always mixed it).
  int neighbour = 0;
  int farthest = -1;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if ((i == 1 && j == 1) || water_[size_t(i)][size_t(j)] == 0) continue;
      const int d = Distance(at, neighbourOrigin_.x + kScreenSize * i, neighbourOrigin_.y + kScreenSize * j);
      if (d > farthest) {
        farthest = d;
        neighbour = water_[size_t(i)][size_t(j)];
      }
    }
  }
  int centreVolume = kWaterVolumeFull, neighbourVolume = 0;
  if (neighbour != centre) {
    const int d0 = Distance(at, neighbourOrigin_.x + kScreenSize, neighbourOrigin_.y + kScreenSize);
    centreVolume = std::min(kWaterVolumeFull, d0 * kWaterVolumeFull / kScreenSize);
    neighbourVolume = std::min(kWaterVolumeFull, kWaterVolumeFull * farthest / kScreenSize);
  }
  for (int n = kSoundWaterGroupFirst; n <= kSoundWaterGroupLast; ++n) {
    const bool isCentre = n == centre, isNeighbour = n == neighbour;
    const int volume = isCentre ? centreVolume : neighbourVolume;
    if (!SoundIsPlaying(n)) {
      if (isCentre || isNeighbour) PlayLoop(n, 0, kTBSoundNoRestart, volume);
    } else if (isCentre || isNeighbour) {
      SoundSetVolume(n, volume);
    } else {
      SoundStop(n);
    }
  }
}

AmbientSounds& TheAmbientSounds() {
  static AmbientSounds sounds;
  return sounds;
}

namespace {

AmbientInputs GameInputs() {
  AmbientInputs in;
  WorldSeam& world = World();
  in.gameMode = world.GameMode();
  in.river = world.River();
  if (in.river >= 0) {
    in.anglerKnown = true;
    in.angler = {Angler().x, Angler().y};
  }
  in.day = RiverAmbienceNow();
  in.now = plat::GetTick();
  return in;
}

}  // namespace

void AmbientStep() { TheAmbientSounds().Step(GameInputs()); }

void AmbientRecomputeWater() { TheAmbientSounds().UpdateWaterSounds(GameInputs(), true); }
