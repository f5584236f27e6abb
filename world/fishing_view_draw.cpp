/*
 * Paints view tiles into the picture and draws their animated objects into the target the caller
 * passes. A tile is painted only while it is dirty and inside the range SetVisible works out:
 * DrawDirtyTiles clears the whole backlog in one call, DrawOneTile takes one tile per call and
 * keeps its place in a cursor. Both go through DrawTile, which clears the flag, so tiles outside
 * the range stay dirty until they come into it. DrawObjects ignores the dirty flags and keeps each
 * animation and its current frame in the tile itself.
 */
#include "world/fishing_view_draw.h"

#include <algorithm>

#include "toolbox/core/tb_debug.h"
#include "toolbox/core/tb_random.h"
#include "toolbox/graphics/tb_anim.h"
#include "toolbox/graphics/tb_bitmap_table.h"
#include "toolbox/graphics/tb_buffer.h"
#include "world/fishing_view.h"
#include "world/sky_pictures.h"
#include "world/water_animation.h"

namespace {

// An animation cannot turn a quarter: objects keep their mirrors and half turns only.
int AnimMode(int code) { return ((code & kTBRotate180) ? (kTBMirrorX | kTBMirrorY) : 0) ^ (code & 3); }

// objectX / objectY turned to the orientation c of the screen the tile came from; A and B are
// the frame's height and width, swapped when the object itself is quarter-turned.
void PlaceObject(ViewTile& tile, int width, int height) {
  TileRecord& r = tile.record;
  const bool quarter = ((r.object >> 12) & kTBRotate90) != 0;
  const int a = quarter ? width : height;
  const int b = quarter ? height : width;
  const int x = r.objectX, y = r.objectY;
  switch (tile.sourceRotation) {
    case 0: break;
    // A frame 20 high at offsets (10, 5) lands at x = 60 - 20 - 5 = 35 and y = 10.
    case 4: r.objectX = static_cast<int16_t>(60 - a - y); r.objectY = static_cast<int16_t>(x); break;
    case 8: r.objectX = static_cast<int16_t>(60 - a - x); r.objectY = static_cast<int16_t>(60 - b - y); break;
    case 12: r.objectX = static_cast<int16_t>(y); r.objectY = static_cast<int16_t>(60 - a - x); break;
    default: TBDebugReport("DrawObjects : object orientation %d keeps its offsets", tile.sourceRotation); break;
  }
  // The offsets were overwritten in place, so turning them a second time would move the object
  // again; DrawObjects tests this flag first.
  tile.objectPlaced = true;
}

// Frame 0 is used only when there is no more than one frame. With 5 frames, draws of 0 and 1 both
// start at frame 1, while 2 to 4 stand as drawn.
int FirstFrame(const TBAnim& anim) {
  const int count = anim.Count();
  if (count <= 1) return 0;
  const int draw = TBRandom() % count;
  return draw < 2 ? 1 : draw;
}

// Wraps to 1 rather than 0, so 5 frames run 1, 2, 3, 4, 1.
int NextFrame(const TBAnim& anim, int frame) {
  const int count = anim.Count();
  if (count <= 1) return 0;
  return frame + 1 >= count ? 1 : frame + 1;
}

}  // namespace

void FishingViewPainter::SetVisible(int32_t playWidth, int32_t playHeight) {
  playWidth = std::clamp(playWidth, 0, kScreenSize);
  playHeight = std::clamp(playHeight, 0, kScreenSize);
  // A 640 x 480 window gives the corner (100, 360) and a right edge of 740, hence columns 1 to 12
  // and, two above row 6, rows 4 to 13.
  visible_ = {kScreenSize / 2 - playWidth / 2, kScreenSize - playHeight, playWidth, playHeight};
  first_column_ = visible_.x / kTileSize;
  end_column_ = std::min(kScreenTiles, (visible_.Right() + kTileSize - 1) / kTileSize);
  first_row_ = std::max(0, visible_.y / kTileSize - 2);
}

bool FishingViewPainter::Visible(int position) const {
  const int row = position / kScreenTiles, column = position % kScreenTiles;
  return row >= first_row_ && column >= first_column_ && column < end_column_;
}

void FishingViewPainter::DrawTile(FishingView& view, SkyPictures& pictures, TBBuffer& picture, int position) {
  ViewTile& tile = view.mutable_tiles()[position];
  const int32_t x = (position % kScreenTiles) * kTileSize, y = (position / kScreenTiles) * kTileSize;
  if (TBBitmapTable* tiles = pictures.tiles()) {
    if (const TBBitmap* bitmap = tiles->GetBitmap(tile.number & 0xFFF)) picture.Draw(bitmap, x, y, tile.number >> 12);
  }
  const uint16_t overlay = tile.record.overlay;
  if (tile.record.featureActive != 0 && (overlay & 0xFFF) != 0 && pictures.overlays()) {
    // The low 12 bits are not 0 here, so subtracting 1 cannot borrow from the orientation in the
    // top four: 0x4001 gives picture 0 with code 4.
    const int index = (overlay - 1) & 0xFFF;
    if (const TBBitmap* bitmap = pictures.overlays()->GetBitmap(index)) {
      const uint32_t had = picture.SetFlags(kTBTransparent);
      picture.Draw(bitmap, x, y, (overlay - 1) >> 12);
      if (!had) picture.ClearFlags(kTBTransparent);
    }
  }
  // Cleared even when a picture could not be had, so the tile is not tried again until something
  // marks it dirty.
  tile.dirty = false;
}

// Gathers the picture numbers of the whole view, hidden tiles included, and hands them over sorted
// and without duplicates. The overlay test must match the one in DrawTile, or the lists would not
// fit what is drawn.
void FishingViewPainter::KeepPictures(FishingView& view, SkyPictures& pictures) {
  std::vector<int> tiles, overlays;
  for (const ViewTile& tile : view.tiles()) {
    tiles.push_back(tile.number & 0xFFF);
    if (tile.record.featureActive != 0 && (tile.record.overlay & 0xFFF) != 0) {
      overlays.push_back((tile.record.overlay - 1) & 0xFFF);
    }
  }
  for (std::vector<int>* list : {&tiles, &overlays}) {
    std::sort(list->begin(), list->end());
    list->erase(std::unique(list->begin(), list->end()), list->end());
  }
  pictures.KeepOnly(std::move(tiles), std::move(overlays));
}

int FishingViewPainter::DrawDirtyTiles(FishingView& view, SkyPictures& pictures, TBBuffer& picture) {
  KeepPictures(view, pictures);
  int drawn = 0;
  for (int p = 0; p < kScreenTileCount; ++p) {
    if (!view.tiles()[p].dirty || !Visible(p)) continue;
    DrawTile(view, pictures, picture, p);
    ++drawn;
  }
  return drawn;
}

bool FishingViewPainter::DrawOneTile(FishingView& view, SkyPictures& pictures, TBBuffer& picture) {
  if (cursor_generation_ != view.originGeneration()) {
    cursor_generation_ = view.originGeneration();
    cursor_ = 0;
    KeepPictures(view, pictures);
  }
  // One round at most. The cursor moves on before the test, so the next call resumes after the
  // tile just drawn, and a tile dirtied behind it is met after the wrap.
  for (int n = 0; n < kScreenTileCount; ++n) {
    const int p = cursor_;
    cursor_ = (cursor_ + 1) % kScreenTileCount;
    if (view.tiles()[p].dirty && Visible(p)) {
      DrawTile(view, pictures, picture, p);
      return true;
    }
  }
  return false;
}

void FishingViewPainter::DrawObjects(FishingView& view, TBBuffer& target, TBPoint offset, int currentSpeed) {
  TBBuffer* previous = TBBuffer::SetCurrent(&target);
  for (int p = 0; p < kScreenTileCount; ++p) {
    ViewTile& tile = view.mutable_tiles()[p];
    if ((tile.record.object & 0xFFF) == 0 || !Visible(p)) continue;
    if (tile.anim == nullptr) {
      // The variant is settled when the animation loads; a later change of currentSpeed does not
      // alter a tile that already has one.
      tile.record.object = static_cast<uint16_t>(ObjectForCurrent(tile.record.object, currentSpeed));
      tile.anim = TBAnim::Load(ObjectAnimationName(tile.record.object));
      if (tile.anim == nullptr) {
        tile.record.object = 0;  // no animation for it: never try again
        continue;
      }
      tile.frame = FirstFrame(*tile.anim);
      // Has to wait for the load, because the turned offsets depend on the frame's size.
      if (!tile.objectPlaced) PlaceObject(tile, tile.anim->Width(), tile.anim->Height());
    }
    const int32_t x = (p % kScreenTiles) * kTileSize + tile.record.objectX - offset.x;
    const int32_t y = (p / kScreenTiles) * kTileSize + tile.record.objectY - offset.y;
    tile.anim->DrawAnimFrame(tile.frame, x, y, AnimMode(tile.record.object >> 12));
    tile.frame = NextFrame(*tile.anim, tile.frame);
  }
  TBBuffer::SetCurrent(previous);
}
