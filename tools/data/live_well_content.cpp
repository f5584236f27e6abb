// The live well's art: the palette "livewell.pal" (the game's interface colours, the rest fitted
// to the fish), the side views of the fish "lwfish.tbb", the log book "logBooks.itf" and
// "logBookl.itf" and the keep-or-release dialog "fishcaut.itf" with their wooden boards. The
// windows letter their buttons themselves, so the buttons here are places.
#include <algorithm>
#include <string>
#include <vector>

#include "records/live_well_layout.h"
#include "tools/data/anim_writer.h"
#include "tools/data/bitmap_writer.h"
#include "tools/data/data_set.h"
#include "tools/data/fish_portraits.h"
#include "tools/data/interface_writer.h"
#include "tools/data/palette_plan.h"
#include "tools/data/palette_writer.h"
#include "toolbox/ui/tb_button.h"

namespace lw = live_well_layout;
namespace plan = palette_plan;

namespace {

// The inks the windows write with (records/log_book.cpp): entries in 129, the selected one in
// 54 on a gold plate.
constexpr int kEntryInk = 129;
constexpr TBPaletteEntry kEntryInkColor{238, 226, 190, 0};

void Fill(BitmapPicture& p, const TBRect& r, int index) {
  for (int y = std::max(0, r.y); y < r.y + r.h && y < p.height; ++y) {
    for (int x = std::max(0, r.x); x < r.x + r.w && x < p.width; ++x) p.Row(y)[x] = uint8_t(index);
  }
}

// A rectangle with a one-pixel rim: light on top and left, dark below and right.
void Plate(BitmapPicture& p, const TBRect& r, int face, int light, int dark) {
  Fill(p, {r.x - 1, r.y - 1, r.w + 2, r.h + 2}, dark);
  Fill(p, {r.x - 1, r.y - 1, r.w + 1, r.h + 1}, light);
  Fill(p, r, face);
}

// Planks of wood with a darker grain and a gold rule under the title.
BitmapPicture Board(int width, int height) {
  BitmapPicture p(width, height, 1);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int plank = y / 44;
      const int grain = ((x * 5 + y * 11 + plank * 37) % 89) < 8 ? 1 : 0;
      p.Row(y)[x] = uint8_t(plan::kInterfaceWood + 2 + (plank % 2) - grain);
    }
  }
  Fill(p, {0, 0, width, 2}, plan::kInterfaceWood + 5);
  Fill(p, {0, height - 2, width, 2}, plan::kInterfaceWood);
  return p;
}

BitmapPicture LogBookArt(bool large) {
  BitmapPicture p = Board(lw::kWidth, lw::Height(large));
  Fill(p, {0, 0, lw::kWidth, lw::kTitleHeight}, plan::kInterfaceWood + 1);
  Fill(p, {0, lw::kTitleHeight - 2, lw::kWidth, 2}, plan::kInterfaceGold + 2);
  for (const lw::Button& b : lw::LogBookButtons(large)) {
    const TBRect& r = b.rect;
    if (b.id == lw::kBackground) continue;
    if (b.id == lw::kLargeDisplay) Plate(p, r, plan::kInterfaceWood + 7, plan::kInterfaceGold + 3, plan::kInterfaceWood);
    else if (b.id == lw::kRelease || b.id == lw::kClose) Plate(p, r, plan::kInterfaceWood + 4, plan::kInterfaceGold + 2, plan::kInterfaceWood);
    else Plate(p, r, plan::kInterfaceWood, plan::kInterfaceWood + 1, plan::kInterfaceWood + 4);  // sunk into the board
  }
  return p;
}

BitmapPicture CatchArt() {
  BitmapPicture p = Board(lw::kCatchWidth, lw::kCatchHeight);
  for (const lw::Button& b : lw::CatchButtons()) {
    const TBRect& r = b.rect;
    if (b.id == lw::kKeep || b.id == lw::kLetGo) Plate(p, r, plan::kInterfaceWood + 4, plan::kInterfaceGold + 2, plan::kInterfaceWood);
    // One light panel behind the fish and its line.
    if (b.id == lw::kCatchPicture) {
      Plate(p, {12, r.y - 6, lw::kCatchWidth - 24, r.h + 64}, plan::kInterfaceWood + 7, plan::kInterfaceGold + 3,
            plan::kInterfaceWood);
    }
  }
  return p;
}

// The game's palette with the entries outside the interface, water and fish ranges fitted to
// the pictures of the fish; the entry ink kept light for the dark board.
TBPalette LiveWellPalette(const std::vector<Canvas>& fish, std::vector<int>& fitted) {
  TBPalette palette = FishingPalette();
  std::vector<Rgb> samples;
  for (const Canvas& c : fish) {
    for (int y = 0; y < c.Height(); ++y) {
      for (int x = 0; x < c.Width(); ++x) {
        if (c.Material(x, y) == kPortraitFish) samples.push_back(c.Color(x, y));
      }
    }
  }
  for (int i = plan::kBank.first; i <= plan::kFoliage.Last(); ++i) {
    if (i != kEntryInk) fitted.push_back(i);
  }
  FitPaletteColors(samples, palette, fitted);
  palette.SetEntries(&kEntryInkColor, kEntryInk, 1);
  return palette;
}

bool AddArt(DataSet& data, const std::string& name, const BitmapPicture& art, const TBPalette& palette,
            const std::string& interface_file, std::span<const lw::Button> buttons) {
  const std::string table = name + ".TBB", animation = name + ".ANM";
  std::string tbb, anm, itf, error;
  AnimDesign anim;
  anim.width = art.width;
  anim.height = art.height;
  anim.tables = {{1, table}};
  anim.frames.push_back(AnimFrame({0, 0, art.width, art.height}).Bitmap(1, 0, 0, 0));
  anim.sequences.push_back({0, 1});
  InterfaceLayout layout;
  layout.animation = animation;
  for (const lw::Button& b : buttons) {
    InterfaceButton button;
    button.type = kTBButtonUser;
    button.id = b.id;
    button.rect = b.rect;
    button.order = b.order;
    button.flags = lw::HotspotFlags(b);
    layout.buttons.push_back(button);
  }
  if (!WriteTbb({&art, 1}, &palette, tbb) || !WriteAnm(anim, anm, error) || !WriteItf(layout, itf, error)) {
    data.Fail(interface_file + ": " + (error.empty() ? "the art cannot be written" : error));
    return false;
  }
  data.AddResource(table, std::move(tbb));
  data.AddResource(animation, std::move(anm));
  data.AddResource(interface_file, std::move(itf));
  return true;
}

}  // namespace

void AddLiveWellContent(DataSet& data) {
  const std::vector<Canvas> fish = FishPortraits();
  std::vector<int> fitted;
  const TBPalette palette = LiveWellPalette(fish, fitted);
  data.AddResource("livewell.pal", WriteRiffPalette(palette));

  std::vector<int> fish_colors = fitted;
  for (int i = plan::kFish.first; i <= plan::kFish.Last(); ++i) fish_colors.push_back(i);
  CanvasQuantizer quantizer(palette, {{}, fish_colors}, 0.35f);
  std::vector<BitmapPicture> pictures;
  for (const Canvas& c : fish) pictures.push_back(quantizer.Picture(c, {0, 0, c.Width(), c.Height()}));
  std::string tbb;
  if (!WriteTbb(pictures, &palette, tbb)) return data.Fail(std::string(lw::kFishPictures) + ": cannot be written");
  data.AddResource(lw::kFishPictures, std::move(tbb));

  for (bool large : {false, true}) {
    if (!AddArt(data, large ? "LOGBOOKL" : "LOGBOOKS", LogBookArt(large), palette, lw::LogBookFile(large),
                lw::LogBookButtons(large))) {
      return;
    }
  }
  AddArt(data, "FISHCAUT", CatchArt(), palette, lw::kCatchFile, lw::CatchButtons());
}
