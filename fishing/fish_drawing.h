// The fish seen in the fishing view: their animations (loaded when the fishing view first draws
// fish), every fish of the water list drawn each frame under the line and the caster, scaled by
// its weight, fading with depth, and the splash of a strike.
//
// Animations "f" + group letter (t, h, s, w, d) + action + ".anm": "hvll" hovering, "swll"
// swimming, "fsll" fast, each 16 sequences (id = view direction + 1); "tull" turning, 96
// sequences (id = start direction x 6 + kind + 1: kinds 0 .. 2 turn clockwise by 1 .. 3
// sixteenths, 3 .. 5 the other way); "j1l" .. "j3l" the jumps (not for "d"), 16 sequences. The
// frame layout is read from group 0 and used for every group.
//
// The drawing keeps its own bookkeeping in the record's turning fields: `animCount` holds the
// direction the picture shows (it follows `direction`, the heading's, through the turning
// animation) and the turn being played, `animStep` the frame of the turn; `animSet` is the set
// shown and `frame` the frame of a movement sequence. While a fish jumps (state 9) the fight sets
// `animSet` to a jump and counts `frame`.
#pragma once

#include <array>
#include <cstdint>

#include "fishing/fish_record.h"

constexpr int kFishMovementSequences = 16;
constexpr int kFishTurnSequences = 96;
constexpr int kFishTurnKinds = 6;
constexpr int kFishJumps = 3;
// The animations draw a fish this long (pixels) at 1 : 1.
constexpr int kFishArtLength = 52;
// Below this speed a fish swims slowly, from it fast.
constexpr int kFishFastSpeed = 10;

constexpr int kFishActions = 7;  // hover, swim, fast, turn, three jumps

// Read from the group-0 animations: the frames of each animation's sequences and where every
// sequence starts.
struct FishLayout {
  std::array<int, kFishActions> frames{};
  std::array<std::array<int, kFishTurnSequences>, kFishActions> first{};
};

// The animation file of a group and action ("fthvll.anm").
const char* FishAnimationName(int group, int action);

// 0 when the four group-0 movement animations loaded, 1 otherwise (no fish are drawn then).
// Missing jump animations only stop the jumps. Loads once; later calls report the same.
int LoadFishGraphics();
// Lets the animations go; the next drawing loads them again. Before the resources are destroyed.
void ReleaseFishGraphics();

// Frames of a jump of the group (jump 0 .. 2); 0 when that jump cannot be drawn (the fish
// does not jump).
int FishJumpFrames(int animGroup, int jump);

// The length in pixels a fish is drawn at.
int FishDrawnLength(const FishRecord& fish);
// How the water lets a fish be seen: 2 clearly, 1 faintly, 0 not at all; by depth and the water
// kind (0 clear .. 2 clouded by rain).
int FishVisibility(int depth, int waterKind);

// The direction (0 .. 15) the fish's picture shows, and the turn it plays (kind 0 .. 5, -1 for
// none).
int ShownDirection(const FishRecord& fish);
int ShownTurn(const FishRecord& fish);

// The next animation of a fish not jumping: the set by speed, or a turn while the picture's
// direction catches up with the heading; advances the frames. `layout` gives the sequences'
// lengths.
void StepFishAnimation(FishRecord& fish, const FishLayout& layout);

// Draws every fish of the water list into the play window (the open fishing view) and the
// splashes, and steps their animations.
void DrawFish();
// A strike splash at a river point.
void ShowStrikeSplash(int32_t x, int32_t y);
