// The river's ambience, which follows the angler outside the menu screens: running water looped
// by the current of the screens around the angler, an evening loop on warm evenings, a rain
// loop while it rains, and bird calls at random moments, drawn by the river and the season.
#pragma once

#include <array>
#include <cstdint>

#include "toolbox/core/tb_types.h"
#include "world/bird_sets.h"
#include "world/river_ambience.h"

constexpr int kSoundWaterGroupFirst = 3260;
constexpr int kSoundWaterGroupLast = 3265;
constexpr int kSoundRiffle = 3262;
constexpr int kSoundRapid = 3263;
constexpr int kSoundRoaringRapids = 3265;
constexpr int kSoundEvening = 3132;
constexpr int kSoundRain = 3133;
constexpr int kSoundBirdCalls = 3800;
constexpr int kWaterVolumeFull = 70;

// What one step reads of the game.
struct AmbientInputs {
  int gameMode = 3;
  int river = -1;
  bool anglerKnown = false;
  TBPoint angler;     // world position
  RiverAmbience day;
  uint32_t now = 0;   // the system tick, milliseconds
};

class AmbientSounds {
 public:
  void Step(const AmbientInputs& in);
  // Recomputes the water mix; force makes it run even when the angler has not moved.
  void UpdateWaterSounds(const AmbientInputs& in, bool force);
  // Back to the state of a new run (the bird file untried).
  void Reset();

  // The water loop of each screen of the 3 x 3 block around the angler (column, row); 0 for none.
  const std::array<std::array<int, 3>, 3>& waterSounds() const { return water_; }

 private:
  void LoadBirdsOnce();
  void Evening(const AmbientInputs& in);
  void Rain(const AmbientInputs& in);
  void Birds(const AmbientInputs& in);
  void Mix(TBPoint at);

  bool birdsLoaded_ = false;
  BirdSets birdSets_ = BuiltInBirdSets();
  bool birdTimeSet_ = false;
  uint32_t nextBirdTime_ = 0;
  bool positionSeen_ = false;
  TBPoint lastPosition_;
  TBPoint neighbourOrigin_;
  std::array<std::array<int, 3>, 3> water_{};
  bool mixPending_ = false;
};

// The water loop for a screen's current speed: none below 2.
int WaterSoundForSpeed(int speed);

// The running game's ambience.
AmbientSounds& TheAmbientSounds();
// One frame of it, from the game's state.
void AmbientStep();
// Works out the water sounds again for the angler's position (after the game comes back).
void AmbientRecomputeWater();
