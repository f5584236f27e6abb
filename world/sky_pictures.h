// The tile picture sets by sky kind ("tbcr.bmp" clear, "tbpr.bmp" partly cloudy, "tbsr.bmp"
// overcast) and the overlays ("tt.bmp"), kept while the sky stays the same. Only the pictures
// the view uses stay in memory.
#pragma once

#include <vector>

class TBBitmapTable;

constexpr const char* kOverlayPictures = "tt.bmp";

// The tile set of a sky kind 0..2 (any other kind: the clear sky's).
const char* SkyPictureSetName(int sky);

class SkyPictures {
 public:
  SkyPictures() = default;
  ~SkyPictures();
  SkyPictures(const SkyPictures&) = delete;
  SkyPictures& operator=(const SkyPictures&) = delete;

  // Opens the sets for the sky (again only when it changed); false when the tile set is missing.
  bool Use(int sky);
  void Release();
  // The sky kind of the open sets, -1 for none.
  int sky() const { return sky_; }
  TBBitmapTable* tiles() const { return tiles_; }
  TBBitmapTable* overlays() const { return overlays_; }
  // Frees the pictures used last time and not now (sorted lists of picture indices).
  void KeepOnly(std::vector<int> tilePictures, std::vector<int> overlayPictures);

 private:
  int sky_ = -1;
  TBBitmapTable* tiles_ = nullptr;
  TBBitmapTable* overlays_ = nullptr;
  std::vector<int> used_tiles_;
  std::vector<int> used_overlays_;
};
