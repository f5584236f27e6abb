#include "world/depth.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "toolbox/graphics/tb_bitmap_table.h"
#include "toolbox/resources/tb_file.h"
#include "world/world_coords.h"
#include "world/world_seam.h"

namespace {

// The window of detail pixels over one section: one block's picture at its top-left corner. It
// answers only for that block, so a query just past the block reads the next block's picture
// instead of the window's unused margin.
struct DetailWindow {
  std::vector<uint8_t> pixels;  // 840 x 840, row-major
  int river = -1;
  int section = -1;
  int originX = 0;
  int originY = 0;
  int fills = 0;

  bool Holds(int river_, int section_, int px, int py) const {
    return !pixels.empty() && river == river_ && section == section_ && px >= originX &&
           px < originX + kDepthBlockPixels && py >= originY && py < originY + kDepthBlockPixels;
  }
};

DetailWindow& Window() {
  static DetailWindow window;
  return window;
}

// Copies an 8-bit picture into the window's top-left corner when there is a usable one.
void DrawPicture(const std::string& name, DetailWindow& window) {
  {
    TBFile probe;
    if (!probe.Open(name, "rb")) return;
  }
  TBBitmapTable* table = TBBitmapTable::Open(name, TBBitmapTable::kLoadAll);
  if (!table) return;
  const TBBitmap* picture = table->GetBitmap(0);
  const bool usable = picture && picture->bytesPerPixel == 1 && picture->pixels && picture->width > 0 &&
                      picture->height > 0 && picture->stride >= picture->width;
  if (usable) {
    const int width = std::min(picture->width, kDepthBufferPixels);
    const int height = std::min(picture->height, kDepthBufferPixels);
    for (int y = 0; y < height; ++y) {
      std::memcpy(&window.pixels[size_t(y) * kDepthBufferPixels], picture->pixels + size_t(y) * picture->stride,
                  size_t(width));
    }
  }
  table->Release();
}

void Refill(DetailWindow& window, int river, int section, int32_t x, int32_t y) {
  const int px = x / kDepthPixelUnits;
  const int py = y / kDepthPixelUnits;
  window.pixels.assign(size_t(kDepthBufferPixels) * kDepthBufferPixels, kNoDepthDetail);
  window.river = river;
  window.section = section;
  ++window.fills;
  window.originX = px - (x % kDepthBlockUnits) / kDepthPixelUnits;
  window.originY = py - (y % kDepthBlockUnits) / kDepthPixelUnits;
  // Without a picture the block stays "no detail": the coarse depth of its screens.
  DrawPicture(DepthPictureName(river, section, x / kDepthBlockUnits, y / kDepthBlockUnits), window);
}

}  // namespace

std::string DepthPictureName(int river, int section, int blockColumn, int blockRow) {
  char name[40];
  std::snprintf(name, sizeof name, "D%02d%01d%02d%02d.TBB", river, section, blockColumn, blockRow);
  return name;
}

int RefineDepth(int coarse, uint8_t detail) {
  if (coarse == 0) return 0;
  if (detail == kNoDepthDetail) return coarse;
  int refined = detail * coarse / 10;
  if (refined < 10) refined = std::min(refined + detail, 10);
  return refined;
}

int DetailDepth(int32_t x, int32_t y) {
  WorldSeam& world = World();
  const int coarse = world.CoarseDepth(x, y);
  if (coarse == 0) return 0;
  if (x < 0 || y < 0 || x >= kWorldWidth || y >= kWorldHeight) return coarse;
  const int px = x / kDepthPixelUnits;
  const int py = y / kDepthPixelUnits;
  DetailWindow& window = Window();
  const int river = world.River();
  const int section = world.Section();
  if (!window.Holds(river, section, px, py)) Refill(window, river, section, x, y);
  const uint8_t detail = window.pixels[size_t(py - window.originY) * kDepthBufferPixels + size_t(px - window.originX)];
  return RefineDepth(coarse, detail);
}

int WaterDepth(int32_t x, int32_t y) {
  WorldSeam& world = World();
  if (world.WaterPixel(x, y) == 0) return 0;
  return DetailDepth(x, y);
}

void ForgetDepthDetail() {
  DetailWindow& window = Window();
  window.pixels.clear();
  window.river = -1;
  window.section = -1;
}

int DepthDetailFills() { return Window().fills; }
