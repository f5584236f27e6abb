// The river at dawn behind the title: sky, hills, mist, water and banks, and the sun's glitter
// on the water, which moves with the frame.
#pragma once

#include <vector>

#include "tools/data/art_canvas.h"

namespace title_scene {

constexpr int kWidth = 640, kHeight = 480;
constexpr float kHorizon = 252;
constexpr float kSunX = 500, kSunY = 238;
// The glitter under the sun repeats after this many frames.
constexpr int kShimmerFrames = 8;

enum Material : uint8_t { kNothing, kSky, kHills, kTrees, kRiver, kBank, kReeds, kFish, kLetters };

// Everything that does not move.
Canvas StillScene();
// The sun's glitter for a frame (phase 0 to kShimmerFrames - 1), drawn over the still scene.
void DrawGlitter(Canvas& canvas, int phase);
// Where the glitter can reach.
TBRect GlitterArea();
// The water's colour at a point, before glitter: what the fish's splashes and rings lie on.
Rgb WaterAt(float x, float y);

// The entries of "title2.pal" the scene's colours are fitted into, by kind.
struct PaletteEntries {
  std::vector<int> sky, water, land, plants, gold, fish;
};
const PaletteEntries& Entries();
// The entries each Material may be quantised to, in the order of Material.
std::vector<std::vector<int>> MaterialCandidates();

}  // namespace title_scene
