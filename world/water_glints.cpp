/*
 * Animates glints straight in the pixels of an 8-bit view picture. Each Step first puts back the
 * pixels covered in the last frame, then lets dead slots try to spawn and live ones drift, age and
 * draw themselves. Sparkle sources have to be added before each Step, which uses them as spawn
 * centres and then clears them. Positions are kept in 1/16 view pixels, and the view shows the
 * world at half scale.
 */
#include "world/water_glints.h"

#include <string_view>

#include "toolbox/core/tb_random.h"
#include "toolbox/graphics/tb_bitmap.h"
#include "world/fishing_view.h"
#include "world/world_seam.h"

namespace {

// The glint colours a particle runs through over its life, bright to dim and back.
constexpr std::string_view kRamp = "oonnmmllkkjjiihhggffeeddeeffggghhhiijjkkllmmnnoo";
constexpr int kSpawnSpread = 16;  // view pixels either way of the spawn centre
constexpr int kJitter = 24;       // 1/16 pixels either way per frame

// Spreads the 48 ramp entries evenly over the life: age 8 of 32 gives index 8 * 48 / 32 = 12. The
// life must not be 0; Move guarantees that by calling only while age is below it.
uint8_t RampColour(int age, int life) {
  const size_t index = size_t(age) * kRamp.size() / size_t(life);
  return uint8_t(kRamp[index < kRamp.size() ? index : kRamp.size() - 1]);
}

// Both ends are included: an amount of 16 draws one of 33 values, -16 to 16.
int Spread(int amount) { return int(TBRandom() % uint32_t(2 * amount + 1)) - amount; }

bool Inside(const TBBitmap& view, int32_t x, int32_t y) {
  return x >= 0 && y >= 0 && x < view.width && y < view.height;
}

uint8_t& Pixel(TBBitmap& view, int32_t x, int32_t y) { return view.pixels[size_t(y) * size_t(view.stride) + size_t(x)]; }

}  // namespace

void WaterGlints::Reset() {
  particles_.fill(Particle{});
  sourceCount_ = 0;
  countdown_ = 0;
}

void WaterGlints::Shift(int32_t dx, int32_t dy) {
  for (Particle& p : particles_) {
    if (!p.live) continue;
    p.drawn = false;  // the view is drawn again under its new origin
    // World units become view pixels, then sixteenths: a dx of 60 is 30 pixels, or 480 off x16.
    p.x16 -= dx / 2 * 16;
    p.y16 -= dy / 2 * 16;
  }
}

// Sources beyond the sixteenth in one frame are dropped.
void WaterGlints::AddSparkleSource(int32_t x, int32_t y) {
  if (sourceCount_ < kMaxSparkleSources) sources_[size_t(sourceCount_++)] = {x, y};
}

int WaterGlints::LiveCount() const {
  int count = 0;
  for (const Particle& p : particles_) count += p.live ? 1 : 0;
  return count;
}

// The centre and countdown are shared by all slots, so glints are born in clusters. A countdown
// drawn as 3 serves this attempt and the next three, and attempts that miss the water count too. A
// missed slot stays dead and tries again in a later Step.
void WaterGlints::Spawn(Particle& particle, TBBitmap& view) {
  if (countdown_ <= 0) {
    countdown_ = TBRandom() % 70;
    if (sourceCount_ > 0) {
      centre_ = sources_[TBRandom() % uint32_t(sourceCount_)];
    } else {
      centre_ = {int32_t(TBRandom() % uint32_t(view.width)), int32_t(TBRandom() % uint32_t(view.height))};
    }
  } else {
    --countdown_;
  }
  const int32_t x = centre_.x + Spread(kSpawnSpread);
  const int32_t y = centre_.y + Spread(kSpawnSpread);
  if (!Inside(view, x, y) || IsWaterPixel(view, x, y) == 0) return;
  particle = Particle{true, false, x * 16, y * 16, 1, TBRandom() % 64, 0};
}

void WaterGlints::Move(Particle& particle, TBBitmap& view, TBPoint origin, const Budget& budget) {
  int dx = 0;
  int dy = 0;
  World().Current(origin.x + 2 * (particle.x16 / 16), origin.y + 2 * (particle.y16 / 16), 0, dx, dy);
  particle.x16 += dx + Spread(kJitter);
  particle.y16 += dy + Spread(kJitter);
  const int32_t x = particle.x16 / 16;
  const int32_t y = particle.y16 / 16;
  // The sign is tested on the sixteenths because -15 / 16 truncates to 0 and would pass as column
  // 0.
  if (particle.x16 < 0 || particle.y16 < 0 || !Inside(view, x, y) || IsWaterPixel(view, x, y) == 0) {
    particle.live = false;
    return;
  }
  ++particle.age;
  // Without time left the glint has still moved and aged; it is just not drawn.
  if (particle.age < particle.life && budget()) {
    // Step finds this pixel again from x16 and y16, so the position must not change until the
    // pixel has been put back.
    particle.under = Pixel(view, x, y);
    Pixel(view, x, y) = RampColour(particle.age, particle.life);
    particle.drawn = true;
  }
}

void WaterGlints::Step(TBBitmap& view, TBPoint origin, const Budget& budget) {
  // Pixel addresses single bytes, and Spawn takes remainders by the width and height, which must
  // not be 0.
  if (!view.pixels || view.bytesPerPixel != 1 || view.width <= 0 || view.height <= 0) return;
  // Every glint gives its pixel back first, the last drawn first, so that glints drawn on top of
  // each other leave the water as it was.
  for (auto it = particles_.rbegin(); it != particles_.rend(); ++it) {
    if (it->drawn) Pixel(view, it->x16 / 16, it->y16 / 16) = it->under;
    it->drawn = false;
  }
  for (Particle& particle : particles_) {
    if (!particle.live) {
      if (budget()) Spawn(particle, view);
    } else {
      Move(particle, view, origin, budget);
    }
  }
  sourceCount_ = 0;
}

WaterGlints& TheWaterGlints() {
  static WaterGlints glints;
  return glints;
}
