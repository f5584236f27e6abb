/*
 * Draws boulders breaking the current as square pictures and packs them into animations and bitmap
 * tables. AddRiverObjects walks the list of forms, has BoulderFrame paint the four frames of each,
 * quantizes them to the fishing palette and appends them to one common table, while the animations
 * store only indices into it. That table is therefore written after the last animation. A second
 * table takes just the first frame of each navigation form.
 */
#include "tools/data/river_objects.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "tools/data/anim_writer.h"
#include "tools/data/art_canvas.h"
#include "tools/data/palette_plan.h"

namespace rivers {
namespace {

// Each value is the position of its colour list in ObjectQuantizer, so the two orders have to
// change together.
enum Material : uint8_t { kNothing, kWaterMaterial, kFoamMaterial, kRockMaterial };

constexpr int kFrames = 4;
constexpr float kPi = 3.14159265f;

// How hard the water works round a boulder.
enum class Wash { kCalm, kRunning, kRough };

struct ObjectForm {
  int number;
  Wash wash;
  float radius;  // of the boulder
};

// Every form the game may load: the numbers placed on the screens and their calm and rough
// replacements.
constexpr ObjectForm kForms[] = {
    {502, Wash::kRunning, 8}, {300, Wash::kCalm, 8}, {503, Wash::kRough, 8},
    {506, Wash::kRunning, 6}, {321, Wash::kCalm, 6}, {501, Wash::kRough, 6},
    {552, Wash::kRunning, 10}, {350, Wash::kCalm, 10}, {553, Wash::kRough, 10},
    {556, Wash::kRunning, 5}, {371, Wash::kCalm, 5}, {551, Wash::kRough, 5},
};

// One frame: the rock, the cushion of water piled against it (downstream is up in an unturned
// screen) and the wake or foam behind it, moving with the frame.
Canvas BoulderFrame(Wash wash, float radius, int frame) {
  constexpr int s = kObjectFrameSize;
  Canvas c(s, s);
  // The four frames get phases 0, 0.25, 0.5 and 0.75; phase 1 is left out because it would repeat
  // the start of the loop.
  const float cx = s / 2.f, cy = s / 2.f + 3, phase = float(frame) / kFrames;
  // The seed comes from the radius alone, so the calm, running and rough forms of one boulder,
  // such as 300, 502 and 503 with radius 8 and seed 80, have the same outline and grain, and the
  // rock stays the same when its form changes.
  const uint32_t seed = uint32_t(radius * 10);
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
      const float d = std::hypot(dx, dy), angle = std::atan2(dy, dx);
      // The outline is noise sampled by angle, without the frame, so the rock stands still while
      // the water round it moves.
      const float edge = radius * (0.85f + 0.25f * PeriodicFractal(angle * 1.3f + 8, 2, 9, 9, 2, seed));
      if (d < edge) {
        // Brightness falls as dx + dy grows, which puts the light at the upper left.
        const float lit = Clamp01(0.62f - (dx + dy) / (2 * radius) + 0.1f * (1 - d / edge));
        const float grain = PeriodicFractal(float(x) / 2, float(y) / 2, 20, 20, 2, seed + 1);
        c.Color(x, y) = Mix(Rgb{52, 52, 50}, Rgb{200, 194, 182}, Clamp01(lit + 0.15f * (grain - 0.5f)));
        c.Material(x, y) = kRockMaterial;
        continue;
      }
      const float ring = d - edge;
      float foam = 0, water = 0;
      switch (wash) {
        case Wash::kCalm: {
          // Slow rings spreading from the rock.
          const float wave = std::sin((ring - phase * 6) * 1.1f);
          // The rings move out 1.5 pixels a frame, 6 in a round, close to their spacing of 2 pi /
          // 1.1 = 5.7, so the loop closes almost without a jump. Their strength falls to nothing 9
          // pixels from the rock.
          if (ring < 9 && wave > 0.8f) water = (1 - ring / 9) * 0.7f;
          break;
        }
        case Wash::kRunning: {
          // A cushion below the rock and a V of wake above it.
          if (dy > 0 && ring < 3) foam = 0.6f;
          // Each arm of the V moves out 0.45 pixels for every pixel above the rock's top: with
          // radius 8 and dy = -18 it is centred on |dx| = 4.5 and about 3 pixels wide.
          const float v = std::fabs(dx) - (-dy - radius) * 0.45f;
          if (dy < -radius * 0.5f && std::fabs(v) < 1.6f) {
            // The crests run towards smaller dy, which is downstream, and one whole turn of the
            // phase brings them back to where the loop began.
            const float pulse = 0.5f + 0.5f * std::sin(dy * 0.6f + phase * 2 * kPi);
            water = 0.5f + 0.4f * pulse;
          }
          if (ring < 2.2f) water = std::fmax(water, 0.6f);
          break;
        }
        case Wash::kRough: {
          // White water all round, torn downstream.
          const float tear = PeriodicFractal(float(x) / 3, float(y) / 3 + phase * 13.3f, 14, 14, 3, seed + 2);
          // Foam trails further downstream (dy < 0) than it reaches upstream: 1.4 against 0.6
          // radii, before the noise scales it.
          const float reach = dy < 0 ? radius * 1.4f : radius * 0.6f;
          if (ring < reach * (0.6f + tear)) foam = tear;
          break;
        }
      }
      // Foam is tested first and covers water on the same pixel; at 0.35 or less it draws nothing.
      if (foam > 0.35f) {
        c.Color(x, y) = Mix(Rgb{176, 206, 212}, Rgb{252, 252, 255}, Clamp01(foam));
        c.Material(x, y) = kFoamMaterial;
      } else if (water > 0) {
        c.Color(x, y) = Mix(Rgb{40, 90, 104}, Rgb{120, 170, 176}, water);
        c.Material(x, y) = kWaterMaterial;
      }
    }
  return c;
}

CanvasQuantizer ObjectQuantizer(const TBPalette& palette) {
  using namespace palette_plan;
  return CanvasQuantizer(palette,
                         {{},
                          Indices({{kDeepWater.first, kDeepWater.count}, {kWater.first, kWater.count}}),
                          Indices({{kGlint.first, kGlint.count}}),
                          Indices({{kBank.first + 20, 14}})},
                         5);
}

// The navigation view's pictures by index, the forms they show.
constexpr ObjectForm kNavigationForms[23] = {
    {500, Wash::kRough, 8},   {501, Wash::kRough, 6},   {502, Wash::kRunning, 8}, {504, Wash::kRunning, 7},
    {505, Wash::kRunning, 9}, {502, Wash::kRunning, 8}, {507, Wash::kRough, 7},   {508, Wash::kRunning, 6},
    {510, Wash::kRough, 9},   {512, Wash::kRough, 7},   {550, Wash::kRough, 10},  {551, Wash::kRough, 5},
    {552, Wash::kRunning, 10}, {553, Wash::kRough, 10}, {555, Wash::kRunning, 8}, {556, Wash::kRunning, 5},
    {558, Wash::kRunning, 9}, {560, Wash::kRough, 8},   {562, Wash::kRough, 6},   {311, Wash::kCalm, 7},
    {309, Wash::kCalm, 9},    {509, Wash::kRough, 9},   {511, Wash::kRough, 7},
};

}  // namespace

std::string ObjectAnimationName(int object) {
  char name[16];
  // Numbers are padded to three digits, so 7 gives riv007.anm; snprintf cuts a longer name to the
  // 15 characters that fit.
  std::snprintf(name, sizeof name, "riv%03d.anm", object);
  return name;
}

bool AddRiverObjects(DataSet& data) {
  const TBPalette palette = FishingPalette();
  CanvasQuantizer quantizer = ObjectQuantizer(palette);
  constexpr int s = kObjectFrameSize;
  std::vector<BitmapPicture> table;
  for (const ObjectForm& form : kForms) {
    AnimDesign design;
    design.width = design.height = s;
    for (int f = 0; f < kFrames; ++f) {
      // The table's size is taken as the picture index before the picture is pushed on the next
      // line; swapped, each frame would point one picture too far. The first form gets pictures 0
      // to 3, the second 4 to 7.
      design.frames.push_back(AnimFrame({0, 0, s, s}).Bitmap(1, int(table.size()), 0, 0));
      table.push_back(quantizer.Picture(BoulderFrame(form.wash, form.radius, f), {0, 0, s, s}));
    }
    design.sequences = {{0, 1}};
    design.tables = {{1, kObjectTable}};
    std::string anm, error;
    if (!WriteAnm(design, anm, error)) {
      data.Fail(ObjectAnimationName(form.number) + ": " + error);
      return false;
    }
    data.AddResource(ObjectAnimationName(form.number), std::move(anm));
  }
  std::vector<BitmapPicture> navigation;
  // A picture's index is its form's place in kNavigationForms, so moving a row there changes which
  // picture an index shows.
  for (const ObjectForm& form : kNavigationForms)
    navigation.push_back(quantizer.Picture(BoulderFrame(form.wash, form.radius, 0), {0, 0, s, s}));
  std::string tableBytes, navigationBytes;
  if (!WriteTbb(table, &palette, tableBytes) || !WriteTbb(navigation, &palette, navigationBytes)) {
    data.Fail("the river objects' pictures cannot be written");
    return false;
  }
  data.AddResource(kObjectTable, std::move(tableBytes));
  data.AddResource(kNavigationPictures, std::move(navigationBytes));
  return true;
}

}  // namespace rivers
