/*
 * Keeps a fixed set of foam effects playing on the water. Step moves the number of slots in use up
 * or down by one, advances the playing effects and lets Place look for water for the free slots
 * below that number. WhitecapSequence picks the animation from the weather when an effect is
 * placed, and it stays the same until the effect ends. Draw changes no effect; it only converts
 * world points back to the view.
 */
#include "world/whitecaps.h"

#include <algorithm>

#include "toolbox/core/tb_random.h"
#include "toolbox/graphics/tb_anim.h"
#include "toolbox/graphics/tb_buffer.h"
#include "world/conditions.h"
#include "world/world_seam.h"

namespace {

constexpr int kStrongestWind = 40;
constexpr int kWindStep = 15;      // three strengths: below 15, below 30, above
constexpr int kTries = 3;
constexpr int kTryStep = 60;       // a tile apart
constexpr int kProbeStep = 10;     // the 3 x 3 depth probe around a point

// One dry probe among the nine rejects the point, which keeps effects off the shoreline.
bool OnWater(TBPoint world) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (World().WaterDepth(world.x + dx * kProbeStep, world.y + dy * kProbeStep) <= 0) return false;
  return true;
}

}  // namespace

int WhitecapSequence(const DayConditions& c, uint16_t coin) {
  if (c.weather == 2 && coin % 2 == 0) return kRaindropSequence;
  const int sky = std::clamp<int>(c.sky, 0, kSkyKinds - 1);
  const int strength = std::clamp<int>(c.windSpeed, 0, kStrongestWind) / kWindStep;
  // Sky 1, wind 20 and direction 8192 give 1 * 8 + 1 * 24 + 1 = 33. The shift leaves the top three
  // of 16 bits, one of eight directions.
  return strength * 8 + sky * 24 + (c.windDirection >> 13);
}

bool WhitecapsWanted(const DayConditions& c) { return c.windSpeed >= kWhitecapWind || c.weather == 2; }

void Whitecaps::Reset() {
  effects_.fill(Whitecap{});
  in_use_ = 0;
}

void Whitecaps::Step(const WhitecapScene& scene, const DayConditions& c) {
  // When the wind drops, slots at or above the new count still finish their sequence; they are
  // just not filled again.
  in_use_ = std::clamp(in_use_ + (WhitecapsWanted(c) ? 1 : -1), 0, kWhitecapSlots);
  for (int i = 0; i < kWhitecapSlots; ++i) {
    Whitecap& effect = effects_[size_t(i)];
    if (effect.sequence >= 0) {
      // With 4 frames the effect shows 0 to 3 and is freed on the fourth Step after its placing.
      // The slot can be filled again one Step later at the earliest.
      if (++effect.frame >= effect.frames) effect = Whitecap{};
    } else if (i < in_use_) {
      Place(effect, scene, c);
    }
  }
}

void Whitecaps::Place(Whitecap& effect, const WhitecapScene& scene, const DayConditions& c) {
  if (scene.seen.w <= 0 || scene.seen.h <= 0) return;
  TBPoint at{scene.seen.x + int32_t(TBRandom() % uint32_t(scene.seen.w)),
             scene.seen.y + int32_t(TBRandom() % uint32_t(scene.seen.h))};
  // Only x moves between tries, wrapping inside the visible part: with a width of 900 from 0, 895
  // goes to 955 % 900 = 55.
  for (int t = 0; t < kTries; ++t, at.x = scene.seen.x + (at.x - scene.seen.x + kTryStep) % scene.seen.w) {
    if (scene.overlayAt && scene.overlayAt(at)) continue;
    const TBPoint world = scene.viewToWorld(at);
    if (!OnWater(world)) continue;
    const int sequence = WhitecapSequence(c, TBRandom());
    const int frames = scene.sequenceFrames ? scene.sequenceFrames(sequence) : 0;
    // A sequence without frames ends the search, and the slot stays free for the next Step.
    if (frames <= 0) return;
    effect = {world, sequence, 0, frames};
    return;
  }
}

void Whitecaps::Draw(TBAnim& anim, TBBuffer& target, TBPoint offset, const WhitecapScene& scene) const {
  // The drawing calls go to the current buffer, so the caller's one is put back at the end.
  TBBuffer* previous = TBBuffer::SetCurrent(&target);
  for (const Whitecap& effect : effects_) {
    // Skips free slots, and sequences that the loaded animation does not have.
    if (effect.sequence < 0 || effect.sequence >= anim.SequenceCount()) continue;
    const TBPoint at = scene.worldToView(effect.world);
    const int first = anim.FirstFrame(anim.GetSequence(effect.sequence).id);
    anim.DrawAnimFrame(first + effect.frame, at.x - offset.x - anim.Width() / 2, at.y - offset.y - anim.Height() / 2, 0);
  }
  TBBuffer::SetCurrent(previous);
}

Whitecaps& TheWhitecaps() {
  static Whitecaps whitecaps;
  return whitecaps;
}
