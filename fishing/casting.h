// The cast: a drag toward the angler winds the rod up (the longer the drag, the more power), a
// flick away throws, the line unrolls along a line shape fitted onto the throw and the lure lands
// at its end. A fly line in the water can be mended left or right. One Cast per angler; the game
// feeds it the pointer once a frame and answers its questions through a CastWorld.
//
// Positions are fishing-view pixels (0..839 across the view picture); angles are 16-bit.
#pragma once

#include <array>
#include <cstdint>

#include "fishing/line_shape.h"
#include "toolbox/core/tb_types.h"

enum CastState : int {
  kCastReady = 0,
  kCastWindingUp = 1,
  kCastForward = 2,
  kCastInFlight = 3,
  kCastInWater = 4,
  kCastTurningLeft = 5,
  kCastTurningRight = 6,
  kCastReeling = 7,
  kCastMendingLeft = 8,
  kCastMendingRight = 9,
  kCastFighting = 10,
  kCastFightingReeling = 11,
};

constexpr int kCastShapeCount = 6;
constexpr int kMaxLineOut = 2997;
constexpr int32_t kCastViewMin = 1, kCastViewMax = 839;
constexpr int kCastLengthMin = 330, kCastLengthMax = 350;  // times 3 at full power
constexpr int kCastSoundLure = 3103, kCastSoundFly = 3106;

// 1 (right) below 0x4000 or from 0xD001; 0 (ahead) from 0xB000 below 0xD001; -1 (left) between.
int FacingFromAngle(uint16_t angle);

// The pointer as the cast reads it each frame: mouse and joystick kept apart.
struct CastPointer {
  TBPoint mouse;
  bool mouseDown = false;
  TBPoint joystick;
  bool joystickDown = false;
};

// What the cast asks of the game it runs in.
class CastWorld {
 public:
  virtual ~CastWorld() = default;
  // Frames of the caster's sequence for a state and facing (at least 1 is assumed).
  virtual int SequenceLength(int state, int facing) = 0;
  // A whole number in 0..n-1.
  virtual int Random(int n) = 0;
  virtual bool FlyOn() = 0;
  virtual void PlaySound(int number) = 0;
  // The lure has landed: a tournament locks the category of the tackle in use now.
  virtual void LureLanded() = 0;
  virtual bool MendKeyHeld(bool left) = 0;
  // The lure's depth in pixels and the sixth skill factor (0..100).
  virtual int LureDepth() = 0;
  virtual int AimSkill() = 0;
};

struct CastShapes {
  std::array<LineShape, kCastShapeCount> casts;
  LineShape mendLeft;
  LineShape mendRight;  // the mend shape mirrored
};

class Cast {
 public:
  // The maximum power (the power meter's frames less one); kept at least 1.
  void SetPowerMaximum(int maximum);
  int PowerMaximum() const { return power_max_; }
  // The rod tip and the angler's feet, view pixels; the game sets them before each step.
  void SetRodTip(TBPoint tip) { rod_tip_ = tip; }

  // The cast button went down at press with the pointer now at now: false while a cast is in
  // progress. The press point is now where the two differ by more than 16 pixels on an axis.
  bool Start(TBPoint press, const CastPointer& now);
  // A cast the program makes by itself toward target.
  bool StartDemo(TBPoint target, const CastPointer& now);
  // The line is back in (picked up or reeled): the cast ends.
  void End();
  // One frame of the state machine.
  void Step(const CastPointer& pointer, CastWorld& world, CastShapes& shapes);

  bool InProgress() const { return in_progress_; }
  CastState State() const { return state_; }
  int Frame() const { return frame_; }
  int Facing() const { return facing_; }
  int WantedFacing() const { return wanted_facing_; }
  int Power() const { return power_; }
  uint16_t Angle() const { return angle_; }
  TBPoint Target() const { return target_; }
  TBPoint Lure() const { return lure_; }
  TBPoint RodTip() const { return rod_tip_; }
  int LineOut() const { return line_out_; }
  // Extra line given by the reel (pixels), counted into the line out of a lure.
  void SetExtraLine(int pixels) { extra_line_ = pixels; }
  // The reel, a fish or the current has the line (the lure in the water, state 4 or later): from
  // now the line runs from the rod tip to `end` (view pixels) with `lineOut` pixels out, and the
  // state follows the fight: 10 or 11 with a fish on, 7 while reeling an empty lure, else 4.
  void FollowLine(int lineOut, TBPoint end, bool fishOn, bool reeling);
  // The line is held by the reel and the fish, not by its cast shape.
  bool Following() const { return following_; }
  // The line as drawn now: a fitted shape and its frame; none while no line is out.
  const LineShape* LineShown() const { return line_; }
  int LineFrame() const { return line_frame_; }

 private:
  TBPoint Moved(const CastPointer& pointer) const;
  void StepReady(const CastPointer& pointer, CastWorld& world);
  void StepTurning(CastWorld& world);
  void StepWindingUp(const CastPointer& pointer, CastWorld& world, CastShapes& shapes);
  void StepShape(CastWorld& world);
  void StepInWater(CastWorld& world, CastShapes& shapes);
  void TurnTowards(int wanted);
  // Throws along angle for length pixels, or exactly at *exact when given.
  void Throw(uint16_t angle, int length, const TBPoint* exact, CastWorld& world, CastShapes& shapes);
  // The demo cast's reach and angle toward its target, blurred beyond reach of an exact throw.
  int DemoThrow(CastWorld& world, uint16_t& angle, bool& exact) const;
  TBPoint LineEndNow() const;
  void HoldLineOut(int line_out);

  bool in_progress_ = false;
  bool demo_ = false;
  CastState state_ = kCastReady;
  int frame_ = 0;
  int facing_ = 0;
  int wanted_facing_ = 0;
  TBPoint press_mouse_, last_mouse_, press_joystick_, last_joystick_;
  int power_ = 0;
  int power_max_ = 1;
  uint16_t angle_ = 0;
  TBPoint target_;
  TBPoint lure_;
  TBPoint rod_tip_;
  int line_out_ = 0;
  int landed_line_out_ = 0;
  int extra_line_ = 0;
  bool sound_played_ = false;
  bool following_ = false;
  const LineShape* line_ = nullptr;
  int line_frame_ = 0;
};
