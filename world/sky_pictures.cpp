/*
 * Holds the tile and overlay picture tables for one sky kind and swaps both when the kind changes.
 * KeepOnly compares each new list of used pictures with the previous one and unloads what dropped
 * out.
 */
#include "world/sky_pictures.h"

#include <algorithm>
#include <iterator>

#include "toolbox/graphics/tb_bitmap_table.h"

namespace {

void UnloadUnused(TBBitmapTable* table, const std::vector<int>& before, const std::vector<int>& now) {
  if (table == nullptr) return;
  std::vector<int> gone;
  // set_difference needs both lists sorted by index; an unsorted list would give wrong leftovers.
  std::set_difference(before.begin(), before.end(), now.begin(), now.end(), std::back_inserter(gone));
  for (int index : gone) table->Unload(index);
}

}  // namespace

const char* SkyPictureSetName(int sky) {
  switch (sky) {
    case 1: return "tbpr.bmp";
    case 2: return "tbsr.bmp";
    default: return "tbcr.bmp";
  }
}

SkyPictures::~SkyPictures() { Release(); }

bool SkyPictures::Use(int sky) {
  if (sky < 0 || sky > 2) sky = 0;
  // A failed open leaves tiles_ null, so asking for the same sky again retries.
  if (sky == sky_ && tiles_ != nullptr) return true;
  Release();
  tiles_ = TBBitmapTable::Open(SkyPictureSetName(sky), TBBitmapTable::kLoadOneByOne);
  overlays_ = TBBitmapTable::Open(kOverlayPictures, TBBitmapTable::kLoadOneByOne);
  sky_ = sky;
  return tiles_ != nullptr;
}

void SkyPictures::Release() {
  if (tiles_) tiles_->Release();
  if (overlays_) overlays_->Release();
  tiles_ = overlays_ = nullptr;
  // The indices belong to the tables just released and must not be unloaded from the next ones.
  used_tiles_.clear();
  used_overlays_.clear();
  sky_ = -1;
}

void SkyPictures::KeepOnly(std::vector<int> tilePictures, std::vector<int> overlayPictures) {
  UnloadUnused(tiles_, used_tiles_, tilePictures);
  UnloadUnused(overlays_, used_overlays_, overlayPictures);
  used_tiles_ = std::move(tilePictures);
  used_overlays_ = std::move(overlayPictures);
}
