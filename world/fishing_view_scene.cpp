/*
 * Keeps one picture of the view in step with the angler's place, heading and sky: a change goes to
 * the view state first, and DrawTiles then repaints the dirty tiles in the picture. Frames copy
 * the visible part of that picture and add the objects, while questions about water read its
 * pixels. The two searches for a stand open trial views on this same state and leave the last one
 * behind, so the place they choose still has to be opened afterwards.
 */
#include "world/fishing_view_scene.h"

#include "toolbox/core/tb_fixed_math.h"
#include "toolbox/graphics/tb_bitmap_table.h"
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/graphics/tb_palette.h"
#include "world/section_map.h"

namespace {
constexpr int kQuadrantHeadings[] = {49152, 0, 16384, 32768};  // up the map first, then clockwise
}  // namespace

FishingViewScene::FishingViewScene() : picture_(std::make_unique<TBBuffer>(kScreenSize, kScreenSize, true, 8)) {}

FishingViewScene::~FishingViewScene() { Close(); }

FishingViewScene& TheFishingViewScene() {
  static FishingViewScene scene;
  return scene;
}

bool FishingViewScene::Open(int32_t x, int32_t y, int heading, int sky) {
  // The pictures come first: when they are missing, the view, the picture and open_ stay as they
  // were.
  if (!pictures_.Use(sky)) return false;
  view_.Enter(x, y, heading);
  picture_->Clear(0);
  DrawTiles();
  open_ = true;
  return true;
}

int FishingViewScene::HeadingFacingWater(int32_t x, int32_t y, int sky) {
  int best = kQuadrantHeadings[0];
  // Below zero, so that even a view without water is taken once; on a tie the earlier heading
  // stays.
  long most = -1;
  for (int heading : kQuadrantHeadings) {
    if (!Open(x, y, heading, sky)) return best;
    const TBBitmap bitmap = picture_->AsBitmap();
    const TBRect seen = VisibleRect();
    long water = 0;
    for (int32_t py = seen.y; py < seen.Bottom(); py += 4) {
      for (int32_t px = seen.x; px < seen.Right(); px += 4) water += IsWaterPixel(bitmap, px, py) != 0;
    }
    if (water > most) {
      most = water;
      best = heading;
    }
  }
  return best;
}

FishingViewScene::Stand FishingViewScene::StandFacingWater(TBPoint near, int sky) {
  // An unturned view centred on the place: view point p is world origin + p.
  const TBRect seen = VisibleRect();
  // The search needs the whole picture drawn, not just the play window's part. The old size goes
  // back before HeadingFacingWater, which counts water within the visible part.
  SetPlaySize(kScreenSize, kScreenSize);
  Stand stand{near, kQuadrantHeadings[0]};
  bool found = false;
  if (Open(near.x, near.y + kScreenSize / 2 - 1, kQuadrantHeadings[0], sky)) {
    const TBBitmap bitmap = picture_->AsBitmap();
    constexpr int kStep = 10, kReach = 60;
    struct Look { int dx, dy, heading; };
    static constexpr Look kLooks[] = {{0, -1, 49152}, {1, 0, 0}, {0, 1, 16384}, {-1, 0, 32768}};
    const TBPoint centre = view_.WorldToView(near);
    uint32_t nearest = UINT32_MAX;
    for (int32_t y = kReach; y < kScreenSize - kReach; y += kStep) {
      for (int32_t x = kReach; x < kScreenSize - kReach; x += kStep) {
        if (IsWaterPixel(bitmap, x, y) != 0) continue;
        const uint32_t distance = TBOctagonalDistance(x - centre.x, y - centre.y);
        if (distance >= nearest) continue;
        for (const Look& look : kLooks) {
          if (IsWaterPixel(bitmap, x + look.dx * kReach, y + look.dy * kReach) == 0) continue;
          // Firm ground behind, not a rock in the stream.
          if (IsWaterPixel(bitmap, x - look.dx * kReach, y - look.dy * kReach) != 0 ||
              IsWaterPixel(bitmap, x - look.dx * 2 * kReach, y - look.dy * 2 * kReach) != 0) {
            continue;
          }
          // Open water ahead, not a puddle: most of the next 360 units.
          int water = 0;
          for (int d = kReach; d <= 6 * kReach; d += kStep) {
            water += IsWaterPixel(bitmap, x + look.dx * d, y + look.dy * d) != 0;
          }
          // Of the 31 samples, 10 units apart, 24 must be water: 24 * 10 is not below 240, 23 * 10
          // is. Samples past the picture's edge repeat its border pixel.
          if (water * kStep < 4 * kReach) continue;
          nearest = distance;
          stand = {view_.ViewToWorld({x, y}), look.heading};
          found = true;
          break;
        }
      }
    }
  }
  SetPlaySize(seen.w, seen.h);
  if (!found) stand.heading = HeadingFacingWater(near.x, near.y, sky);
  return stand;
}

void FishingViewScene::Turn(int heading) {
  view_.Turn(heading);
  DrawTiles();
}

bool FishingViewScene::Scroll(int dx, int dy) {
  if (!view_.ScrollView(dx, dy)) return false;
  DrawTiles();
  return true;
}

bool FishingViewScene::UseSky(int sky) {
  if (!open_ || pictures_.sky() == sky) return open_;
  const int had = pictures_.sky();
  if (!pictures_.Use(sky)) {
    pictures_.Use(had);
    return false;
  }
  // The tile numbers do not change with the sky, so each tile has to be marked for repainting by
  // hand.
  for (ViewTile& tile : view_.mutable_tiles()) tile.dirty = true;
  DrawTiles();
  return true;
}

void FishingViewScene::Close() {
  view_.Leave();
  pictures_.Release();
  open_ = false;
}

int FishingViewScene::CurrentSpeedAtAngler() const {
  const TBPoint at = view_.angler();
  return CellCurrentSpeed(SectionCell(ScreenColumnOf(at.x), ScreenRowOf(at.y)));
}

void FishingViewScene::DrawFrame(TBBuffer& target) {
  const TBRect seen = VisibleRect();
  picture_->CopyTo(seen, &target, {0, 0, seen.w, seen.h});
  // The objects go into the target only, so the picture keeps bare tiles for the next frame and
  // for the water tests.
  painter_.DrawObjects(view_, target, {seen.x, seen.y}, CurrentSpeedAtAngler());
}

void FishingViewScene::DrawObjectsIntoPicture() { painter_.DrawObjects(view_, *picture_, {0, 0}, CurrentSpeedAtAngler()); }

int FishingViewScene::WaterPixelAt(int32_t x, int32_t y) const {
  if (!open_) return -1;
  const TBPoint v = view_.WorldToView({x, y});
  // IsWaterPixel clamps to the bitmap, so without this check a point outside would get a border
  // pixel's colour instead of -1.
  if (v.x < 0 || v.y < 0 || v.x >= kScreenSize || v.y >= kScreenSize) return -1;
  return IsWaterPixel(picture_->AsBitmap(), v.x, v.y);
}

bool FishingViewScene::LoadPalette(TBPalette& palette) {
  if (palette.Load("fishing.pal")) return true;
  // The fallback needs a tile set in use, which a successful Open provides.
  if (pictures_.tiles() && pictures_.tiles()->Palette()) {
    palette.Copy(*pictures_.tiles()->Palette());
    return true;
  }
  return false;
}
