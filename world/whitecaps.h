// Foam crests on the fishing view's water when the wind blows: up to 15 effects from
// "whitecap.anm", each playing one sequence at a fixed point of the world until it ends.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "toolbox/core/tb_types.h"

class TBAnim;
class TBBuffer;
struct DayConditions;

constexpr const char* kWhitecapAnimation = "whitecap.anm";
constexpr int kWhitecapSlots = 15;
constexpr int kWhitecapSequences = 73;  // 3 skies x 3 wind strengths x 8 directions, then the raindrop
constexpr int kRaindropSequence = 72;
constexpr int kWhitecapWind = 5;  // the wind speed from which the water breaks

// Which sequence the conditions ask for; `coin` is a random draw deciding the raindrop when it
// rains. Every input is held to its range, so the result is always 0 .. 72.
int WhitecapSequence(const DayConditions& c, uint16_t coin);
// Whether a frame asks for more effects: a strong wind or rain.
bool WhitecapsWanted(const DayConditions& c);

struct WhitecapScene {
  TBRect seen;                                  // the play window's part of the view
  std::function<TBPoint(TBPoint)> viewToWorld;  // and back
  std::function<TBPoint(TBPoint)> worldToView;
  std::function<bool(TBPoint)> overlayAt;       // whether the view tile at a view point has one
  std::function<int(int)> sequenceFrames;       // frames of sequence index, 0 when it has none
};

struct Whitecap {
  TBPoint world;
  int sequence = -1;  // -1: a free slot
  int frame = 0;      // within the sequence
  int frames = 0;
};

class Whitecaps {
 public:
  // One frame of rules: the slots in use follow the request, free slots in use take a place on
  // the water, playing effects advance and free themselves at their sequence's end.
  void Step(const WhitecapScene& scene, const DayConditions& c);
  // Draws every playing effect into the target, the view's point `offset` at its (0, 0).
  void Draw(TBAnim& anim, TBBuffer& target, TBPoint offset, const WhitecapScene& scene) const;
  void Reset();
  int inUse() const { return in_use_; }
  const std::array<Whitecap, kWhitecapSlots>& effects() const { return effects_; }

 private:
  void Place(Whitecap& effect, const WhitecapScene& scene, const DayConditions& c);

  std::array<Whitecap, kWhitecapSlots> effects_{};
  int in_use_ = 0;
};

// The running game's effects, stepped and drawn by the fishing view's frame.
Whitecaps& TheWhitecaps();
