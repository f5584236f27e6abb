/*
 * Paints sign buttons, parchment panels and lettering on canvases that keep a material beside each
 * colour, then turns a finished screen design into its four resources. AddScreen renders the sign
 * frames first, because one palette is fitted to the background and the signs together, and only
 * then reduces them all to palette indices. The material written while drawing decides which
 * palette ranges a pixel's colour is fitted to and picked from. Pictures, animation frames and
 * sequences are numbered in step, so the order of the appends matters. Resources are added only
 * after every one that can fail has been written.
 */
#include "tools/data/screens_art.h"

#include <algorithm>
#include <cmath>

#include "tools/data/anim_writer.h"
#include "tools/data/art_frames.h"
#include "tools/data/bitmap_writer.h"
#include "tools/data/interface_writer.h"
#include "tools/data/palette_plan.h"
#include "tools/data/palette_writer.h"
#include "toolbox/ui/tb_hotspot.h"

namespace screens {
namespace {

// The game's rollover button type (app/pn_interface.h).
constexpr uint32_t kRolloverType = 7;

// Signed distance from a point to a rectangle with rounded corners (negative inside).
float RoundedBoxDistance(float x, float y, float left, float top, float right, float bottom, float radius) {
  // The box is shrunk by the radius, measured against, and grown again by subtracting the radius.
  // For a box from 0 to 20 both ways with radius 5, hx and hy are 5. The point (20, 10) gives qx 5
  // and qy -5, so 5 + 0 - 5 = 0, on the edge; the centre gives 0 - 5 - 5 = -10.
  const float cx = (left + right) / 2, cy = (top + bottom) / 2;
  const float hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
  const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
  const float outside = std::hypot(std::fmax(qx, 0.f), std::fmax(qy, 0.f));
  return outside + std::fmin(std::fmax(qx, qy), 0.f) - radius;
}

// Plank wood, light 0 (dark) to 1; the grain runs along the board.
Rgb PlankWood(float x, float y, uint32_t seed) {
  // Dividing x by 60 but y by 9 stretches the noise along x, so the sine's lines waver slowly
  // instead of breaking up. The grain alone moves the light between 0.42 and 0.62 before the fine
  // noise is added.
  const float warp = PeriodicFractal(x / 60, y / 9, 64, 64, 3, seed);
  const float grain = 0.5f + 0.5f * std::sin(y * 0.85f + warp * 9);
  const float fine = PeriodicFractal(x / 6, y / 1.5f, 256, 256, 2, seed + 7);
  const float light = 0.42f + 0.2f * grain + 0.18f * fine;
  static const Rgb stops[] = {{40, 22, 10}, {92, 56, 28}, {150, 100, 54}, {206, 156, 96}};
  return Gradient(stops, light);
}

// How each frame looks: the glow (0 none, 1 full) and how far the sign is pressed in.
struct FrameLook {
  float glow;
  float press;  // pixels
};
// Indexed by frame number. The press never exceeds 2 pixels, which the margin in ButtonFrame has
// to leave room for.
constexpr FrameLook kLooks[kButtonFrames] = {{0, 0}, {0.6f, 0}, {0.9f, 0}, {1, 1}, {0.8f, 2}, {0.55f, 2}};

// The lettering's outline: the cover of the text widened by a disc of the radius.
float Widened(const TextMask& text, int x, int y, int radius) {
  // Starting from 0 leaves pixels with no lettering in reach uncovered. Callers also ask beyond
  // the mask's edges, so At has to answer for coordinates outside it.
  float best = 0;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      // The added radius rounds the disc out. Radius 2 has the limit 6, so (2, 1) with 5 counts
      // and the corner (2, 2) with 8 does not; radius 1 takes in its whole 3 x 3 square.
      if (dx * dx + dy * dy > radius * radius + radius) continue;
      best = std::fmax(best, text.At(x + dx, y + dy));
    }
  return best;
}

// Lays shadow, outline and letter over each pixel in that order, so each covers the one before.
// The position is that of the mask itself; outline and shadow reach beyond it.
void Letter(Canvas& c, const TextMask& text, int left, int top, Rgb top_color, Rgb bottom_color, Rgb outline,
            int outline_radius, float shadow) {
  // The extra 4 pixels are for the shadow, which is one pixel wider than the outline and lies 3
  // lower. With an outline of 2 its last row is text.height + 5, exactly the last row visited.
  for (int y = -outline_radius - 4; y < text.height + outline_radius + 4; ++y)
    for (int x = -outline_radius - 4; x < text.width + outline_radius + 4; ++x) {
      const int px = left + x, py = top + y;
      if (!c.Inside(px, py)) continue;
      // Reading the mask 2 to the left and 3 above moves the shadow right and down.
      if (shadow > 0) c.Blend(px, py, {8, 6, 10}, Widened(text, x - 2, y - 3, outline_radius + 1) * shadow, kLetters);
      if (outline_radius > 0) c.Blend(px, py, outline, Widened(text, x, y, outline_radius), kLetters);
      // Rows above and below the mask keep the end colours through the clamp, and the maximum
      // avoids dividing by zero for an empty mask.
      const float t = Clamp01(float(y) / float(std::max(text.height, 1)));
      c.Blend(px, py, Mix(top_color, bottom_color, t), text.At(x, y), kLetters);
    }
}

// Every pixel of the pictures goes through the palette of its screen, fitted to them.
std::vector<Rgb> Colors(const std::vector<const Canvas*>& canvases, std::initializer_list<uint8_t> materials) {
  // The colours of all canvases go into one list, so a fit weighs the background and the sign
  // frames together.
  std::vector<Rgb> colors;
  for (const Canvas* c : canvases) CollectColors(*c, materials, 1, colors);
  return colors;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

// The truncated left edge may lie up to a pixel off centre: a mask 201 wide centred at 320 starts
// at 219.
void DrawLettering(Canvas& canvas, const TextMask& text, float centre_x, float top) {
  Letter(canvas, text, int(centre_x - float(text.width) / 2), int(top), {255, 236, 160}, {206, 140, 40},
         {34, 20, 10}, 2, 0.6f);
}

// The rectangle is the parchment alone. The wooden frame takes 6 pixels outside it and a dark rim
// 2 more, hence the 8 in the loops, so neighbours need that much space.
void DrawPanel(Canvas& canvas, const TBRect& rect) {
  const float l = float(rect.x), t = float(rect.y), r = float(rect.Right()), b = float(rect.Bottom());
  for (int y = rect.y - 8; y < rect.Bottom() + 8; ++y)
    for (int x = rect.x - 8; x < rect.Right() + 8; ++x) {
      if (!canvas.Inside(x, y)) continue;
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      const float outer = RoundedBoxDistance(px, py, l - 6, t - 6, r + 6, b + 6, 5);
      const float inner = RoundedBoxDistance(px, py, l, t, r, b, 2);
      // A dark frame with a lit top edge, and the parchment sunk into it.
      const Rgb frame = Mix(PlankWood(px, py, 91) * 0.55f, Rgb{160, 110, 60}, Clamp01(-(py - t + 4) / 3) * 0.5f);
      // The layers go from the outside in, each over the last. A cover of 0.5 minus the distance
      // softens the edges: a pixel centre on the edge is half covered, one half a pixel inside
      // fully. The added 2 carries the rim past the frame.
      canvas.Blend(x, y, {10, 8, 6}, Clamp01(0.5f - outer + 2) * 0.5f, kWood);
      canvas.Blend(x, y, frame, Clamp01(0.5f - outer), kWood);
      const float blot = PeriodicFractal(px / 40, py / 40, 64, 64, 4, 93);
      Rgb paper = Mix(Rgb{214, 190, 140}, Rgb{242, 226, 184}, blot);
      // The paper is darkened by up to a quarter at its top edge, fading to nothing 6 pixels down.
      paper = paper * (1 - 0.25f * Clamp01(1 - (py - t) / 6));  // the shadow of the frame's top
      canvas.Blend(x, y, paper, Clamp01(0.5f - inner), kPaper);
    }
}

// Returns an opaque picture of the rectangle's size, with the background baked in, so a frame fits
// only at the place it was rendered for. Inside, coordinates are relative to the rectangle's
// corner.
Canvas ButtonFrame(const Canvas& picture, const TBRect& rect, const TextMask& label, int frame) {
  Canvas c(rect.w, rect.h);
  for (int y = 0; y < rect.h; ++y)
    for (int x = 0; x < rect.w; ++x) {
      const int px = rect.x + x, py = rect.y + y;
      if (picture.Inside(px, py)) {
        // The material is copied along with the colour, because AddScreen chooses the palette
        // entries of the background pixels in a frame by it.
        c.Color(x, y) = picture.Color(px, py);
        c.Material(x, y) = picture.Material(px, py);
      }
    }
  const FrameLook look = kLooks[std::clamp(frame, 0, kButtonFrames - 1)];
  // The sign fills the rectangle but a margin for its glow and shadow.
  const float margin = 5, l = margin, t = margin - 1 + look.press, r = float(rect.w) - margin,
              b = float(rect.h) - margin - 1 + look.press;
  // Seeding from the place gives signs at different places their own grain, yet the same one in
  // all frames of a sign. A seed that changed with the frame would make the wood flicker.
  const uint32_t seed = uint32_t(rect.x * 31 + rect.y);
  for (int y = 0; y < rect.h; ++y)
    for (int x = 0; x < rect.w; ++x) {
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      const float d = RoundedBoxDistance(px, py, l, t, r, b, 7);
      if (d > 0) {
        // The shadow falls less far the deeper the sign is pressed; the glow shines round it.
        const float sd = RoundedBoxDistance(px - 3 + look.press, py - 3 + look.press, l, t, r, b, 7);
        // The shadow is offset by 3 pixels at rest and by 1 at a press of 2, and fades out over 4
        // pixels.
        c.Blend(x, y, {6, 4, 2}, Clamp01(1 - sd / 4) * 0.45f, kWood);
        // The glow goes on after the shadow so that it lights it up. At full glow it covers 0.85
        // at the edge and about 0.31 at 2.6 pixels out; at rest its cover is 0.
        c.Blend(x, y, {255, 214, 120}, look.glow * 0.85f * std::exp(-d / 2.6f), kBrass);
        continue;
      }
      const float depth = -d;  // pixels in from the edge
      // Adding rect.x and taking off the press ties the grain to the board, so it sinks with the
      // sign instead of standing still while the edges move.
      Rgb wood = PlankWood(px + float(rect.x), py - look.press, seed);
      // The outer 1.5 pixels are a dark outline and the next 2 a bevel, light in the upper half
      // and dark in the lower, which makes the board look raised.
      if (depth < 1.5f) wood = Rgb{26, 14, 6};
      else if (depth < 3.5f) wood = Mix(wood, py < (t + b) / 2 ? Rgb{236, 190, 128} : Rgb{40, 22, 10}, 0.55f);
      // Frame 3, with glow 1 and press 1, is scaled by 1.10 and tinted warm; the last frame, with
      // 0.55 and 2, by about 0.88, so it reads as pushed into shade.
      wood = wood * (1 - 0.12f * look.press + 0.22f * look.glow) + Rgb{44, 30, 4} * look.glow;
      c.Blend(x, y, wood, Clamp01(0.5f - d), kWood);
    }
  // Brass nails at both ends.
  for (const float nx : {l + 11, r - 11}) {
    // Both t and b contain the press, so nails and lettering sink with the board: on a sign 46
    // high the middle moves from 22 to 24.
    const float ny = (t + b) / 2;
    c.Disc(nx, ny, 3.2f, 1, {60, 40, 12}, 1, kBrass);
    c.Disc(nx - 0.6f, ny - 0.6f, 2.2f, 1, Mix(Rgb{206, 160, 60}, Rgb{255, 236, 150}, look.glow), 1, kBrass);
  }
  const int left = int((float(rect.w) - float(label.width)) / 2);
  const int top = int((t + b) / 2 - float(label.height) / 2);
  // The label goes on last and is not fitted to the board, so one that is too wide runs over the
  // nails.
  Letter(c, label, left, top, Mix(Rgb{250, 236, 200}, Rgb{255, 252, 214}, look.glow),
         Mix(Rgb{226, 200, 150}, Rgb{255, 196, 40}, look.glow), {30, 16, 6}, 1, 0);
  return c;
}

// Stops at the first failure, with the interface file's name before the reason.
bool AddScreen(const ScreenDesign& design, const ScreenIdRegistry& ids, DataSet& data) {
  const std::string& file = design.interface_file;
  const auto fail = [&](const std::string& why) {
    data.Fail(file + ": " + why);
    return false;
  };
  // An id of 0 means the name was not found, which works because the registry's parser refuses 0
  // as an id.
  const uint32_t background_id = ids.Find(file, "background");
  if (!background_id) return fail("the id registry has no background for it");

  // The frames of every sign, rendered whole over the picture behind them.
  std::vector<Canvas> frames;
  // The frames lie flat, sign after sign: frame f of sign i is at i * kButtonFrames + f, which the
  // loop over the buttons below relies on.
  for (const ScreenButton& button : design.buttons) {
    TextMask label;
    if (!RenderTextMask("Garamond", 700, 22, button.label, 1, 3, label)) {
      return fail("no serif face for the lettering (is fonts-ebgaramond installed?)");
    }
    for (int f = 0; f < kButtonFrames; ++f) frames.push_back(ButtonFrame(design.picture, button.rect, label, f));
  }

  // These are pointers into frames, which must not grow or move while they are in use.
  std::vector<const Canvas*> all = {&design.picture};
  for (const Canvas& c : frames) all.push_back(&c);
  namespace plan = palette_plan;
  // Starts from the game's own palette. The interface range is given to no fit below, so the
  // game's interface colours survive, though signs may still be drawn with them.
  TBPalette palette = FishingPalette();
  const std::vector<int> sky = Indices({{plan::kSky.first, plan::kSky.count}, {plan::kGear.first, plan::kGear.count}});
  const std::vector<int> water = Indices({{plan::kDeepWater.first, 16}, {plan::kWater.first, plan::kWater.count}});
  const std::vector<int> land = Indices({{plan::kBank.first, plan::kBank.count}});
  const std::vector<int> plants = Indices({{plan::kFoliage.first, plan::kFoliage.count}});
  const std::vector<int> signs = Indices({{plan::kFish.first, plan::kFish.count}, {plan::kSkin.first, plan::kSkin.count}});
  const std::vector<int> ui = Indices({{plan::kInterface.first, plan::kInterface.count}});
  // All fits come before the quantizer is built, since it picks from the finished colours.
  FitPaletteColors(Colors(all, {kSky}), palette, sky);
  FitPaletteColors(Colors(all, {kRiver}), palette, water);
  FitPaletteColors(Colors(all, {kHills, kBank}), palette, land);
  FitPaletteColors(Colors(all, {kTrees, kReeds}), palette, plants);
  FitPaletteColors(Colors(all, {kWood, kBrass, kLetters, kPaper, kFish}), palette, signs);
  const std::vector<int> made = Join(signs, ui);
  // One list of permitted entries per material, in the order of the Material values after an empty
  // one, so a new material needs its list here. The joined lists let neighbouring kinds borrow
  // colours, such as hills from the sky.
  CanvasQuantizer quantizer(palette,
                            {{}, sky, Join(land, sky), Join(plants, land), water, Join(land, plants),
                             Join(plants, land), made, made, made, made, made},
                            10);

  // Picture 0 is the background; then kButtonFrames pictures per sign.
  std::vector<BitmapPicture> pictures = {quantizer.Picture(design.picture, {0, 0, kWidth, kHeight})};
  AnimDesign anim;
  anim.width = kWidth;
  anim.height = kHeight;
  // Table 1 is the number that the Bitmap calls below refer to.
  anim.tables = {{1, design.base_name + ".TBB"}};
  anim.frames.push_back(AnimFrame({0, 0, kWidth, kHeight}).Bitmap(1, 0, 0, 0));
  // A sequence is given by its first frame and its number; the background button shows number 1.
  anim.sequences.push_back({0, 1});

  InterfaceLayout itf;
  itf.animation = design.base_name + ".ANM";
  InterfaceButton background;
  background.type = kTBButtonUser;
  background.id = background_id;
  background.flags = kTBHotspotPassive;
  background.rect = {0, 0, kWidth, kHeight};
  background.sequence = 1;
  itf.buttons.push_back(background);
  // A panel's marker gets no sequence, so it only reserves its place for the game.
  for (const ScreenPanel& panel : design.panels) {
    InterfaceButton marker;
    marker.type = kTBButtonUser;
    marker.id = ids.Find(file, panel.name);
    if (!marker.id) return fail("the id registry has no \"" + panel.name + "\"");
    marker.flags = kTBHotspotPassive;
    marker.rect = panel.rect;
    itf.buttons.push_back(marker);
  }
  for (size_t i = 0; i < design.buttons.size(); ++i) {
    const ScreenButton& button = design.buttons[i];
    InterfaceButton sign;
    sign.type = kRolloverType;
    sign.id = ids.Find(file, button.name);
    if (!sign.id) return fail("the id registry has no \"" + button.name + "\"");
    sign.flags = kTBHotspotNavigable | button.flags;
    sign.rect = button.rect;
    sign.order = button.order;
    // Sequence 1 is the background's, so sign 0 has 2.
    sign.sequence = int32_t(i) + 2;
    itf.buttons.push_back(sign);
    // Has to come before the sign's frames are appended, because the current size is the index of
    // the first of them: sign 0 starts at frame 1, sign 1 at frame 7.
    anim.sequences.push_back({int(anim.frames.size()), sign.sequence});
    for (int f = 0; f < kButtonFrames; ++f) {
      // The picture number is read before the picture is appended on the next line, so it names
      // that picture.
      anim.frames.push_back(AnimFrame({0, 0, button.rect.w, button.rect.h}).Bitmap(1, int(pictures.size()), 0, 0));
      pictures.push_back(quantizer.Picture(frames[i * kButtonFrames + size_t(f)], {0, 0, button.rect.w, button.rect.h},
                                           {button.rect.x, button.rect.y}));
    }
  }

  // Everything is written to memory first, so a failure here leaves none of the screen's files in
  // the data set.
  std::string tbb, anm, interface_bytes, error;
  if (!WriteTbb(pictures, &palette, tbb)) return fail("the pictures cannot be written");
  if (!WriteAnm(anim, anm, error) || !WriteItf(itf, interface_bytes, error)) return fail(error);
  data.AddResource(design.base_name + ".TBB", std::move(tbb));
  data.AddResource(design.base_name + ".ANM", std::move(anm));
  data.AddResource(file, std::move(interface_bytes));
  data.AddResource(design.palette_file, WriteRiffPalette(palette));
  return true;
}

}  // namespace screens
