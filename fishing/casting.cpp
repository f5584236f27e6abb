/*
 * Runs a cast as a state machine. Start or StartDemo arms it and Step moves it one frame on, from
 * ready through turning, wind-up and forward cast to flight and the water, where a mend may play
 * and come back. Throw fixes the target and fits a line shape onto it, and the following states
 * take the lure's place from the end of that shape. FollowLine then replaces the shape by a line
 * held from outside. line_ points into the caller's CastShapes, so these must stay alive and in
 * place while the cast runs.
 */
#include "fishing/casting.h"

#include <algorithm>
#include <cstdlib>

#include "toolbox/core/tb_fixed_math.h"

namespace {

constexpr int kPressSlack = 16;         // pixels between the recorded press and the pointer
constexpr int kDragToStart = 4;         // pixels toward the angler before the wind-up
constexpr int kMouseFlick = 17;         // pixels forward in one frame that throw
constexpr int kJoystickFlick = 33;
constexpr int kFullDrag = 47;           // drag length of full power
constexpr int kDemoExactReach = 450;
constexpr int kDemoAngleBlur = 512;
constexpr int kLineSlack = 20;

// Rounds 64ths of a pixel to the nearest pixel: 95 gives 1, 96 gives 2.
int32_t RoundFrom64(int64_t v) { return int32_t((v + 32) >> 6); }

// The shift takes out the scale of 16384 in TBCos and TBSin, so a cosine of 8192 makes 100 of a
// length of 200.
TBPoint AlongAngle(TBPoint from, uint16_t angle, int length) {
  return {from.x + int32_t((int64_t(length) * TBCos(angle)) >> 14), from.y + int32_t((int64_t(length) * TBSin(angle)) >> 14)};
}

TBPoint ClampToView(TBPoint p) {
  return {std::clamp(p.x, kCastViewMin, kCastViewMax), std::clamp(p.y, kCastViewMin, kCastViewMax)};
}

}  // namespace

// AlongAngle adds the sine to y, which grows down the view, so 0xC000 points straight up; ahead is
// the 22.5 degrees or so to either side of it.
int FacingFromAngle(uint16_t angle) {
  if (angle < 0x4000 || angle >= 0xD001) return 1;
  if (angle >= 0xB000) return 0;
  return -1;
}

void Cast::SetPowerMaximum(int maximum) { power_max_ = std::max(maximum, 1); }

bool Cast::Start(TBPoint press, const CastPointer& now) {
  if (in_progress_) return false;
  const bool far = std::abs(now.mouse.x - press.x) > kPressSlack || std::abs(now.mouse.y - press.y) > kPressSlack;
  // A press recorded far from the pointer would count as a drag in the first step, so the
  // pointer's own place is taken instead.
  press_mouse_ = last_mouse_ = far ? now.mouse : press;
  press_joystick_ = last_joystick_ = now.joystick;
  in_progress_ = true;
  demo_ = false;
  state_ = kCastReady;
  frame_ = 0;
  power_ = 0;
  line_out_ = landed_line_out_ = 0;
  line_ = nullptr;
  lure_ = rod_tip_;
  following_ = false;
  return true;
}

bool Cast::StartDemo(TBPoint target, const CastPointer& now) {
  if (!Start(now.mouse, now)) return false;
  demo_ = true;
  target_ = target;
  return true;
}

void Cast::End() {
  in_progress_ = false;
  demo_ = false;
  state_ = kCastReady;
  frame_ = 0;
  power_ = 0;
  line_ = nullptr;
  following_ = false;
}

void Cast::FollowLine(int lineOut, TBPoint end, bool fishOn, bool reeling) {
  // The two turning states are numbered above kCastInWater although no line is out yet, so the
  // comparison alone would let them through.
  if (!in_progress_ || state_ < kCastInWater || state_ == kCastTurningLeft || state_ == kCastTurningRight) return;
  const CastState wanted = fishOn ? (reeling ? kCastFightingReeling : kCastFighting) : (reeling ? kCastReeling : kCastInWater);
  following_ = true;
  line_ = nullptr;
  line_out_ = std::clamp(lineOut, 0, kMaxLineOut + 3);
  lure_ = end;
  if (wanted != state_) {
    state_ = wanted;
    frame_ = 0;
  }
}

TBPoint Cast::Moved(const CastPointer& pointer) const {
  const TBPoint mouse{pointer.mouse.x - press_mouse_.x, pointer.mouse.y - press_mouse_.y};
  const TBPoint stick{pointer.joystick.x - press_joystick_.x, pointer.joystick.y - press_joystick_.y};
  return pointer.joystickDown && !pointer.mouseDown ? stick : mouse;
}

void Cast::TurnTowards(int wanted) {
  wanted_facing_ = wanted;
  frame_ = 0;
  if (wanted == facing_) {
    state_ = kCastWindingUp;
  } else {
    state_ = wanted < facing_ ? kCastTurningLeft : kCastTurningRight;
  }
}

void Cast::Step(const CastPointer& pointer, CastWorld& world, CastShapes& shapes) {
  if (!in_progress_) return;
  switch (state_) {
    case kCastReady: StepReady(pointer, world); break;
    case kCastTurningLeft:
    case kCastTurningRight: StepTurning(world); break;
    case kCastWindingUp: StepWindingUp(pointer, world, shapes); break;
    case kCastForward:
      if (!sound_played_) {
        world.PlaySound(world.FlyOn() ? kCastSoundFly : kCastSoundLure);
        sound_played_ = true;
      }
      if (++frame_ >= world.SequenceLength(kCastForward, facing_)) {
        state_ = kCastInFlight;
        frame_ = 0;
        line_frame_ = 0;
      }
      break;
    case kCastInFlight:
    case kCastMendingLeft:
    case kCastMendingRight: StepShape(world); break;
    case kCastInWater: StepInWater(world, shapes); break;
    default: frame_ = (frame_ + 1) % std::max(world.SequenceLength(state_, facing_), 1); break;
  }
}

void Cast::StepReady(const CastPointer& pointer, CastWorld&) {
  if (demo_) {
    TurnTowards(FacingFromAngle(TBVectorAngle(target_.x - rod_tip_.x, target_.y - rod_tip_.y)));
    return;
  }
  if (!pointer.mouseDown && !pointer.joystickDown) {
    End();  // a press and release in place throws nothing
    return;
  }
  const TBPoint moved = Moved(pointer);
  if (moved.y <= kDragToStart) return;
  last_mouse_ = pointer.mouse;
  last_joystick_ = pointer.joystick;
  // The cast goes opposite to the drag: 40 left and 20 down turns into (40, -20), up and to the
  // right, facing 1.
  TurnTowards(FacingFromAngle(TBVectorAngle(-moved.x, -moved.y)));
}

void Cast::StepTurning(CastWorld& world) {
  if (++frame_ < world.SequenceLength(state_, facing_)) return;
  frame_ = 0;
  // One run of the sequence turns one step: from -1 to 1 it plays twice, passing 0 with the state
  // unchanged.
  facing_ += state_ == kCastTurningLeft ? -1 : 1;
  if (facing_ == wanted_facing_) state_ = kCastWindingUp;
}

void Cast::StepWindingUp(const CastPointer& pointer, CastWorld& world, CastShapes& shapes) {
  const int length = std::max(world.SequenceLength(kCastWindingUp, facing_), 1);
  if (demo_) {
    if (++frame_ < length) return;
    frame_ = length - 1;
    uint16_t angle = 0;
    bool exact = false;
    const int reach = DemoThrow(world, angle, exact);
    Throw(angle, reach, exact ? &target_ : nullptr, world, shapes);
    return;
  }
  const bool joystick = pointer.joystickDown && !pointer.mouseDown;
  const TBPoint step = joystick ? TBPoint{pointer.joystick.x - last_joystick_.x, pointer.joystick.y - last_joystick_.y}
                                : TBPoint{pointer.mouse.x - last_mouse_.x, pointer.mouse.y - last_mouse_.y};
  last_mouse_ = pointer.mouse;
  last_joystick_ = pointer.joystick;
  if (!pointer.mouseDown && !pointer.joystickDown) {
    // Let go before the throw: the wind-up plays back and the cast is over.
    if (frame_ > 0) {
      --frame_;
    } else {
      End();
    }
    return;
  }
  const bool wound = frame_ >= length - 1;
  // The flick is judged before the power is read again, so the throw keeps the drag's power.
  if (wound && -step.y >= (joystick ? kJoystickFlick : kMouseFlick)) {
    // Multiplied before divided: 340 x 3 x 10 / 20 is 510 for half power, where 10 / 20 alone
    // would be 0 in whole numbers.
    const int reach = (kCastLengthMin + world.Random(kCastLengthMax - kCastLengthMin)) * 3 * power_ / power_max_;
    Throw(TBVectorAngle(step.x, step.y), reach, nullptr, world, shapes);
    return;
  }
  if (!wound) {
    ++frame_;
  } else {
    const TBPoint drag = Moved(pointer);
    if (drag.x != 0 || drag.y != 0) facing_ = wanted_facing_ = FacingFromAngle(TBVectorAngle(-drag.x, -drag.y));
  }
  const TBPoint drag = Moved(pointer);
  // Sideways drag counts an eighth. With a maximum of 20, a drag of 23 straight down gives 23 x 20
  // / 47 = 9, 47 gives the full 20 and more is cut to that.
  power_ = drag.y >= 1 ? int(std::min<int64_t>(int64_t(TBVectorLength(drag.x / 8, drag.y)) * power_max_ / kFullDrag, power_max_)) : 0;
}

int Cast::DemoThrow(CastWorld& world, uint16_t& angle, bool& exact) const {
  const int dx = target_.x - rod_tip_.x, dy = target_.y - rod_tip_.y;
  int distance = int(TBVectorLength(dx, dy));
  angle = TBVectorAngle(dx, dy);
  exact = distance <= kDemoExactReach;
  if (!exact) {
    // Distance 900 with a factor of 50 gives 45 x 50 / 100 + 10 = 32, so the reach shifts by -32
    // to 31.
    const int spread = (distance * 3 / 60) * std::clamp(world.AimSkill(), 0, 100) / 100 + 10;
    distance += world.Random(2 * spread) - spread;
    angle = uint16_t(angle + world.Random(2 * kDemoAngleBlur) - kDemoAngleBlur);
  }
  return std::max(distance, 0);
}

void Cast::Throw(uint16_t angle, int length, const TBPoint* exact, CastWorld& world, CastShapes& shapes) {
  angle_ = angle;
  if (demo_) {
    // The meter shows the least power that reaches.
    const int full = (kCastLengthMax - 1) * 3;
    // Rounded up: length 500 with a maximum of 20 gives (10000 + 1046) / 1047 = 10, which reaches
    // 523, while 9 would reach 471.
    power_ = std::min<int>(power_max_, int((int64_t(length) * power_max_ + full - 1) / full));
  }
  target_ = ClampToView(exact != nullptr ? *exact : AlongAngle(rod_tip_, angle, length));
  // Of the six shapes the first three lay the line out straight, the last three in a heap: a
  // weak throw takes one of those.
  const int band = power_ * 2 >= power_max_ ? 0 : kCastShapeCount / 2;
  LineShape& shape = shapes.casts[size_t(band + world.Random(kCastShapeCount / 2))];
  // Shapes are measured in 64ths of a pixel and fitted to the clamped target, so a throw past the
  // view's edge ends at the edge.
  FitShapeToThrow(shape, (target_.x - rod_tip_.x) * 64, (target_.y - rod_tip_.y) * 64);
  line_ = shape.Empty() ? nullptr : &shape;
  line_frame_ = 0;
  line_out_ = landed_line_out_ = 0;
  // HoldLineOut does not go below landed_line_out_, so the old value is cleared first and this
  // throw's length becomes the new floor.
  HoldLineOut(FittedLineOut(shape));
  landed_line_out_ = line_out_;
  lure_ = rod_tip_;
  state_ = kCastForward;
  frame_ = 0;
  sound_played_ = false;
}

TBPoint Cast::LineEndNow() const {
  if (line_ == nullptr) return target_;
  const LinePoint end = FittedLineEnd(*line_, line_frame_);
  return {RoundFrom64(int64_t(rod_tip_.x) * 64 + end.x), RoundFrom64(int64_t(rod_tip_.y) * 64 + end.y)};
}

void Cast::StepShape(CastWorld& world) {
  const bool mending = state_ != kCastInFlight;
  // Without a usable shape line_ is null and the lure comes down on target_ in the first step of
  // the flight.
  if (line_ == nullptr || line_frame_ + 1 >= line_->frames) {
    if (line_ != nullptr) line_frame_ = line_->frames - 1;
    lure_ = mending || line_ != nullptr ? LineEndNow() : target_;
    state_ = kCastInWater;
    frame_ = 0;
    if (!mending) world.LureLanded();
    return;
  }
  ++line_frame_;
  lure_ = LineEndNow();
  ++frame_;
}

void Cast::HoldLineOut(int line_out) {
  if (line_out >= kMaxLineOut + 1) line_out = kMaxLineOut;
  line_out_ = std::max(line_out, landed_line_out_);
}

void Cast::StepInWater(CastWorld& world, CastShapes& shapes) {
  // The length out now comes from FollowLine, and measuring it here would overwrite that.
  if (following_) return;
  if (world.FlyOn()) {
    for (const bool left : {true, false}) {
      if (!world.MendKeyHeld(left)) continue;
      LineShape& mend = left ? shapes.mendLeft : shapes.mendRight;
      const uint16_t along = TBVectorAngle(lure_.x - rod_tip_.x, lure_.y - rod_tip_.y);
      if (!FitMendShape(mend, line_out_, along)) return;
      line_ = &mend;
      line_frame_ = 0;
      frame_ = 0;
      state_ = left ? kCastMendingLeft : kCastMendingRight;
      return;
    }
    return;
  }
  const int64_t straight = TBVectorLength(lure_.x - rod_tip_.x, lure_.y - rod_tip_.y);
  // Distance and three times the depth are taken as the sides of a right angle: 400 and a depth of
  // 100 give 500, before slack and extra line.
  const int64_t sunk = TBVectorLength(int32_t(std::min<int64_t>(straight, INT32_MAX)), world.LureDepth() * 3);
  HoldLineOut(int(std::min<int64_t>(sunk + kLineSlack + extra_line_, INT32_MAX)));
}
