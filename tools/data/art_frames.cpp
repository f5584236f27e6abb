/*
 * Reduces fully rendered frames to the rectangles that differ from a base picture. ChangedAreas
 * finds the rectangles and is used twice: DifferingParts compares true colours, and AddFrame
 * compares palette indices once a part is quantised. Between the two, FitColors can choose palette
 * entries from the colours kept. AddFrame then records each frame as the base followed by its
 * patches, and the patch list grows across frames.
 */
#include "tools/data/art_frames.h"

#include <algorithm>

namespace {

constexpr int kCell = 16;

BitmapPicture Crop(const BitmapPicture& picture, const TBRect& r) {
  BitmapPicture out(r.w, r.h, 1);
  for (int y = 0; y < r.h; ++y) std::copy_n(picture.Row(r.y + y) + r.x, r.w, out.Row(y));
  return out;
}

}  // namespace

// Marks the changes per cell, then flood-fills over the eight neighbours, so cells meeting only at
// a corner join. Areas come in the row order of their first cell. Their rectangles can overlap,
// since a group's bounds may enclose a cell that touches none of its cells.
std::vector<TBRect> ChangedAreas(int width, int height, const std::function<bool(int, int)>& changed) {
  const int cols = (width + kCell - 1) / kCell, rows = (height + kCell - 1) / kCell;
  std::vector<TBRect> cells(size_t(cols) * rows);  // the changed pixels of each cell
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (!changed(x, y)) continue;
      TBRect& c = cells[size_t(y / kCell) * cols + x / kCell];
      c = TBUnion(c, {x, y, 1, 1});
    }
  std::vector<TBRect> areas;
  std::vector<bool> seen(cells.size());
  std::vector<int> stack;
  for (size_t start = 0; start < cells.size(); ++start) {
    if (seen[start] || cells[start].Empty()) continue;
    TBRect area;
    stack.assign(1, int(start));
    // Cells are marked when pushed, not when popped, so none enters the stack twice.
    seen[start] = true;
    while (!stack.empty()) {
      const int cell = stack.back();
      stack.pop_back();
      area = TBUnion(area, cells[size_t(cell)]);
      const int cx = cell % cols, cy = cell / cols;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = cx + dx, ny = cy + dy;
          if (nx < 0 || ny < 0 || nx >= cols || ny >= rows) continue;
          const size_t n = size_t(ny) * cols + nx;
          if (seen[n] || cells[n].Empty()) continue;
          seen[n] = true;
          stack.push_back(int(n));
        }
    }
    areas.push_back(area);
  }
  return areas;
}

// Both canvases must have the same size, as base is read at the frame's coordinates unchecked.
// Colours are compared exactly, so a frame should start as a copy of the base.
std::vector<CanvasPart> DifferingParts(const Canvas& base, const Canvas& frame) {
  const auto differs = [&](int x, int y) {
    const Rgb a = base.Color(x, y), b = frame.Color(x, y);
    return a.r != b.r || a.g != b.g || a.b != b.b || base.Material(x, y) != frame.Material(x, y);
  };
  std::vector<CanvasPart> parts;
  for (const TBRect& r : ChangedAreas(frame.Width(), frame.Height(), differs)) {
    CanvasPart part{r, Canvas(r.w, r.h)};
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x) {
        part.pixels.Color(x, y) = frame.Color(r.x + x, r.y + y);
        part.pixels.Material(x, y) = frame.Material(r.x + x, r.y + y);
      }
    parts.push_back(std::move(part));
  }
  return parts;
}

void CollectColors(const Canvas& canvas, std::span<const uint8_t> materials, int step, std::vector<Rgb>& colors) {
  bool wanted[256] = {};
  for (uint8_t m : materials) wanted[m] = true;
  int n = 0;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) {
      if (!wanted[canvas.Material(x, y)]) continue;
      // n counts only the wanted pixels: with step 3 the matches 0, 3, 6 are taken. step must not
      // be 0.
      if (n++ % step == 0) colors.push_back(canvas.Color(x, y));
    }
}

void RenderedFrames::FitColors(std::initializer_list<uint8_t> materials, TBPalette& palette,
                               std::span<const int> indices) const {
  const std::span<const uint8_t> wanted(materials.begin(), materials.size());
  std::vector<Rgb> colors;
  CollectColors(base, wanted, 1, colors);
  for (const auto& parts : frames)
    for (const CanvasPart& part : parts) CollectColors(part.pixels, wanted, 1, colors);
  FitPaletteColors(colors, palette, indices);
}

void PatchedAnimation::AddFrame(std::span<const CanvasPart> parts, CanvasQuantizer& quantizer) {
  AnimFrame frame({0, 0, base_.width, base_.height});
  frame.Bitmap(baseTable_, baseIndex_, 0, 0);
  for (const CanvasPart& part : parts) {
    // Passing the part's place as origin keeps the dither pattern aligned with the whole picture;
    // otherwise unchanged pixels could get other indices than the base has.
    const BitmapPicture drawn = quantizer.Picture(part.pixels, {0, 0, part.area.w, part.area.h}, {part.area.x, part.area.y});
    // Colours that differ may still land on the same index, so comparing again shrinks the
    // patches. A part with no differing index adds nothing to the frame.
    const auto differs = [&](int x, int y) { return drawn.Row(y)[x] != base_.Row(part.area.y + y)[part.area.x + x]; };
    for (const TBRect& r : ChangedAreas(part.area.w, part.area.h, differs)) {
      const TBPoint at{part.area.x + r.x, part.area.y + r.y};
      BitmapPicture patch = Crop(drawn, r);
      size_t index = 0;
      while (index < patches_.size() &&
             !(placed_[index] == at && patches_[index].width == patch.width && patches_[index].height == patch.height &&
               patches_[index].pixels == patch.pixels)) {
        ++index;
      }
      // No match was found. patches_ and placed_ grow together, so one index serves both.
      if (index == patches_.size()) {
        patches_.push_back(std::move(patch));
        placed_.push_back(at);
      }
      // Patches are numbered in the order of patches_: with firstPatch_ 1, the third one is
      // picture 3. They must be stored in that order.
      frame.Bitmap(patchTable_, firstPatch_ + int(index), at.x, at.y);
    }
  }
  frames_.push_back(std::move(frame));
}
