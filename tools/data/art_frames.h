// Animations drawn in code as whole pictures: each frame is rendered complete, only what
// differs from a base picture is kept, and each ANM frame then draws the base and its patches.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "tools/data/anim_writer.h"
#include "tools/data/art_canvas.h"

// Rectangles covering every pixel for which changed(x, y) holds: the 16 x 16 cells holding a
// change, grouped where they touch, each group cut down to its changed pixels.
std::vector<TBRect> ChangedAreas(int width, int height, const std::function<bool(int, int)>& changed);

// The parts of a frame that differ from the base canvas, each a canvas of its own.
struct CanvasPart {
  TBRect area;
  Canvas pixels{0, 0};
};
std::vector<CanvasPart> DifferingParts(const Canvas& base, const Canvas& frame);

// The colours of the pixels showing one of the materials, every step-th pixel.
void CollectColors(const Canvas& canvas, std::span<const uint8_t> materials, int step, std::vector<Rgb>& colors);

// An animation as rendered: the base picture and what each frame changes in it.
struct RenderedFrames {
  Canvas base{0, 0};
  std::vector<std::vector<CanvasPart>> frames;

  void Add(const Canvas& frame) { frames.push_back(DifferingParts(base, frame)); }
  // Fits the palette entries at the indices to the colours the materials show anywhere.
  void FitColors(std::initializer_list<uint8_t> materials, TBPalette& palette, std::span<const int> indices) const;
};

// Frames over a base picture drawn from table baseTable, picture baseIndex; the patches go to
// Patches(), to be stored from picture firstPatch on in table patchTable.
class PatchedAnimation {
 public:
  PatchedAnimation(BitmapPicture base, int baseTable, int baseIndex, int patchTable, int firstPatch)
      : base_(std::move(base)), baseTable_(baseTable), baseIndex_(baseIndex), patchTable_(patchTable),
        firstPatch_(firstPatch) {}

  // One more frame (a record covering the base): the base, then the parts quantised where they
  // differ from it. A patch another frame already has at the same place is shared.
  void AddFrame(std::span<const CanvasPart> parts, CanvasQuantizer& quantizer);

  const BitmapPicture& Base() const { return base_; }
  std::vector<BitmapPicture>& Patches() { return patches_; }
  std::vector<AnimFrame>& Frames() { return frames_; }

 private:
  BitmapPicture base_;
  int baseTable_, baseIndex_, patchTable_, firstPatch_;
  std::vector<BitmapPicture> patches_;
  std::vector<TBPoint> placed_;  // where each patch is drawn
  std::vector<AnimFrame> frames_;
};
