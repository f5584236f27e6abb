// The caster seen from above and behind: hat, shoulders, arms and the rod, drawn in code for
// the man and the woman in every pose the cast, the reel, the mend, the fight, the walk and the
// pick-up show. Each animation is kCasterWidth x kCasterHeight with the feet at (kCasterFootX,
// kCasterFootY); the standing rod tip at rest is where the game starts the line.
#include <cmath>
#include <map>
#include <vector>

#include "fishing/caster.h"
#include "fishing/casting_game.h"
#include "tools/data/caster_art.h"
#include "tools/data/anim_writer.h"
#include "tools/data/art_canvas.h"
#include "tools/data/data_set.h"
#include "tools/data/palette_plan.h"

namespace {

constexpr float kPi = 3.14159265f;
enum Material : uint8_t { kNothing = kCasterNothing, kHands = kCasterHands, kCloth = kCasterCloth, kVest = kCasterVest,
                         kRod = kCasterRod, kReel = kCasterReel };

struct Look {
  Rgb hat, vest, sleeve, hair;
  bool braid;
};
constexpr Look kLooks[2] = {
    {{150, 118, 78}, {88, 98, 58}, {120, 108, 86}, {70, 50, 34}, false},
    {{206, 176, 116}, {146, 104, 74}, {170, 150, 120}, {96, 62, 38}, true},
};

// A pose: the body's turn (0 faces up the picture, positive to the right), the rod tip relative
// to the rod hand, the reel crank's phase (negative: no cranking) and the stride (walking).
struct Pose {
  float body = 0;
  PointF tip;
  float crank = -1;
  float stride = -1;
};

PointF Add(PointF a, PointF b) { return {a.x + b.x, a.y + b.y}; }
PointF Scale(PointF a, float k) { return {a.x * k, a.y * k}; }
PointF Forward(float body) { return {std::sin(body), -std::cos(body)}; }
PointF Right(float body) { return {std::cos(body), std::sin(body)}; }
PointF Rotate(PointF p, float a) { return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)}; }

const PointF kFeet{float(kCasterFootX), float(kCasterFootY)};
PointF BodyCentre() { return {kFeet.x, kFeet.y - 8}; }
PointF RodHand(float body) { return Add(Add(BodyCentre(), Scale(Right(body), 11)), Scale(Forward(body), 8)); }

float FacingTurn(int facing) { return 0.72f * float(facing); }
// The rod tip at rest relative to the hand: the game's rod tip for the facing.
PointF RestTip(int facing) {
  const TBPoint tip = RodTipFor({kCasterFootX, kCasterFootY}, facing);
  const PointF hand = RodHand(FacingTurn(facing));
  return {float(tip.x) - hand.x, float(tip.y) - hand.y};
}

void Band(Canvas& c, PointF a, PointF b, float wa, float wb, Rgb colour, uint8_t material) {
  const float dx = b.x - a.x, dy = b.y - a.y, len = std::max(std::hypot(dx, dy), 0.01f);
  const PointF n{-dy / len, dx / len};
  const PointF quad[] = {Add(a, Scale(n, wa / 2)), Add(b, Scale(n, wb / 2)), Add(b, Scale(n, -wb / 2)), Add(a, Scale(n, -wa / 2))};
  c.FillPolygon(quad, colour, 1, material);
}

void DrawCaster(Canvas& c, const Look& look, const Pose& pose) {
  const PointF centre = BodyCentre(), fwd = Forward(pose.body), right = Right(pose.body);
  // Boots and the shadow of the legs below the body (behind, seen from above).
  const float step = pose.stride < 0 ? 0 : 4 * std::sin(pose.stride * 2 * kPi);
  for (const float side : {-1.f, 1.f}) {
    const PointF foot = Add(Add(kFeet, Scale(right, 5 * side)), Scale(fwd, step * side));
    c.Disc(foot.x, foot.y, 3.6f, 1, {58, 48, 40}, 1, kCloth);
  }
  // Shoulders and vest: an ellipse across the body.
  std::vector<PointF> torso;
  for (int i = 0; i < 20; ++i) {
    const float t = float(i) / 20 * 2 * kPi;
    torso.push_back(Add(Add(centre, Scale(right, 12 * std::cos(t))), Scale(fwd, 7 * std::sin(t))));
  }
  c.FillPolygon(torso, look.vest, 1, kVest);
  // The rod arm, the rod, the reel.
  const PointF hand = RodHand(pose.body);
  const PointF rodShoulder = Add(centre, Scale(right, 10));
  Band(c, rodShoulder, hand, 4.5f, 3.5f, look.sleeve, kCloth);
  const PointF tip = Add(hand, pose.tip);
  const PointF butt = Add(hand, Scale(pose.tip, -0.12f));
  Band(c, butt, tip, 2.4f, 0.9f, {70, 52, 36}, kRod);
  const PointF reel = Add(hand, Scale(pose.tip, -0.06f));
  c.Disc(reel.x, reel.y, 2.6f, 0.6f, {200, 204, 210}, 1, kReel);
  // The other hand on the reel (cranking turns it round) or the rod.
  const PointF crank = pose.crank < 0 ? Add(hand, Scale(pose.tip, 0.08f))
                                      : Add(reel, Rotate({3, 0}, pose.crank * 2 * kPi));
  Band(c, Add(centre, Scale(right, -10)), crank, 4.5f, 3.5f, look.sleeve, kCloth);
  c.Disc(crank.x, crank.y, 2, 0.6f, {214, 170, 130}, 1, kHands);
  c.Disc(hand.x, hand.y, 2.2f, 0.6f, {214, 170, 130}, 1, kHands);
  // The head under the hat, a braid for the woman.
  const PointF head = Add(centre, Scale(fwd, 1.5f));
  if (look.braid) Band(c, Add(head, Scale(fwd, -4)), Add(head, Scale(fwd, -12)), 3, 2, look.hair, kCloth);
  c.Disc(head.x, head.y, 8, 1, Mix(look.hat, Rgb{0, 0, 0}, 0.25f), 1, kCloth);  // brim
  c.Disc(head.x - 0.8f, head.y - 0.8f, 5, 1, look.hat, 1, kCloth);              // crown
}

struct Sequence {
  int id;
  std::vector<Pose> frames;
};

// The rod swung from its rest over the shoulder: t 0 at rest, 1 pointing back.
PointF Swung(PointF rest, float body, float t) {
  return Add(Scale(rest, std::cos(kPi * 0.9f * t)), Scale(Right(body), 7 * std::sin(kPi * t)));
}

std::vector<Pose> StandingPoses(int facing, int state) {
  const float body = FacingTurn(facing);
  const PointF rest = RestTip(facing);
  std::vector<Pose> poses;
  switch (state) {
    case kCastWindingUp:
      for (int i = 0; i < 8; ++i) poses.push_back({body, Swung(rest, body, float(i) / 7)});
      break;
    case kCastForward:
      for (int i = 0; i < 5; ++i) poses.push_back({body, Swung(rest, body, 1 - float(i) / 4)});
      break;
    case kCastInFlight:
      for (int i = 0; i < 4; ++i) poses.push_back({body, Scale(rest, 1 + 0.03f * float(i))});
      break;
    case kCastTurningLeft:
    case kCastTurningRight: {
      const int to = std::clamp(facing + (state == kCastTurningLeft ? -1 : 1), -1, 1);
      for (int i = 0; i < 4; ++i) {
        const float t = float(i + 1) / 4;
        const PointF tip = Add(Scale(rest, 1 - t), Scale(RestTip(to), t));
        poses.push_back({body + (FacingTurn(to) - body) * t, tip});
      }
      break;
    }
    default:
      poses.push_back({body, rest});
      poses.push_back({body, Scale(rest, 0.98f)});
      break;
  }
  return poses;
}

// Poses of an action record's entry: kind 0 reel, 1 mend left, 2 mend right, 3 fight, 4 fight and reel.
std::vector<Pose> ActionPoses(int kind, int facing, int side) {
  const float body = FacingTurn(facing);
  const PointF rest = Rotate(RestTip(facing), 0.35f * float(side));
  std::vector<Pose> poses;
  if (kind == 1 || kind == 2) {
    const float way = kind == 1 ? -1.f : 1.f;
    for (int i = 0; i < 6; ++i) {
      const float t = float(i) / 5, lift = std::sin(kPi * t);
      poses.push_back({body, Scale(Rotate(rest, way * 0.9f * lift), 1 - 0.45f * lift)});
    }
    return poses;
  }
  const bool fighting = kind >= 3;
  const PointF held = fighting ? Scale(Rotate(rest, 0.25f * float(side)), 0.5f) : rest;
  for (int i = 0; i < 4; ++i) {
    const float bob = fighting ? 1 + 0.05f * std::sin(float(i) * kPi / 2) : 1;
    poses.push_back({body, Scale(held, bob), kind == 0 || kind == 4 ? float(i) / 4 : -1});
  }
  return poses;
}

struct CasterAnimation {
  std::string name;
  std::vector<Sequence> sequences;
};

std::vector<CasterAnimation> CasterAnimations(int gender) {
  std::vector<CasterAnimation> anims;
  CasterAnimation standing{StandingAnimationName(gender), {}};
  std::map<int, bool> seen;
  for (int state = 0; state < kStandingStates; ++state) {
    for (int facing = -1; facing <= 1; ++facing) {
      const int id = StandingSequence(facing, state);
      if (!seen[id]) standing.sequences.push_back({id, StandingPoses(facing, state)});
      seen[id] = true;
    }
  }
  anims.push_back(standing);
  // The action records by file: records sharing a file add their sequences to it.
  const int kinds[] = {0, 1, 2, 3, 4, 3, 4};
  const int states[] = {kCastReeling, kCastMendingLeft, kCastMendingRight, kCastFighting, kCastFightingReeling, kCastFighting,
                        kCastFightingReeling};
  std::map<std::string, std::map<int, std::vector<Pose>>> files;
  for (int r = 0; r < kActionRecords; ++r) {
    const CasterAction& action = *ActionFor(states[r], r >= 5);
    const std::string name = gender == 1 ? action.woman : action.man;
    for (int facing = -1; facing <= 1; ++facing) {
      for (int side = -1; side <= 1; ++side) {
        const int id = ActionSequence(action, facing, side);
        if (!files[name].count(id)) files[name][id] = ActionPoses(kinds[r], facing, side);
      }
    }
  }
  for (auto& [name, sequences] : files) {
    CasterAnimation animation{name, {}};
    for (auto& [id, poses] : sequences) animation.sequences.push_back({id, poses});
    anims.push_back(animation);
  }
  CasterAnimation walking{WalkingAnimationName(gender), {}};
  for (int facing = -1; facing <= 1; ++facing) {
    std::vector<Pose> poses;
    for (int i = 0; i < 4; ++i) poses.push_back({FacingTurn(facing), RestTip(facing), -1, float(i) / 4});
    walking.sequences.push_back({facing + 2, poses});
  }
  anims.push_back(walking);
  CasterAnimation pickup{PickUpAnimationName(gender), {}};
  std::vector<Pose> lifting;
  for (int i = 0; i < 5; ++i) lifting.push_back({0, Swung(RestTip(0), 0, 0.5f * float(i) / 4)});
  pickup.sequences.push_back({1, lifting});
  anims.push_back(pickup);
  return anims;
}

}  // namespace

int DrawCasterFrame(Canvas& canvas, int gender, int state, int facing, int frame) {
  const std::vector<Pose> poses = state == kCastMendingLeft || state == kCastMendingRight
                                      ? ActionPoses(state == kCastMendingLeft ? 1 : 2, facing, 0)
                                      : StandingPoses(facing, state);
  DrawCaster(canvas, kLooks[gender & 1], poses[size_t(frame) % poses.size()]);
  return int(poses.size());
}

void AddCasterArt(DataSet& data) {
  const TBPalette palette = FishingPalette();
  using namespace palette_plan;
  const std::vector<int> bank = Indices({{kBank.first, kBank.count}});
  const std::vector<int> vest = Indices({{kFoliage.first, kFoliage.count}, {kBank.first, kBank.count}});
  CanvasQuantizer quantizer(palette,
                            {{}, Indices({{palette_plan::kSkin.first, palette_plan::kSkin.count}}), bank, vest, bank, Indices({{kGear.first + 4, 4}})}, 4);
  for (int gender = 0; gender < 2; ++gender) {
    for (const CasterAnimation& caster : CasterAnimations(gender)) {
      AnimDesign design;
      design.width = kCasterWidth;
      design.height = kCasterHeight;
      std::vector<BitmapPicture> pictures;
      for (const Sequence& sequence : caster.sequences) {
        design.sequences.push_back({int(design.frames.size()), sequence.id});
        for (const Pose& pose : sequence.frames) {
          Canvas canvas(kCasterWidth, kCasterHeight);
          DrawCaster(canvas, kLooks[gender], pose);
          design.frames.push_back(AnimFrame({0, 0, kCasterWidth, kCasterHeight}).Bitmap(1, int(pictures.size()), 0, 0));
          pictures.push_back(quantizer.Picture(canvas, {0, 0, kCasterWidth, kCasterHeight}));
        }
      }
      const std::string table = caster.name.substr(0, caster.name.size() - 4) + ".tbb";
      design.tables = {{1, table}};
      std::string tbb, anm, error;
      if (!WriteTbb(pictures, &palette, tbb) || !WriteAnm(design, anm, error)) {
        data.Fail(caster.name + ": " + (error.empty() ? std::string("the pictures cannot be written") : error));
        return;
      }
      data.AddResource(table, std::move(tbb));
      data.AddResource(caster.name, std::move(anm));
    }
  }
}
