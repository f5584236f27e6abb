/*
 * Turns the cast's state, the facing and the line's side into an animation and a sequence number,
 * and draws a frame of it at the angler's feet. Two tables hold the sequence numbers. Choose joins
 * them with the loaded animations, and both SequenceLength and Draw go through it, so the frame
 * count and the picture agree. Load brings in one gender's animations, which the Caster holds
 * until Release.
 */
#include "fishing/caster.h"

#include <algorithm>

#include "toolbox/core/tb_debug.h"
#include "toolbox/graphics/tb_anim.h"

namespace {

// Rows by facing -1, 0, 1; columns by cast state 0..6.
constexpr int kStanding[kCasterFacings][kStandingStates] = {
    {3, 4, 8, 1, 13, 3, 16},
    {5, 6, 9, 14, 19, 15, 17},
    {2, 7, 12, 11, 10, 18, 2},
};

constexpr CasterAction kActions[kActionRecords] = {
    {"MANREEL.ANM", "WREEL.ANM", {20, 23, 26, 29, 36, 31, 30, 37, 35}},
    {"MANMEND.ANM", "WMEND.ANM", {3, 3, 3, 1, 1, 1, 5, 5, 5}},
    {"MANMEND.ANM", "WMEND.ANM", {4, 4, 4, 2, 2, 2, 6, 6, 6}},
    {"MANFNOR.ANM", "WFNOR.ANM", {10, 13, 7, 11, 5, 8, 3, 6, 9}},
    {"MANFREEL.ANM", "WFREEL.ANM", {13, 15, 10, 14, 7, 9, 3, 17, 19}},
    {"MANFNOR.ANM", "WFNOR.ANM", {1, 4, 16, 2, 14, 17, 12, 15, 18}},
    {"MANFREEL.ANM", "WFREEL.ANM", {1, 5, 8, 2, 6, 11, 4, 18, 16}},
};

// The result indexes both kActions and the Caster's actions_, so the two must keep one order. The
// alternate fighting records lie two rows further on; -1 sends the caller to the standing
// animation.
int ActionIndex(int state, bool alternate) {
  switch (state) {
    case kCastReeling: return 0;
    case kCastMendingLeft: return 1;
    case kCastMendingRight: return 2;
    case kCastFighting: return alternate ? 5 : 3;
    case kCastFightingReeling: return alternate ? 6 : 4;
    default: return -1;
  }
}

constexpr int kPickUpSequence = 1;

// Makes a table index of a direction: -5 gives 0, 0 gives 1, 7 gives 2.
int Step(int v) { return std::clamp(v, -1, 1) + 1; }

}  // namespace

int StandingSequence(int facing, int state) {
  return kStanding[Step(facing)][std::clamp(state, 0, kStandingStates - 1)];
}

const CasterAction* ActionFor(int state, bool alternate) {
  const int index = ActionIndex(state, alternate);
  return index < 0 ? nullptr : &kActions[index];
}

int ActionSequence(const CasterAction& action, int facing, int side) {
  // Facing 1 with the line to the left is entry 2 x 3 + 0 = 6, sequence 30 in the reeling record.
  return action.sequences[size_t(Step(facing) * 3 + Step(side))];
}

const char* StandingAnimationName(int gender) { return gender == 1 ? "WSTND.ANM" : "MANSTND.ANM"; }
const char* WalkingAnimationName(int gender) { return gender == 1 ? "WWALK.ANM" : "MWALK.ANM"; }
const char* PickUpAnimationName(int gender) { return gender == 1 ? "WPIKUP.ANM" : "MANPIKUP.ANM"; }

Caster::~Caster() { Release(); }

void Caster::Release() {
  if (standing_) standing_->Release();
  standing_ = nullptr;
  for (TBAnim*& anim : actions_) {
    if (anim) anim->Release();
    anim = nullptr;
  }
  if (pickup_) pickup_->Release();
  pickup_ = nullptr;
  gender_ = -1;
}

bool Caster::Load(int gender) {
  // CastStep comes here through LoadCasting at each step with the view open, so a set already
  // loaded must cost nothing.
  if (gender_ == gender && Loaded()) return true;
  Release();
  standing_ = TBAnim::Load(StandingAnimationName(gender));
  if (standing_ == nullptr) {
    TBDebugReport("create_casting()\nUnable to load animation file for casting.");
    return false;
  }
  bool all = true;
  for (int i = 0; i < kActionRecords; ++i) {
    actions_[size_t(i)] = TBAnim::Load(gender == 1 ? kActions[i].woman : kActions[i].man);
    all = all && actions_[size_t(i)] != nullptr;
  }
  // A missing action animation does not fail the load: its state is then not drawn and counts as
  // one frame long.
  if (!all) TBDebugReport("create_casting()\nUnable to load reeling animations.");
  pickup_ = TBAnim::Load(PickUpAnimationName(gender));
  gender_ = gender;
  return true;
}

Caster::Pick Caster::Choose(int state, int facing, int side, bool alternate) const {
  if (const CasterAction* action = ActionFor(state, alternate)) {
    return {actions_[size_t(ActionIndex(state, alternate))], ActionSequence(*action, facing, side)};
  }
  return {standing_, StandingSequence(facing, state)};
}

int Caster::SequenceLength(int state, int facing, int side, bool alternate) const {
  const Pick pick = Choose(state, facing, side, alternate);
  return pick.anim ? std::max(pick.anim->FrameCount(pick.sequence), 1) : 1;
}

void Caster::Draw(int state, int facing, int side, bool alternate, int frame, int32_t x, int32_t y) const {
  const Pick pick = Choose(state, facing, side, alternate);
  if (pick.anim == nullptr || pick.anim->FrameCount(pick.sequence) == 0) return;
  const int last = pick.anim->FrameCount(pick.sequence) - 1;
  // A frame past the end holds the last one. With the feet at x 100 the picture starts at 100 - 56
  // = 44.
  pick.anim->DrawAnimFrame(pick.anim->FirstFrame(pick.sequence) + std::clamp(frame, 0, last), x - kCasterFootX,
                           y - kCasterFootY, 0);
}

int Caster::PickUpLength() const { return pickup_ ? pickup_->FrameCount(kPickUpSequence) : 0; }

void Caster::DrawPickUp(int frame, int32_t x, int32_t y) const {
  const int length = PickUpLength();
  if (length == 0) return;
  pickup_->DrawAnimFrame(pickup_->FirstFrame(kPickUpSequence) + std::clamp(frame, 0, length - 1), x - kCasterFootX,
                         y - kCasterFootY, 0);
}
