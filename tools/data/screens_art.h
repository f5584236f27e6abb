// The menu screens as the data builder draws them: a picture behind everything, wooden sign
// buttons that glow under the pointer and sink when pressed, and the lettering of titles. A
// screen becomes an interface (ITF), the animation of its pictures (ANM), their bitmap table
// (TBB) and a palette fitted to them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/data/art_canvas.h"
#include "tools/data/art_text.h"
#include "tools/data/art_title_scene.h"
#include "tools/data/data_set.h"
#include "tools/data/screens_registry.h"

namespace screens {

// What a pixel shows; the first kinds are the title scene's, so its river can stand behind a
// screen.
enum Material : uint8_t {
  kSky = title_scene::kSky,
  kHills = title_scene::kHills,
  kTrees = title_scene::kTrees,
  kRiver = title_scene::kRiver,
  kBank = title_scene::kBank,
  kReeds = title_scene::kReeds,
  kFish = title_scene::kFish,
  kLetters = title_scene::kLetters,
  kWood,
  kBrass,
  kPaper,
  kMaterialCount,
};

constexpr int kWidth = 640, kHeight = 480;
// Frames of a sign button: at rest, two of the glow under the pointer, three of the press.
constexpr int kButtonFrames = 6;

struct ScreenButton {
  std::string name;   // in the id registry
  std::string label;  // lettered on the sign
  TBRect rect;
  uint32_t flags = 0;  // beside navigable: default or cancel
  uint32_t order = 0;  // Tab order
};

// An area of the picture that the game fills itself (a list), marked by a button that never
// reacts and draws nothing.
struct ScreenPanel {
  std::string name;
  TBRect rect;
};

struct ScreenDesign {
  std::string base_name;       // the animation and bitmap table are <base>.ANM and <base>.TBB
  std::string interface_file;  // as the game opens it
  std::string palette_file;
  Canvas picture{kWidth, kHeight};
  std::vector<ScreenButton> buttons;
  std::vector<ScreenPanel> panels;
};

// Lettering in gold with a dark outline and a shadow, its top centred at (centre_x, top).
void DrawLettering(Canvas& canvas, const TextMask& text, float centre_x, float top);
// A sunken panel of parchment framed in dark wood.
void DrawPanel(Canvas& canvas, const TBRect& rect);
// One frame of a sign button over its part of the picture.
Canvas ButtonFrame(const Canvas& picture, const TBRect& rect, const TextMask& label, int frame);

// Adds the screen's four files; false (with the reason in data) when one cannot be made.
bool AddScreen(const ScreenDesign& design, const ScreenIdRegistry& ids, DataSet& data);

}  // namespace screens
