// The tackle window's art and interfaces: a wooden tackle box, sunken trays for its tabs, "tackle.itf" with its tabs and the three panels' interfaces. The window
// letters the buttons itself from the catalogue, so the buttons here are places.
#include <string>

#include "fishing/tackle_window_layout.h"
#include "tools/data/anim_writer.h"
#include "tools/data/bitmap_writer.h"
#include "tools/data/interface_writer.h"
#include "tools/data/palette_plan.h"
#include "tools/data/palette_writer.h"
#include "tools/data/tackle_content.h"
#include "toolbox/ui/tb_hotspot.h"

namespace tw = tackle_window;
namespace plan = palette_plan;

namespace {

constexpr char kArt[] = "TACKLE.TBB";
constexpr char kAnimation[] = "TACKLE.ANM";

void Fill(BitmapPicture& p, const TBRect& r, uint8_t index) {
  for (int y = r.y; y < r.y + r.h && y < p.height; ++y) {
    for (int x = r.x; x < r.x + r.w && x < p.width; ++x) p.Row(y)[x] = index;
  }
}

// A tray sunk into the wood: dark upper and left rims, a light lower and right one.
void Tray(BitmapPicture& p, const TBRect& r) {
  Fill(p, {r.x - 2, r.y - 2, r.w + 4, r.h + 4}, uint8_t(plan::kInterfaceWood + 7));
  Fill(p, {r.x - 2, r.y - 2, r.w + 2, r.h + 2}, uint8_t(plan::kInterfaceWood));
  Fill(p, r, uint8_t(plan::kInterfaceWood + 6));
}

BitmapPicture BoxArt() {
  BitmapPicture p(tw::kWidth, tw::kHeight, 1);
  // Planks with a grain of darker streaks.
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const int plank = y / 50;
      const int grain = ((x * 7 + y * 13 + plank * 31) % 97) < 9 ? 1 : 0;
      p.Row(y)[x] = uint8_t(plan::kInterfaceWood + 6 + (plank % 2) - grain);
    }
  }
  for (int x = 0; x < p.width; ++x) {
    for (int y = 0; y < p.height; y += 50) p.Row(y)[x] = uint8_t(plan::kInterfaceWood + 3);
  }
  Fill(p, {0, 0, p.width, 40}, uint8_t(plan::kInterfaceWood + 1));
  Fill(p, {0, 38, p.width, 2}, uint8_t(plan::kInterfaceGold + 2));
  for (const tw::Button& b : tw::Buttons(tw::kFrame)) {
    if (b.id != tw::kFrameGroup + 1) Tray(p, b.rect);
  }
  return p;
}

bool AddInterface(tw::Panel panel, DataSet& data) {
  InterfaceLayout itf;
  itf.animation = kAnimation;
  for (const tw::Button& b : tw::Buttons(panel)) {
    InterfaceButton button;
    button.type = kTBButtonUser;
    button.id = b.id;
    button.rect = b.rect;
    button.order = b.order;
    button.flags = tw::HotspotFlags(b);
    itf.buttons.push_back(button);
  }
  std::string bytes, error;
  if (!WriteItf(itf, bytes, error)) {
    data.Fail(std::string(tw::InterfaceFile(panel)) + ": " + error);
    return false;
  }
  data.AddResource(tw::InterfaceFile(panel), std::move(bytes));
  return true;
}

}  // namespace

void AddTackleWindowContent(DataSet& data) {
  const TBPalette palette = FishingPalette();
  const BitmapPicture art = BoxArt();
  std::string tbb, anm, error;
  AnimDesign anim;
  anim.width = tw::kWidth;
  anim.height = tw::kHeight;
  anim.tables = {{1, kArt}};
  anim.frames.push_back(AnimFrame({0, 0, tw::kWidth, tw::kHeight}).Bitmap(1, 0, 0, 0));
  anim.sequences.push_back({0, 1});
  if (!WriteTbb({&art, 1}, &palette, tbb) || !WriteAnm(anim, anm, error)) {
    data.Fail(std::string("tackle window: ") + (error.empty() ? "the art cannot be written" : error));
    return;
  }
  data.AddResource(kArt, std::move(tbb));
  data.AddResource(kAnimation, std::move(anm));
  data.AddResource("rodlure.pal", WriteRiffPalette(palette));
  for (tw::Panel panel : {tw::kFrame, tw::kRods, tw::kLures, tw::kFlies}) {
    if (!AddInterface(panel, data)) return;
  }
}
