/*
 * Keeps one shared set of fish animations and strike splashes and paints them over the open
 * fishing view. Each DrawFish call loads the animations if needed, then walks the water list: it
 * steps a fish's animation first and draws it second, so the picture matches the step just taken.
 * The picture's direction is kept apart from the heading, and turns are played until the two
 * agree. Splashes wait in a few fixed slots and are drawn after the fish. Both kinds of picture
 * advance by draw calls, not by time, so an extra call in a frame speeds them up.
 */
#include "fishing/fish_drawing.h"

#include <algorithm>
#include <string>

#include "app/app_state.h"
#include "fishing/fish_pool.h"
#include "fishing/fish_types.h"
#include "toolbox/graphics/tb_anim.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "world/conditions.h"
#include "world/fishing_view_scene.h"

namespace {

// Indexed by animation group; the extra element holds the terminating zero. This order, and that
// of the two tables below, must match the group and action numbers, because file names and
// sequence counts are looked up by index.
constexpr char kGroupLetters[kFishGroups + 1] = "thswd";
constexpr const char* kActionNames[kFishActions] = {"hvll", "swll", "fsll", "tull", "j1l", "j2l", "j3l"};
constexpr int kSequencesOf[kFishActions] = {kFishMovementSequences, kFishMovementSequences, kFishMovementSequences,
                                            kFishTurnSequences,     kFishMovementSequences, kFishMovementSequences,
                                            kFishMovementSequences};
// The last group has no jumps.
constexpr int kGroupsWithJumps = 4;
constexpr const char* kStrikeAnimation = "strike.anm";
constexpr int kSplashes = 4;

// Drawn lengths, pixels.
constexpr int kShortestDrawn = 12, kLongestDrawn = 96, kDrawnBase = 16;
// Depth (depth units) past which a fish in clear water is out of sight (it shows faintly from
// half of it), and how much sooner each step of clouded water hides it.
constexpr int kClearWaterSight = 200, kSightLostPerKind = 60;

// Position in river coordinates, converted anew at each draw, so a splash stays at its place in
// the river while the view scrolls or rotates.
struct Splash {
  int32_t x = 0, y = 0;
  int frame = -1;  // -1: none
};

// `tried` stops repeated loading, and `result` keeps what that one attempt gave. The animation
// pointers are owned here until ReleaseFishGraphics; a null one is an animation that did not load
// or that the group does not have.
struct FishGraphics {
  bool tried = false;
  int result = 1;
  TBAnim* anims[kFishGroups][kFishActions] = {};
  TBAnim* strike = nullptr;
  FishLayout layout;
  Splash splashes[kSplashes];
};

FishGraphics& Graphics() {
  static FishGraphics graphics;
  return graphics;
}

// Turns a river direction into one relative to the rotated view. The mask wraps negative
// differences: direction 1 with rotation 4 gives -3, which becomes 13.
int ViewDirection(int direction, int rotation) { return (direction - rotation) & 15; }

// animCount: 0 for a fish never drawn, else 1 + the shown direction + 16 x (the turn's kind + 1).
void SetShown(FishRecord& fish, int direction, int turn) { fish.animCount = uint16_t(1 + (direction & 15) + 16 * (turn + 1)); }

// The animation of a group for an action, the group-0 one standing in for a missing movement
// set.
TBAnim* AnimationFor(const FishGraphics& g, int group, int action) {
  group = std::clamp(group, 0, kFishGroups - 1);
  action = std::clamp(action, 0, kFishActions - 1);
  if (TBAnim* anim = g.anims[group][action]) return anim;
  // Only movement sets fall back to group 0. A missing jump gives null, and DrawOne then leaves
  // the fish out.
  return action < kActionJump1 ? g.anims[0][action] : nullptr;
}

// The frame to draw: the sequence of the set and its frame within.
int FrameToDraw(const FishGraphics& g, const FishRecord& fish, int viewDirection) {
  const FishLayout& layout = g.layout;
  const int action = std::clamp(int(fish.animSet), 0, kFishActions - 1);
  const int frames = layout.frames[size_t(action)];
  // Zero frames means group 0 had no such animation; leaving here also avoids a modulo by zero
  // below.
  if (frames <= 0) return -1;
  int sequence = viewDirection;
  int step = fish.frame % frames;
  if (action == kActionTurn) {
    // Each direction owns six neighbouring sequences, one for each turn kind: direction 2 with
    // kind 4 is 2 x 6 + 4 = 16, and the highest is 15 x 6 + 5 = 95, the last entry of the table.
    sequence = viewDirection * kFishTurnKinds + std::clamp(ShownTurn(fish), 0, kFishTurnKinds - 1);
    step = std::min<int>(fish.animStep, frames - 1);
  } else if (action >= kActionJump1) {
    // A jump holds its last frame instead of wrapping, since the fight counts `frame` and may run
    // past the end.
    step = std::min<int>(fish.frame, frames - 1);
  }
  return layout.first[size_t(action)][size_t(sequence)] + step;
}

void DrawOne(const FishGraphics& g, FishRecord& fish, TBWinBuffer& screen, const FishingView& view, TBPoint offset,
             int waterKind) {
  int visibility = FishVisibility(fish.depth, waterKind);
  if (fish.state >= kFishHooked) visibility = std::max(visibility, 1);  // the fish on the line shows
  if (visibility == 0) return;
  TBAnim* anim = AnimationFor(g, fish.animGroup, fish.animSet);
  const int frame = anim ? FrameToDraw(g, fish, ViewDirection(ShownDirection(fish), view.rotation())) : -1;
  // The layout comes from group 0, so another group's animation with fewer frames could be asked
  // for one it lacks; such a fish is skipped.
  if (frame < 0 || frame >= anim->Count()) return;
  const TBPoint at = view.WorldToView({fish.x, fish.y});
  const int length = FishDrawnLength(fish);
  // The scaled size is needed for centring the picture on the fish and for the clip test. A drawn
  // length of 26 halves the artwork, as 26 / 52 is one half.
  const int32_t w = anim->Width() * length / kFishArtLength, h = anim->Height() * length / kFishArtLength;
  const int32_t left = at.x - offset.x - w / 2, top = at.y - offset.y - h / 2;
  const TBRect clip = screen.GetClipRect();
  if (left >= clip.x + clip.w || top >= clip.y + clip.h || left + w <= clip.x || top + h <= clip.y) return;
  anim->SetScale(length, kFishArtLength, length, kFishArtLength);
  if (visibility == 1) screen.SetFlags(kTBChecker);
  anim->DrawAnimFrame(frame, left, top, 0);
  screen.ClearFlags(kTBChecker);
  // Fish of a group share the animation object, so the scale is put back to 1 : 1 for the next
  // user, as the checker flag is cleared on the screen.
  anim->SetScale(1, 1, 1, 1);
}

void DrawSplashes(FishGraphics& g, const FishingView& view, TBPoint offset) {
  for (Splash& splash : g.splashes) {
    if (splash.frame < 0) continue;
    // Without the strike animation the count is 0, so the slot is freed below before the null
    // pointer could be used.
    const int frames = g.strike ? g.strike->FrameCount(1) : 0;
    if (splash.frame >= frames) {
      splash.frame = -1;
      continue;
    }
    const TBPoint at = view.WorldToView({splash.x, splash.y});
    g.strike->DrawAnimFrame(g.strike->FirstFrame(1) + splash.frame, at.x - offset.x - g.strike->Width() / 2,
                            at.y - offset.y - g.strike->Height() / 2, 0);
    ++splash.frame;
  }
}

}  // namespace

// The names are built on first request and kept in static storage, so the returned pointer stays
// valid. Out-of-range arguments are clamped; group 4 with action 3 gives "fdtull.anm".
const char* FishAnimationName(int group, int action) {
  static std::string names[kFishGroups][kFishActions];
  group = std::clamp(group, 0, kFishGroups - 1);
  action = std::clamp(action, 0, kFishActions - 1);
  std::string& name = names[group][action];
  if (name.empty()) name = std::string("f") + kGroupLetters[group] + kActionNames[action] + ".anm";
  return name.c_str();
}

int LoadFishGraphics() {
  FishGraphics& g = Graphics();
  if (g.tried) return g.result;
  // Set before loading, so a failed load is not repeated at every drawn frame; only
  // ReleaseFishGraphics allows another try.
  g.tried = true;
  for (int group = 0; group < kFishGroups; ++group) {
    const int actions = group < kGroupsWithJumps ? kFishActions : kActionJump1;
    for (int action = 0; action < actions; ++action) g.anims[group][action] = TBAnim::Load(FishAnimationName(group, action));
  }
  g.strike = TBAnim::Load(kStrikeAnimation);
  g.layout = FishLayout{};
  for (int action = 0; action < kFishActions; ++action) {
    const TBAnim* anim = g.anims[0][action];
    if (!anim) continue;
    // Sequence ids start at 1 in the animation and at 0 in the table.
    for (int s = 0; s < kSequencesOf[action]; ++s) g.layout.first[size_t(action)][size_t(s)] = anim->FirstFrame(s + 1);
    g.layout.frames[size_t(action)] = anim->FrameCount(1);
  }
  const bool moves = g.anims[0][kActionHover] && g.anims[0][kActionSwim] && g.anims[0][kActionFast] && g.anims[0][kActionTurn];
  g.result = moves ? 0 : 1;
  return g.result;
}

void ReleaseFishGraphics() {
  FishGraphics& g = Graphics();
  for (auto& group : g.anims)
    for (TBAnim*& anim : group)
      if (anim) {
        anim->Release();
        anim = nullptr;
      }
  if (g.strike) g.strike->Release();
  // Starting from a fresh object also forgets the splashes and clears `tried`, which is what lets
  // the next drawing load again.
  g = FishGraphics{};
}

int FishJumpFrames(int animGroup, int jump) {
  const FishGraphics& g = Graphics();
  if (animGroup < 0 || animGroup >= kGroupsWithJumps || jump < 0 || jump >= kFishJumps) return 0;
  // The group must have its own jump animation, though the length comes from group 0. If group 0
  // lacks that jump, its length is 0 and the answer is the same.
  if (!g.anims[animGroup][kActionJump1 + jump]) return 0;
  return g.layout.frames[size_t(kActionJump1 + jump)];
}

int FishDrawnLength(const FishRecord& fish) {
  const int inchesTenths = FishLength(fish.weight);
  // With a length of 200 tenths and a display size of 1000 this is 16 + 200 x 1000 / 4000 = 66
  // pixels.
  return std::clamp(kDrawnBase + inchesTenths * FishTraitsOf(fish.species).displaySize / 4000, kShortestDrawn, kLongestDrawn);
}

int FishVisibility(int depth, int waterKind) {
  // The fully hidden depth is 200, 140 or 80 for kinds 0, 1 and 2, and the fish turns faint at
  // 100, 70 or 40.
  const int sight = kClearWaterSight - kSightLostPerKind * std::clamp(waterKind, 0, 2);
  if (depth >= sight) return 0;
  return depth >= sight / 2 ? 1 : 2;
}

int ShownDirection(const FishRecord& fish) {
  // A fish never drawn takes its heading at once, so it appears without a turn.
  return fish.animCount == 0 ? DirectionOfHeading(fish.heading) : (fish.animCount - 1) & 15;
}

int ShownTurn(const FishRecord& fish) {
  return fish.animCount == 0 ? -1 : std::min(((fish.animCount - 1) >> 4) - 1, kFishTurnKinds - 1);
}

void StepFishAnimation(FishRecord& fish, const FishLayout& layout) {
  if (fish.state == kFishHookedAtSurface && fish.animSet >= kActionJump1) return;  // the fight runs the jump
  const int target = DirectionOfHeading(fish.heading);
  const int turnFrames = layout.frames[kActionTurn];
  int shown = ShownDirection(fish);
  if (fish.animSet == kActionTurn && ShownTurn(fish) >= 0) {
    // A fast fish (fleeing, running) turns in half the frames, so it never swims backwards long.
    fish.animStep = uint16_t(fish.animStep + (fish.speed >= kFishFastSpeed ? 2 : 1));
    if (fish.animStep < turnFrames) return;
    const int kind = ShownTurn(fish);
    const int by = kind % 3 + 1;
    // Kinds 0 to 2 add 1 to 3 sixteenths, 3 to 5 subtract them. The picture's direction moves only
    // here, when the turn has played out; the code below then starts another turn or goes back to
    // swimming.
    shown = (shown + (kind < 3 ? by : -by)) & 15;
    fish.animStep = 0;
  }
  if (shown != target && turnFrames > 0) {
    const int clockwise = (target - shown) & 15;
    // One turn covers at most three sixteenths, so longer ones are chained: from 0 to 5 plays kind
    // 2 (three), then kind 1 (two). From 4 to 2 the clockwise way is 14, so the other way is 2 and
    // the kind is 4. Exactly half a turn, 8, goes clockwise.
    const int kind = clockwise <= 8 ? std::min(clockwise, 3) - 1 : 3 + std::min(16 - clockwise, 3) - 1;
    SetShown(fish, shown, kind);
    fish.animSet = kActionTurn;
    fish.animStep = 0;
    return;
  }
  SetShown(fish, target, -1);
  fish.animSet = fish.speed == 0 ? kActionHover : fish.speed < kFishFastSpeed ? kActionSwim : kActionFast;
  const int frames = std::max(layout.frames[size_t(fish.animSet)], 1);
  // The frame carries over when the set changes, wrapped to the new set's length.
  fish.frame = uint16_t((fish.frame + 1) % frames);
}

void DrawFish() {
  FishingViewScene& scene = TheFishingViewScene();
  TBWinBuffer* screen = App().screen_buffer;
  if (!scene.IsOpen() || screen == nullptr || LoadFishGraphics() != 0) return;
  FishGraphics& g = Graphics();
  const TBRect seen = scene.VisibleRect();
  const TBPoint offset = {seen.x, seen.y};
  const int waterKind = Conditions().weather;
  TBBuffer* previous = TBBuffer::SetCurrent(screen);
  TBRect clip = screen->GetClipRect();
  // The window starts at 0, 0 because the visible corner is subtracted from each position. The
  // caller's clip and current buffer are restored at the end.
  screen->SetClipRect(0, 0, std::min(seen.w, screen->Width()), std::min(seen.h, screen->Height()));
  for (FishRecord* fish = ThePool().First(FishList::kWater); fish; fish = fish->next) {
    if (fish->state >= kFishBeingLanded) continue;
    // Stepped even when depth or the clip hides the fish, so its picture is up to date when it
    // comes into sight.
    StepFishAnimation(*fish, g.layout);
    DrawOne(g, *fish, *screen, scene.view(), offset, waterKind);
  }
  DrawSplashes(g, scene.view(), offset);
  screen->SetClipRect(&clip);
  TBBuffer::SetCurrent(previous);
}

void ShowStrikeSplash(int32_t x, int32_t y) {
  FishGraphics& g = Graphics();
  Splash* free = std::find_if(std::begin(g.splashes), std::end(g.splashes), [](const Splash& s) { return s.frame < 0; });
  // With each slot busy, the first one is restarted at the new place and its old splash is cut
  // short.
  if (free == std::end(g.splashes)) free = std::begin(g.splashes);
  *free = {x, y, 0};
}
