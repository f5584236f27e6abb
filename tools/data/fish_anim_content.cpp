// The fish of the fishing view, seen from above through the water, and the splash of a strike.
// Five groups ("ft" trout, "fh" sea-run trout, "fs" salmon, "fw" whitefish, "fd" grayling and
// suckers) with the same sequences in every group (see fishing/fish_drawing.h): dark backs, the
// groups told apart by build, tail and colour; the body beats its tail as it swims.
//
// Only the first quarter turn of directions is drawn; the other twelve take the same pictures
// turned by the blitter (a quarter turn for each four directions).
#include <cmath>
#include <string>
#include <vector>

#include "fishing/fish_drawing.h"
#include "fishing/fish_types.h"
#include "toolbox/graphics/tb_buffer.h"
#include "tools/data/anim_writer.h"
#include "tools/data/art_canvas.h"
#include "tools/data/data_set.h"
#include "tools/data/palette_plan.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kMoveFrame = 64;  // pixels square, the fish kFishArtLength long
constexpr int kJumpFrame = 80;
constexpr int kSplashFrame = 48;
constexpr int kTurnFrames = 4;
constexpr int kJumpFramesEach = 10;
constexpr int kSplashFrames = 8;

enum Material : uint8_t { kNothing, kFishSkin, kFoam };

// The water the fish is seen through: every colour leans toward it, the deeper parts more.
constexpr Rgb kWaterTint{34, 74, 84};

struct Look {
  float width;       // widest, as a share of the length
  float head;        // where the body is widest, 0 snout .. 1 tail root
  float wrist;       // the tail root's width, as a share of the widest
  float fork;        // 0 a square tail .. 1 deeply forked
  float tail;        // the tail fin's length, share of the length
  Rgb back, edge;    // along the spine and toward the flanks
  Rgb fin;
  Rgb spot;
  int spots;         // how many dark spots scatter over the back
  float spotSize;
  bool sail;         // a tall dorsal fin, dark along the back
};

// Trout olive with many spots; sea-run trout steel grey, silver-sided and slim; salmon dark blue-green,
// heavy-shouldered and fork-tailed; whitefish pale grey and small-headed; the last group grey-
// brown with a dark dorsal sail.
const Look kLooks[kFishGroups] = {
    {0.27f, 0.34f, 0.36f, 0.12f, 0.19f, {56, 52, 26}, {138, 120, 60}, {96, 88, 50}, {20, 16, 10}, 30, 1.3f, false},
    {0.22f, 0.32f, 0.32f, 0.35f, 0.20f, {64, 72, 80}, {196, 200, 204}, {128, 132, 136}, {22, 24, 28}, 14, 0.9f, false},
    {0.29f, 0.30f, 0.28f, 0.70f, 0.22f, {22, 48, 50}, {150, 164, 166}, {52, 74, 80}, {20, 26, 26}, 5, 0.8f, false},
    {0.21f, 0.42f, 0.30f, 0.80f, 0.21f, {104, 106, 100}, {226, 226, 220}, {170, 170, 164}, {0, 0, 0}, 0, 0, false},
    {0.23f, 0.38f, 0.34f, 0.55f, 0.20f, {84, 76, 66}, {170, 164, 150}, {112, 100, 96}, {36, 30, 34}, 6, 0.7f, true},
};

// One picture of a fish: where it points and how it bends. Points along the body are given by
// s (0 snout .. 1 tail root), across it by v (-1 .. 1 of the half width there).
struct Pose {
  float cx, cy;     // the middle of the body in the frame
  float angle;      // radians, y down
  float length;     // snout to tail root plus the tail fin
  float beat;       // sideways swing of the tail, share of the length
  float phase;      // of the tail beat, radians
  float bend;       // a steady curve of the whole body (turning), radians over its length
  float lift = 0;   // out of the water: 0 .. 1 (brighter, no water tint)
};

class TopFish {
 public:
  TopFish(const Look& look, const Pose& pose) : look_(look), pose_(pose) {
    const float body = pose.length * (1 - look.tail);
    for (int i = 0; i <= kSpine; ++i) {
      const float s = float(i) / kSpine;
      spine_[i] = SpinePoint(s * body, s);
    }
    tailEnd_ = SpinePoint(pose.length, 1.f + look.tail / (1 - look.tail));
  }

  void Draw(Canvas& canvas) const {
    Fins(canvas);
    Tail(canvas);
    Body(canvas);
    Markings(canvas);
  }

 private:
  static constexpr int kSpine = 24;

  // The spine from the snout backward: along the heading, swung sideways by the tail beat
  // (growing toward the tail) and curved by the bend.
  PointF SpinePoint(float along, float s) const {
    const float swing = pose_.beat * pose_.length * s * s * std::sin(pose_.phase - 2.6f * s);
    const float curve = pose_.bend * s * s * 0.5f;
    const float a = pose_.angle + curve;
    const float x = -along + pose_.length * 0.5f;  // the snout ahead of the middle
    const float c = std::cos(a), sn = std::sin(a);
    return {pose_.cx + x * c - swing * sn, pose_.cy + x * sn + swing * c};
  }
  PointF Across(int i, float v) const {
    const PointF a = spine_[std::max(i - 1, 0)], b = spine_[std::min(i + 1, kSpine)];
    const float dx = b.x - a.x, dy = b.y - a.y, d = std::hypot(dx, dy);
    const float nx = d > 0 ? -dy / d : 0, ny = d > 0 ? dx / d : 1;
    const float w = HalfWidth(float(i) / kSpine) * v;
    return {spine_[i].x + nx * w, spine_[i].y + ny * w};
  }
  float HalfWidth(float s) const {
    const float widest = look_.width * pose_.length * 0.5f;
    if (s < look_.head) {
      const float t = s / look_.head;
      return widest * std::sqrt(std::fmax(0.f, 1 - (1 - t) * (1 - t))) * (0.35f + 0.65f * t);
    }
    const float t = (s - look_.head) / (1 - look_.head);
    return widest * (1 - (1 - look_.wrist) * t * t * (3 - 2 * t));
  }
  Rgb Seen(Rgb c, float deep) const {
    const float tint = (0.22f + 0.2f * deep) * (1 - pose_.lift);
    return Mix(c, kWaterTint, tint) * (1 + 0.25f * pose_.lift);
  }

  void Body(Canvas& canvas) const {
    // Bands from the flanks in to the spine, lighter at the edges.
    constexpr int kBands = 5;
    for (int band = 0; band < kBands; ++band) {
      const float v = 1 - float(band) / kBands;
      std::vector<PointF> outline;
      for (int i = 0; i <= kSpine; ++i) outline.push_back(Across(i, v));
      for (int i = kSpine; i >= 0; --i) outline.push_back(Across(i, -v));
      const Rgb colour = Mix(look_.back, look_.edge, v * v * v * 0.9f);  // a broad dark back
      canvas.FillPolygon(outline, Seen(colour, 1 - v), 1, kFishSkin);
    }
    // The head a shade darker, the eyes two dark points.
    for (int side : {-1, 1}) {
      const PointF eye = Across(2, 0.7f * float(side));
      canvas.Disc(eye.x, eye.y, std::fmax(1.f, pose_.length * 0.022f), 0.5f, Seen({12, 12, 10}, 0), 1, kFishSkin);
    }
  }

  void Tail(Canvas& canvas) const {
    const PointF root = spine_[kSpine];
    const PointF before = spine_[kSpine - 2];
    const float dx = root.x - before.x, dy = root.y - before.y, d = std::hypot(dx, dy);
    const float ux = d > 0 ? dx / d : -1, uy = d > 0 ? dy / d : 0;
    const float span = look_.width * pose_.length * 0.55f, length = look_.tail * pose_.length;
    const float forkDepth = length * 0.6f * look_.fork;
    const PointF tip = tailEnd_;
    auto at = [&](float along, float across) {
      return PointF{root.x + ux * along - uy * across, root.y + uy * along + ux * across};
    };
    // The end of the fin follows the swung spine (tip), the lobes spread around it.
    const float ex = tip.x - root.x, ey = tip.y - root.y;
    const float end = std::fmax(length * 0.7f, ex * ux + ey * uy);
    std::vector<PointF> fin = {at(0, -span * 0.22f), at(end, -span), at(end - forkDepth, 0), at(end, span),
                               at(0, span * 0.22f)};
    canvas.FillPolygon(fin, Seen(look_.fin, 0.6f), 0.9f, kFishSkin);
  }

  void Fins(Canvas& canvas) const {
    // Pectoral fins fan out behind the head, the pelvic fins smaller further back: rounded
    // lobes swept back from the flank, half seen through the water.
    const float flutter = 0.2f * std::sin(pose_.phase * 1.5f);
    for (int side : {-1, 1}) {
      for (const auto& [s, size] : {std::pair{0.22f, 1.f}, std::pair{0.55f, 0.6f}}) {
        const int i = int(s * kSpine);
        std::vector<PointF> fin;
        constexpr int kEdge = 6;
        fin.push_back(Across(i, 0.8f * float(side)));
        for (int k = 0; k <= kEdge; ++k) {
          const float t = float(k) / kEdge;
          const float reach = 1 + size * (0.55f + flutter) * std::sin(kPi * t);
          fin.push_back(Across(std::min(i + int(t * 4 * size + 0.5f), kSpine), reach * float(side)));
        }
        canvas.FillPolygon(fin, Mix(Seen(look_.fin, 0.8f), kWaterTint, 0.35f), 0.8f, kFishSkin);
      }
    }
  }

  void Markings(Canvas& canvas) const {
    // Spots scattered over the back, the same for every frame of the fish.
    for (int n = 0; n < look_.spots; ++n) {
      const float s = 0.15f + 0.8f * Hash01(n, 1, 77);
      const float v = (Hash01(n, 2, 77) * 2 - 1) * 0.75f;
      const PointF p = Across(int(s * kSpine), v);
      canvas.Disc(p.x, p.y, look_.spotSize * pose_.length / kFishArtLength, 0.5f, Seen(look_.spot, 0.5f), 0.9f, kFishSkin);
    }
    if (look_.sail) {
      // The dorsal sail lies along the back as a dark band with a purple cast.
      std::vector<PointF> sail;
      for (int i = 6; i <= 15; ++i) sail.push_back(Across(i, 0.28f));
      for (int i = 15; i >= 6; --i) sail.push_back(Across(i, -0.28f));
      canvas.FillPolygon(sail, Seen({60, 40, 62}, 0.3f), 0.9f, kFishSkin);
    } else {
      // The dorsal fin folded along the spine.
      std::vector<PointF> fin;
      for (int i = 9; i <= 13; ++i) fin.push_back(Across(i, 0.12f));
      for (int i = 13; i >= 9; --i) fin.push_back(Across(i, -0.12f));
      canvas.FillPolygon(fin, Seen(look_.back * 0.7f, 0.6f), 0.8f, kFishSkin);
    }
  }

  Look look_;
  Pose pose_;
  PointF spine_[kSpine + 1];
  PointF tailEnd_;
};

// Rings of foam and a burst of spray.
void Foam(Canvas& canvas, float cx, float cy, float radius, float strength, int drops, float spread, uint32_t seed) {
  if (strength <= 0) return;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) {
      const float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
      const float ring = Clamp01(1 - std::fabs(d - radius) / 1.4f) * strength * (0.6f + 0.4f * Hash01(x, y, seed));
      if (ring >= 0.3f) canvas.Blend(x, y, Mix(Rgb{150, 196, 204}, Rgb{248, 252, 255}, ring), 1, kFoam);
    }
  for (int n = 0; n < drops; ++n) {
    const float a = 2 * kPi * Hash01(n, 3, seed), r = spread * (0.4f + 0.6f * Hash01(n, 4, seed));
    canvas.Disc(cx + r * std::cos(a), cy + r * std::sin(a), 1.2f, 0.6f, Rgb{240, 248, 252}, strength, kFoam);
  }
}

Canvas NewCanvas(int size) {
  Canvas canvas(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) canvas.Color(x, y) = kWaterTint;  // soft edges blend into the water
  return canvas;
}

float DirectionAngle(int direction) { return 2 * kPi * float(direction) / kFishMovementSequences; }

// The pictures of one direction (0 .. 3 of the first quarter turn) for an action, frame by frame.
std::vector<Canvas> MovementFrames(const Look& look, int action, int direction) {
  struct Beat {
    int frames;
    float amplitude;
  };
  const Beat beat = action == kActionHover ? Beat{4, 0.03f} : action == kActionSwim ? Beat{8, 0.07f} : Beat{6, 0.10f};
  std::vector<Canvas> frames;
  for (int f = 0; f < beat.frames; ++f) {
    Canvas canvas = NewCanvas(kMoveFrame);
    const Pose pose{kMoveFrame / 2.f, kMoveFrame / 2.f, DirectionAngle(direction), float(kFishArtLength), beat.amplitude,
                    2 * kPi * float(f) / float(beat.frames), 0};
    TopFish(look, pose).Draw(canvas);
    frames.push_back(std::move(canvas));
  }
  return frames;
}

std::vector<Canvas> TurnFrames(const Look& look, int direction, int kind) {
  const int by = kind % 3 + 1;
  const float sign = kind < 3 ? 1.f : -1.f;
  std::vector<Canvas> frames;
  for (int f = 0; f < kTurnFrames; ++f) {
    const float t = float(f + 1) / kTurnFrames;
    Canvas canvas = NewCanvas(kMoveFrame);
    // The head leads the turn; the body curves behind it, most in the middle of the turn.
    const float angle = DirectionAngle(direction) + sign * float(by) * 2 * kPi / 16 * t;
    const Pose pose{kMoveFrame / 2.f, kMoveFrame / 2.f, angle, float(kFishArtLength), 0.05f, kPi * t,
                    -sign * (0.5f + 0.35f * float(by)) * std::sin(kPi * t)};
    TopFish(look, pose).Draw(canvas);
    frames.push_back(std::move(canvas));
  }
  return frames;
}

// Jump 0 leaps straight out along the heading, jump 1 curls in the air, jump 2 thrashes on the
// surface; each starts and ends in a splash.
std::vector<Canvas> JumpFrames(const Look& look, int jump, int direction) {
  std::vector<Canvas> frames;
  const float angle = DirectionAngle(direction);
  for (int f = 0; f < kJumpFramesEach; ++f) {
    const float t = float(f) / (kJumpFramesEach - 1);
    const float air = std::sin(kPi * t);
    Canvas canvas = NewCanvas(kJumpFrame);
    const float c = kJumpFrame / 2.f;
    Foam(canvas, c, c, 6 + 20 * t, 1 - t * 1.2f, 0, 0, 11u + uint32_t(f));           // the ring where it left
    if (f >= kJumpFramesEach - 3) Foam(canvas, c, c, 5 + 5.f * float(f - 6), 0.9f, 10, 12, 31u + uint32_t(f));
    Pose pose{c, c, angle, float(kFishArtLength) * (1 + 0.35f * air), 0.04f, kPi * t * 3, 0, air};
    if (jump == 0) {
      pose.cx += std::cos(angle) * 10 * (t - 0.5f);
      pose.cy += std::sin(angle) * 10 * (t - 0.5f);
    } else if (jump == 1) {
      pose.bend = 1.6f * air;
      pose.angle += 0.9f * air;
    } else {
      pose.length = float(kFishArtLength) * 1.1f;
      pose.lift = 0.6f;
      pose.bend = 1.3f * std::sin(kPi * t * 4);
      Foam(canvas, c, c, 18, 0.7f, 14, 22, 51u + uint32_t(f));
    }
    TopFish(look, pose).Draw(canvas);
    frames.push_back(std::move(canvas));
  }
  return frames;
}

std::vector<Canvas> SplashFrames() {
  std::vector<Canvas> frames;
  for (int f = 0; f < kSplashFrames; ++f) {
    Canvas canvas(kSplashFrame, kSplashFrame);
    const float t = float(f) / (kSplashFrames - 1), c = kSplashFrame / 2.f;
    // A burst of white water where the fish broke the surface, then its rings spreading.
    if (f < 3) canvas.Disc(c, c, 4 + 3.f * float(f), 2, Rgb{236, 246, 250}, 0.95f - 0.3f * float(f), kFoam);
    Foam(canvas, c, c, 3 + 18 * t, 1 - 0.6f * t, f < 4 ? 16 : 6, 6 + 14 * t, 90u + uint32_t(f));
    if (f > 1) Foam(canvas, c, c, 2 + 9 * (t - 0.2f), 0.8f - 0.7f * t, 0, 0, 70u + uint32_t(f));
    frames.push_back(std::move(canvas));
  }
  return frames;
}

// The blitter's turn for directions 4 .. 15 over the pictures of 0 .. 3.
int QuarterTurns(int direction) {
  switch (direction / 4) {
    case 1: return kTBRotate90;
    case 2: return kTBRotate180;
    case 3: return kTBRotate90 | kTBRotate180;
    default: return 0;
  }
}

class AnimBuilder {
 public:
  AnimBuilder(std::string table, int size, CanvasQuantizer& quantizer) : table_(std::move(table)), size_(size), quantizer_(quantizer) {
    design_.width = design_.height = size;
    design_.tables = {{1, table_}};
  }
  // The pictures once; the index of the first.
  int AddPictures(const std::vector<Canvas>& canvases) {
    const int first = int(pictures_.size());
    for (const Canvas& canvas : canvases) pictures_.push_back(quantizer_.Picture(canvas, {0, 0, size_, size_}));
    return first;
  }
  void AddSequence(int firstPicture, int frames, int mode) {
    design_.sequences.push_back({int(design_.frames.size()), int(design_.sequences.size()) + 1});
    for (int f = 0; f < frames; ++f)
      design_.frames.push_back(AnimFrame({0, 0, size_, size_}).Bitmap(1, firstPicture + f, 0, 0, mode));
  }
  void Write(DataSet& data, const std::string& name) {
    const TBPalette palette = FishingPalette();
    std::string tbb, anm, error;
    if (!WriteTbb(pictures_, &palette, tbb) || !WriteAnm(design_, anm, error)) {
      data.Fail(name + ": " + (error.empty() ? std::string("the pictures cannot be written") : error));
      return;
    }
    data.AddResource(table_, std::move(tbb));
    data.AddResource(name, std::move(anm));
  }

 private:
  std::string table_;
  int size_;
  CanvasQuantizer& quantizer_;
  AnimDesign design_;
  std::vector<BitmapPicture> pictures_;
};

std::string TableName(const std::string& anim) { return anim.substr(0, anim.size() - 4) + ".tbb"; }

void AddGroup(DataSet& data, int group, CanvasQuantizer& quantizer) {
  const Look& look = kLooks[group];
  for (int action : {kActionHover, kActionSwim, kActionFast}) {
    const std::string name = FishAnimationName(group, action);
    AnimBuilder anim(TableName(name), kMoveFrame, quantizer);
    int first[4] = {}, frames = 0;
    for (int d = 0; d < 4; ++d) {
      const std::vector<Canvas> canvases = MovementFrames(look, action, d);
      frames = int(canvases.size());
      first[d] = anim.AddPictures(canvases);
    }
    for (int d = 0; d < kFishMovementSequences; ++d) anim.AddSequence(first[d % 4], frames, QuarterTurns(d));
    anim.Write(data, name);
  }
  {
    const std::string name = FishAnimationName(group, kActionTurn);
    AnimBuilder anim(TableName(name), kMoveFrame, quantizer);
    int first[4][kFishTurnKinds] = {};
    for (int d = 0; d < 4; ++d)
      for (int kind = 0; kind < kFishTurnKinds; ++kind) first[d][kind] = anim.AddPictures(TurnFrames(look, d, kind));
    for (int d = 0; d < kFishMovementSequences; ++d)
      for (int kind = 0; kind < kFishTurnKinds; ++kind) anim.AddSequence(first[d % 4][kind], kTurnFrames, QuarterTurns(d));
    anim.Write(data, name);
  }
  if (group == kFishGroups - 1) return;  // no jumps for the last group
  for (int jump = 0; jump < kFishJumps; ++jump) {
    const std::string name = FishAnimationName(group, kActionJump1 + jump);
    AnimBuilder anim(TableName(name), kJumpFrame, quantizer);
    int first[4] = {};
    for (int d = 0; d < 4; ++d) first[d] = anim.AddPictures(JumpFrames(look, jump, d));
    for (int d = 0; d < kFishMovementSequences; ++d) anim.AddSequence(first[d % 4], kJumpFramesEach, QuarterTurns(d));
    anim.Write(data, name);
  }
}

}  // namespace

void AddFishAnimations(DataSet& data) {
  using namespace palette_plan;
  const TBPalette palette = FishingPalette();
  const std::vector<int> skin = Indices({{kFish.first, kFish.count}, {kDeepWater.first, kDeepWater.count},
                                         {kWater.first, kWater.count}});
  CanvasQuantizer quantizer(palette, {{}, skin, Indices({{kGlint.first, kGlint.count}})}, 3);
  for (int group = 0; group < kFishGroups; ++group) AddGroup(data, group, quantizer);
  AnimBuilder splash("strike.tbb", kSplashFrame, quantizer);
  splash.AddSequence(splash.AddPictures(SplashFrames()), kSplashFrames, 0);
  splash.Write(data, "strike.anm");
}
