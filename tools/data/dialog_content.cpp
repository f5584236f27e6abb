// Content step "dialog": the message dialog's pictures, drawn here in the interface colours of
// the game palette: a moulded dark-wood frame with a brass inlay and brass studs at the corners
// around a pale wood panel, and brass-rimmed buttons for the three button states.
#include "tools/data/dialog_content.h"

#include <algorithm>
#include <cmath>

#include "tools/data/palette_plan.h"
#include "tools/data/palette_writer.h"

namespace {

using namespace palette_plan;

constexpr int kWood = kInterfaceWood;  // 8 browns, dark to light
constexpr int kGold = kInterfaceGold;  // 6 golds, dark to light
constexpr int kBlack = kInterfaceGreys + 1;
constexpr int kTransparent = 0;  // not drawn by the dialog

// Which side of a frame a piece lies on: lit sides (top, left) and shaded ones.
enum class Side { kTop, kLeft, kRight, kBottom };
bool Lit(Side side) { return side == Side::kTop || side == Side::kLeft; }

// The dialog frame across its thickness, d pixels in from the outer edge; along is the position
// along the side, for the grain.
int FrameColor(Side side, int d, int along) {
  const bool lit = Lit(side);
  if (d == 0) return kBlack;
  if (d == 1) return lit ? kWood + 7 : kWood + 1;
  if (d == 2) return lit ? kWood + 6 : kWood + 2;
  if (d <= 12) {
    // The moulding's face: grain lines running along the side, a little lighter toward the
    // middle of the face, waving slowly (period 16, which the edge pieces' length is a multiple of).
    const int wave = (along / 8) % 2;
    const int base = lit ? kWood + 4 : kWood + 3;
    const int ring = ((d + wave) % 4 == 0) ? -1 : ((d == 7 || d == 8) ? 1 : 0);
    return base + ring;
  }
  if (d == 13) return kWood;
  if (d == 14) return lit ? kGold + 4 : kGold + 2;
  if (d == 15) return kGold + 3;
  if (d == 16) return lit ? kGold + 1 : kGold + 3;
  if (d == 17) return kWood;
  if (d == 18) return kWood + 1;
  return kWood + 5;  // the panel's shadow line
}

// A brass stud on the moulding's face in a corner piece, lit from the top left.
void StudColor(int x, int y, int size, int& color) {
  const int dx = x - (size / 2 - 3), dy = y - (size / 2 - 3);
  const int r2 = dx * dx + dy * dy;
  if (r2 > 12) return;
  if (r2 > 8) color = kGold;
  else if (dx + dy < -1) color = kGold + 5;
  else if (dx + dy < 2) color = kGold + 3;
  else color = kGold + 1;
}

// The button frame across its thickness for a state (0 normal, 1 under the pointer, 2 pressed).
int ButtonColor(Side side, int d, int state) {
  // Dark wood, a little lighter under the pointer, darker when pressed.
  static const int kFill[3] = {kWood + 2, kWood + 3, kWood + 1};
  const bool lit = Lit(side) != (state == 2);  // pressed buttons are lit from below
  if (d == 0) return kBlack;
  if (d == 1) return state == 1 ? (lit ? kGold + 5 : kGold + 3) : (lit ? kGold + 4 : kGold + 1);
  if (d == 2) return state == 1 ? kGold + 4 : (lit ? kGold + 3 : kGold + 2);
  if (d == 3) return kWood;
  return kFill[state];
}

// The eight pieces of a frame of thickness size, with colorAt(side, d, along) and studs or
// rounded corners.
template <typename ColorAt>
void AddFrame(std::vector<BitmapPicture>& out, int size, int edgeLength, bool studs, bool rounded, ColorAt colorAt) {
  auto corner = [&](Side vertical, Side horizontal) {
    // vertical: the side whose distance is counted in x (left or right); horizontal: in y.
    constexpr int kRadius = 4;
    BitmapPicture p(size, size, 1);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const int dx = vertical == Side::kLeft ? x : size - 1 - x;
        const int dy = horizontal == Side::kTop ? y : size - 1 - y;
        const Side nearest = dx < dy ? vertical : horizontal;
        int d = std::min(dx, dy);
        if (rounded && dx < kRadius && dy < kRadius) {
          const double cx = kRadius - dx - 0.5, cy = kRadius - dy - 0.5;
          const double distance = std::sqrt(cx * cx + cy * cy);
          if (distance > kRadius) {
            p.Row(y)[x] = kTransparent;
            continue;
          }
          d = int(kRadius - distance);
        }
        int color = colorAt(nearest, d, dx < dy ? dy : dx);
        if (studs) StudColor(dx, dy, size, color);
        p.Row(y)[x] = uint8_t(color);
      }
    }
    out.push_back(std::move(p));
  };
  auto edge = [&](Side side) {
    const bool across = side == Side::kTop || side == Side::kBottom;
    BitmapPicture p(across ? edgeLength : size, across ? size : edgeLength, 1);
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        int d = across ? y : x;
        if (side == Side::kBottom || side == Side::kRight) d = size - 1 - d;
        p.Row(y)[x] = uint8_t(colorAt(side, d, across ? x : y));
      }
    }
    out.push_back(std::move(p));
  };
  corner(Side::kLeft, Side::kTop);
  edge(Side::kTop);
  corner(Side::kRight, Side::kTop);
  edge(Side::kLeft);
  edge(Side::kRight);
  corner(Side::kLeft, Side::kBottom);
  edge(Side::kBottom);
  corner(Side::kRight, Side::kBottom);
}

// A small deterministic hash noise in 0..255.
int Noise(int x, int y) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return int((h ^ (h >> 16)) & 255);
}

// The pale wood panel behind the text: boards of slow horizontal grain, joints every 120 rows.
BitmapPicture Background() {
  BitmapPicture p(kDialogBackgroundWidth, kDialogBackgroundHeight, 1);
  for (int y = 0; y < p.height; ++y) {
    const int board = y / 120;
    const int inBoard = y % 120;
    for (int x = 0; x < p.width; ++x) {
      int color = kWood + 7;
      if (inBoard == 0) {
        color = kWood + 4;
      } else if (inBoard == 1) {
        color = kWood + 5;
      } else {
        // Grain: wavy lines whose phase drifts along the board.
        const int wave = (x / 40 + board * 3) % 7;
        const int line = (inBoard + wave + (x / 97) % 3) % 9;
        if (line == 0) color = kWood + 6;
        else if (line == 4 && Noise(x / 6, y) < 96) color = kWood + 6;
        else if (Noise(x / 23 + board * 50, inBoard / 3) < 6) color = kWood + 5;
      }
      p.Row(y)[x] = uint8_t(color);
    }
  }
  return p;
}

}  // namespace

std::vector<BitmapPicture> DialogPictures() {
  std::vector<BitmapPicture> pictures;
  AddFrame(pictures, kDialogFrameSize, 32, true, false, FrameColor);
  for (int state = 0; state < 3; ++state) {
    AddFrame(pictures, kDialogButtonFrameSize, kDialogButtonFrameSize, false, true,
             [state](Side side, int d, int) { return ButtonColor(side, d, state); });
  }
  pictures.push_back(Background());
  return pictures;
}

void AddDialogContent(DataSet& data) {
  const TBPalette palette = FishingPalette();
  std::string table;
  if (!WriteTbb(DialogPictures(), &palette, table)) {
    data.Fail("DIALOG.BMP: the pictures cannot be written");
    return;
  }
  data.AddResource("DIALOG.BMP", std::move(table));
  data.AddResource("DIALOG.PAL", WriteRiffPalette(palette));
}
