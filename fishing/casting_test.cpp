#include "fishing/casting.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "toolbox/core/tb_fixed_math.h"

namespace {

constexpr int kSequence = 4;  // frames of every caster sequence here

// Answers the cast's questions from a script: random numbers in order (then 0), the lure kind.
class ScriptedWorld final : public CastWorld {
 public:
  std::deque<int> randoms;
  bool fly = false;
  int depth = 0;
  int skill = 50;
  bool mendLeft = false;
  std::vector<int> sounds;
  int landed = 0;

  int SequenceLength(int, int) override { return kSequence; }
  int Random(int n) override {
    int v = 0;
    if (!randoms.empty()) {
      v = randoms.front();
      randoms.pop_front();
    }
    EXPECT_LT(v, n);
    return v;
  }
  bool FlyOn() override { return fly; }
  void PlaySound(int n) override { sounds.push_back(n); }
  void LureLanded() override { ++landed; }
  bool MendKeyHeld(bool left) override { return left && mendLeft; }
  int LureDepth() override { return depth; }
  int AimSkill() override { return skill; }
};

// Six straight shapes along +x of three frames, a mend that bulges.
CastShapes StraightShapes() {
  CastShapes shapes;
  for (LineShape& shape : shapes.casts) {
    shape.frames = 3;
    for (int f = 0; f < 3; ++f)
      for (int i = 0; i < kLinePoints; ++i) shape.stored.push_back({i * 64 * (f + 1), 0});
  }
  // A mend that keeps the line straight: the fly comes back by the mend's slack.
  shapes.mendLeft.frames = 2;
  for (int f = 0; f < 2; ++f)
    for (int i = 0; i < kLinePoints; ++i) shapes.mendLeft.stored.push_back({i * 64, 0});
  shapes.mendRight = shapes.mendLeft;
  return shapes;
}

constexpr TBPoint kTip{420, 780};

struct Caster {
  Cast cast;
  ScriptedWorld world;
  CastShapes shapes = StraightShapes();
  CastPointer pointer;

  Caster() {
    cast.SetPowerMaximum(23);
    cast.SetRodTip(kTip);
  }
  void At(int x, int y, bool down = true) {
    pointer.mouse = {x, y};
    pointer.mouseDown = down;
    cast.Step(pointer, world, shapes);
  }
  void Press(int x, int y) {
    pointer.mouse = {x, y};
    pointer.mouseDown = true;
    ASSERT_TRUE(cast.Start({x, y}, pointer));
  }
  // Press, drag toward the angler by (dx, dy) over the wind-up, flick forward.
  void DragAndFlick(int dx, int dy, int flickX = 0, int flickY = -40) {
    Press(400, 400);
    At(400, 410);  // the wind-up starts with a pull toward the angler
    for (int i = 1; i <= 10; ++i) At(400 + dx * i / 10, 400 + dy * i / 10);
    At(400 + dx + flickX, 400 + dy + flickY);
  }
  void RunUntil(CastState state, int frames = 100) {
    while (frames-- > 0 && cast.State() != state) At(pointer.mouse.x, pointer.mouse.y, false);
  }
};

TEST(Casting, FacingFromTheAimAngle) {
  const struct {
    uint16_t angle;
    int facing;
  } cases[] = {{0, 1},      {0x3FFF, 1}, {0x4000, -1}, {0x8000, -1}, {0xAFFF, -1}, {0xB000, 0},
               {0xC000, 0}, {0xD000, 0}, {0xD001, 1},  {0xFFFF, 1}};
  for (const auto& c : cases) EXPECT_EQ(FacingFromAngle(c.angle), c.facing) << std::hex << c.angle;
}

TEST(Casting, APressWithoutMovementThrowsNothingAndALetGoRewinds) {
  Caster c;
  c.Press(400, 400);
  c.At(400, 402);
  EXPECT_EQ(c.cast.State(), kCastReady);
  c.At(400, 402, false);
  EXPECT_FALSE(c.cast.InProgress());

  Caster d;
  d.Press(400, 400);
  d.At(400, 430);
  d.At(400, 440);
  d.At(400, 450);
  ASSERT_EQ(d.cast.State(), kCastWindingUp);
  const int wound = d.cast.Frame();
  EXPECT_GT(wound, 0);
  for (int i = 0; i < wound; ++i) {
    d.At(400, 450, false);
    EXPECT_TRUE(d.cast.InProgress());
  }
  d.At(400, 450, false);
  EXPECT_FALSE(d.cast.InProgress());
  EXPECT_EQ(d.cast.Power(), 0);
  EXPECT_TRUE(d.world.sounds.empty());
}

TEST(Casting, PowerAndLengthFollowTheDrag) {
  const struct {
    int dx, dy;
    int power;
    int random;
  } cases[] = {
      {0, 47, 23, 0},    // a full drag
      {0, 200, 23, 19},  // held at the maximum
      {0, 23, 11, 10},   // half
      {80, 20, 10, 5},   // sideways counts an eighth: length(10, 20) = 22
      {0, -30, 0, 0},    // pushed away: no power
  };
  for (const auto& k : cases) {
    Caster c;
    c.world.randoms = {k.random, 0};
    c.DragAndFlick(k.dx, k.dy);
    ASSERT_EQ(c.cast.State(), kCastForward) << k.dy;
    EXPECT_EQ(c.cast.Power(), k.power) << k.dx << "," << k.dy;
    const int length = (330 + k.random) * 3 * k.power / 23;
    const TBPoint t = c.cast.Target();
    const int reach = int(TBVectorLength(t.x - kTip.x, t.y - kTip.y));
    if (kTip.y - length >= kCastViewMin) {
      EXPECT_NEAR(reach, length, 1) << k.dy;
    }
    EXPECT_GE(t.y, kCastViewMin);
  }
}

TEST(Casting, AFullThrowIsClampedToTheViewAndLandsOnItsTarget) {
  Caster c;
  c.world.randoms = {19, 0};
  c.DragAndFlick(0, 60, -30, -40);  // the flick goes up and left
  ASSERT_EQ(c.cast.State(), kCastForward);
  const TBPoint t = c.cast.Target();
  EXPECT_EQ(t.x, kCastViewMin);  // (349 x 3 = 1047 pixels up and to the left)
  EXPECT_GE(t.y, kCastViewMin);
  c.RunUntil(kCastInWater);
  EXPECT_EQ(c.world.sounds, std::vector<int>{kCastSoundLure});
  EXPECT_EQ(c.world.landed, 1);
  EXPECT_NEAR(c.cast.Lure().x, t.x, 1);
  EXPECT_NEAR(c.cast.Lure().y, t.y, 1);
}

TEST(Casting, LineOutOfALureIsHeldAt2997AndNeverBelowItsLanding) {
  Caster c;
  c.world.randoms = {0, 0};
  c.DragAndFlick(0, 47);
  c.RunUntil(kCastInWater);
  ASSERT_EQ(c.cast.State(), kCastInWater);
  const int landed = c.cast.LineOut();
  EXPECT_GT(landed, 0);
  c.world.depth = 2000;  // far below: the sunk line is long
  c.At(0, 0, false);
  EXPECT_EQ(c.cast.LineOut(), kMaxLineOut);
  c.world.depth = 0;
  c.cast.SetExtraLine(-5000);
  c.At(0, 0, false);
  EXPECT_EQ(c.cast.LineOut(), landed);
}

TEST(Casting, ALineOf3000PixelsOrMoreIsHeldAt2997AtLanding) {
  Caster c;
  // The last frame zigzags: 63 segments of about 60 pixels for a throw of a few hundred.
  for (LineShape& shape : c.shapes.casts) {
    for (int i = 0; i < kLinePoints; ++i) shape.stored[size_t(2 * kLinePoints + i)] = {i * 64 * 8, (i % 2) * 64 * 60};
    shape.stored[size_t(3 * kLinePoints - 1)].y = 0;
  }
  c.DragAndFlick(0, 47);
  EXPECT_EQ(c.cast.LineOut(), kMaxLineOut);
  c.RunUntil(kCastInWater);
  EXPECT_EQ(c.cast.LineOut(), kMaxLineOut);
}

TEST(Casting, ADemoCastHitsNearTargetsAndBlursFarOnes) {
  Caster near;
  const TBPoint target{kTip.x + 180, kTip.y - 240};  // 300 pixels
  ASSERT_TRUE(near.cast.StartDemo(target, near.pointer));
  near.RunUntil(kCastInWater);
  EXPECT_EQ(near.cast.Target(), target);
  EXPECT_NEAR(near.cast.Lure().x, target.x, 1);
  EXPECT_NEAR(near.cast.Lure().y, target.y, 1);
  EXPECT_EQ(near.cast.Power(), (300 * 23 + 1046) / 1047);

  // 600 pixels at skill 50: spread 600 x 3 / 60 x 50 / 100 + 10 = 25 pixels and 512 angle units.
  for (const auto& [reachDraw, angleDraw] : {std::pair{0, 0}, std::pair{49, 1023}, std::pair{25, 512}}) {
    Caster far;
    far.world.randoms = {reachDraw, angleDraw, 0};
    const TBPoint aim{kTip.x, kTip.y - 600};
    ASSERT_TRUE(far.cast.StartDemo(aim, far.pointer));
    far.RunUntil(kCastInWater);
    const TBPoint t = far.cast.Target();
    const int reach = int(TBVectorLength(t.x - kTip.x, t.y - kTip.y));
    EXPECT_NEAR(reach, 600 + reachDraw - 25, 1);
    const int turn = int16_t(uint16_t(TBVectorAngle(t.x - kTip.x, t.y - kTip.y) - 0xC000));
    EXPECT_NEAR(turn, angleDraw - 512, 24);  // a pixel at 600 is 17 units
  }
}

TEST(Casting, TurningComesBeforeTheWindUpAndAFlyIsMended) {
  Caster c;
  c.world.fly = true;
  c.Press(400, 400);
  c.At(380, 400 + 30);  // dragged down and left: the aim is up and right
  EXPECT_EQ(c.cast.State(), kCastTurningRight);
  for (int i = 0; i < kSequence; ++i) c.At(380, 430);
  EXPECT_EQ(c.cast.Facing(), 1);
  EXPECT_EQ(c.cast.State(), kCastWindingUp);
  for (int i = 0; i < kSequence; ++i) c.At(380, 450);
  c.At(420, 400);  // a flick up and right
  ASSERT_EQ(c.cast.State(), kCastForward);
  c.RunUntil(kCastInWater);
  EXPECT_EQ(c.world.sounds, std::vector<int>{kCastSoundFly});
  const TBPoint landed = c.cast.Lure();
  c.world.mendLeft = true;
  c.At(0, 0, false);
  EXPECT_EQ(c.cast.State(), kCastMendingLeft);
  c.world.mendLeft = false;
  c.RunUntil(kCastInWater);
  EXPECT_EQ(c.world.landed, 1);  // a mend is no new landing
  const TBPoint mended = c.cast.Lure();
  // The straight mend pulls the fly a sixteenth of the line toward the rod.
  EXPECT_LT(TBVectorLength(mended.x - kTip.x, mended.y - kTip.y), TBVectorLength(landed.x - kTip.x, landed.y - kTip.y));
}

TEST(Casting, AnotherCastIsRefusedWhileOneIsInProgress) {
  Caster c;
  c.Press(400, 400);
  EXPECT_FALSE(c.cast.Start({400, 400}, c.pointer));
  c.cast.End();
  EXPECT_TRUE(c.cast.Start({400, 400}, c.pointer));
  Cast meterless;
  meterless.SetPowerMaximum(0);
  EXPECT_EQ(meterless.PowerMaximum(), 1);
}

}  // namespace

TEST(Casting, TheLineFollowsTheReelAndTheFightOnceTheyHoldIt) {
  Caster c;
  c.DragAndFlick(0, 47);
  c.RunUntil(kCastInWater);
  ASSERT_EQ(c.cast.State(), kCastInWater);
  const int landed = c.cast.LineOut();
  EXPECT_FALSE(c.cast.Following());
  EXPECT_NE(c.cast.LineShown(), nullptr);

  const struct {
    bool fishOn, reeling;
    CastState state;
  } steps[] = {{false, false, kCastInWater}, {false, true, kCastReeling}, {false, false, kCastInWater}, {true, false, kCastFighting},
               {true, true, kCastFightingReeling}, {true, false, kCastFighting}};
  for (const auto& s : steps) {
    c.cast.FollowLine(landed - 50, {420, 500}, s.fishOn, s.reeling);
    c.At(c.pointer.mouse.x, c.pointer.mouse.y, false);
    EXPECT_EQ(c.cast.State(), s.state) << s.fishOn << s.reeling;
    EXPECT_TRUE(c.cast.Following());
    EXPECT_EQ(c.cast.LineShown(), nullptr);  // drawn straight to the lure or fish
    EXPECT_EQ(c.cast.LineOut(), landed - 50);
    EXPECT_EQ(c.cast.Lure(), (TBPoint{420, 500}));
  }
  c.cast.End();
  EXPECT_FALSE(c.cast.Following());
}
