// The caster drawn on the fishing view: the standing animation (cast states 0..6 by facing) and
// the action animations (reeling, mending, fighting) of the man or the woman, and walking.
//
// An action record has nine sequence numbers: entry (facing + 1) x 3 + side, where side is where
// the line lies as the caster sees it (0 left, 1 ahead, 2 right), the facing's three groups
// left, ahead, right in that order.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "fishing/casting.h"

class TBAnim;

constexpr int kCasterFacings = 3;
constexpr int kStandingStates = 7;   // cast states 0..6
constexpr int kActionRecords = 7;    // reeling, mend left, mend right, fighting, fighting reeling, the two alternates
// Every caster animation is this size with the angler's feet at this point of it.
constexpr int kCasterWidth = 112, kCasterHeight = 112;
constexpr int kCasterFootX = 56, kCasterFootY = 92;

struct CasterAction {
  const char* man;
  const char* woman;
  std::array<int, 9> sequences;
};

// Sequence of the standing animation for a facing (-1..1) and cast state 0..6.
int StandingSequence(int facing, int state);
// The action record for cast states 7..11 (alternate: the fish held in the other fight pose);
// null for another state.
const CasterAction* ActionFor(int state, bool alternate);
// The sequence number of an action record for the facing and the line's side (both -1..1).
int ActionSequence(const CasterAction& action, int facing, int side);
// The standing and walking animations' names by gender (0 man, 1 woman).
const char* StandingAnimationName(int gender);
const char* WalkingAnimationName(int gender);
// The landing: the caster stoops and lifts the fish out (sequence 1).
const char* PickUpAnimationName(int gender);

class Caster {
 public:
  ~Caster();
  // Loads the gender's animations (releasing another gender's); false with the reason in the
  // debug log when one is missing: the caster is then not drawn.
  bool Load(int gender);
  void Release();
  bool Loaded() const { return standing_ != nullptr; }
  int Gender() const { return gender_; }

  // Frames of the sequence the state plays (1 when the animation or sequence is missing).
  int SequenceLength(int state, int facing, int side, bool alternate) const;
  // Draws the state's frame with the animation's reference point at the angler's feet (x, y),
  // into the current buffer.
  void Draw(int state, int facing, int side, bool alternate, int frame, int32_t x, int32_t y) const;
  // The pick-up animation's frames (0 when it is missing) and one of them drawn like Draw.
  int PickUpLength() const;
  void DrawPickUp(int frame, int32_t x, int32_t y) const;

 private:
  struct Pick {
    TBAnim* anim = nullptr;
    int sequence = 0;
  };
  Pick Choose(int state, int facing, int side, bool alternate) const;

  int gender_ = -1;
  TBAnim* standing_ = nullptr;
  std::array<TBAnim*, kActionRecords> actions_{};
  TBAnim* pickup_ = nullptr;
};
