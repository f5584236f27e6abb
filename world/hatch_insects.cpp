/*
 * Runs the hatch insects one frame at a time. HatchStep gathers the open fishing view, the screen
 * buffer and the current ambience into a HatchScene and hands it to Step. Step first carries live
 * insects over when the view has changed, then tries to fill each free slot and moves each
 * occupied one. Positions are kept in view coordinates times 16, while the last drawn pixel is
 * kept in screen coordinates, and the scroll offset links the two.
 */
#include "world/hatch_insects.h"

#include "app/app_state.h"
#include "toolbox/core/tb_fixed_math.h"
#include "toolbox/core/tb_random.h"
#include "toolbox/graphics/tb_bitmap.h"
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "world/fishing_view.h"
#include "world/fishing_view_scene.h"
#include "world/fishing_view_transforms.h"
#include "world/river_ambience.h"
#include "world/river_views.h"
#include "world/world_seam.h"

namespace {

constexpr uint8_t kInsectColours[30] = {64, 98, 70, 56, 99, 98, 154, 70, 98, 40, 99, 64, 54, 99, 70,
                                        54, 65, 65, 70, 55, 55, 54, 56, 70, 40, 65, 100, 44, 141, 64};
constexpr uint8_t kOtherInsectColour = 100;
constexpr int kSpawnChance = 80;  // one frame in 80 per free slot

bool Inside(const TBBitmap& b, int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < b.width && y < b.height; }

// The caller must have checked the position with Inside; one byte per pixel is assumed, as Step
// makes sure for the screen.
uint8_t* PixelAt(const TBBitmap& b, int32_t x, int32_t y) {
  return b.pixels + size_t(y) * size_t(b.stride) + size_t(x);
}

}  // namespace

uint8_t HatchInsectColour(int insect) {
  return insect >= 0 && insect < int(std::size(kInsectColours)) ? kInsectColours[insect] : kOtherInsectColour;
}

void HatchInsects::Reset() {
  insects_.fill(HatchInsect{});
  lastOrigin_ = {-1, -1};
  originSeen_ = false;
}

void HatchInsects::Step(const HatchScene& scene) {
  if (!scene.screen || !scene.view) return;
  const TBBitmap screen = scene.screen->AsBitmap();
  // Place takes remainders by width and height, so neither may be zero.
  if (screen.bytesPerPixel != 1 || screen.width <= 0 || screen.height <= 0) return;
  // When the view has scrolled or turned, the insects keep to their spot on the water.
  const bool moved = originSeen_ && !(scene.origin == lastOrigin_ && scene.rotation == lastRotation_);
  // The previous position is carried as well, because flight takes its speed and heading from the
  // difference between the two.
  if (moved) {
    for (HatchInsect& insect : insects_) {
      if (insect.age == 0) continue;
      Carry(insect.x16, insect.y16, scene);
      Carry(insect.previousX16, insect.previousY16, scene);
    }
  }
  // Stored only after the carrying, which still needs the old origin and rotation.
  lastOrigin_ = scene.origin;
  lastRotation_ = scene.rotation;
  originSeen_ = true;
  for (HatchInsect& insect : insects_) {
    if (insect.age == 0) {
      Place(insect, scene);
    } else {
      Move(insect, scene, moved);
    }
  }
}

void HatchInsects::Place(HatchInsect& insect, const HatchScene& scene) {
  // One remainder out of 80 brings an insect out, so draws of 5 and 85 both do. Position draws
  // follow only on a hit.
  if (scene.hatch <= 0 || TBRandom() % kSpawnChance != 5) return;
  const TBBitmap screen = scene.screen->AsBitmap();
  const int32_t x = TBRandom() % uint32_t(screen.width);
  const int32_t y = TBRandom() % uint32_t(screen.height);
  if (IsWaterPixel(screen, x, y) == 0) return;
  insect = HatchInsect{};
  insect.x16 = insect.previousX16 = (x + scene.scroll.x) * 16;
  insect.y16 = insect.previousY16 = (y + scene.scroll.y) * 16;
  // Nothing is drawn yet: the first restore puts back the water that is already there.
  insect.screenX = x;
  insect.screenY = y;
  insect.age = 1;
  insect.lifetime = kHatchInsectLifetime;
}

void HatchInsects::Carry(int32_t& x16, int32_t& y16, const HatchScene& scene) const {
  const TBPoint world = ViewToWorld({x16 >> 4, y16 >> 4}, lastOrigin_, lastRotation_);
  const TBPoint now = WorldToView(world, scene.origin, scene.rotation);
  // Whole pixels go through the world; the sixteenths are kept as they are. An x16 of 165 is pixel
  // 10 with 5 left over.
  x16 = now.x * 16 + (x16 & 15);
  y16 = now.y * 16 + (y16 & 15);
}

void HatchInsects::Move(HatchInsect& insect, const HatchScene& scene, bool viewMoved) {
  const TBBitmap screen = scene.screen->AsBitmap();
  const TBBitmap& view = *scene.view;
  const int32_t x = insect.x16 >> 4, y = insect.y16 >> 4;

  // The screen may have become smaller since the insect was drawn, so the old spot is checked
  // before it is written to.
  if (!Inside(screen, insect.screenX, insect.screenY)) {
    insect = HatchInsect{};
    return;
  }
  // After a change of view the old screen spot no longer corresponds to the same place in the
  // picture, so nothing is put back.
  if (!viewMoved) {
    const int32_t vx = insect.screenX + scene.scroll.x, vy = insect.screenY + scene.scroll.y;
    if (Inside(view, vx, vy)) {
      *PixelAt(screen, insect.screenX, insect.screenY) = *PixelAt(view, vx, vy);
      scene.screen->AddDirtyRect(insect.screenX, insect.screenY, 1, 1, true);
    }
  }

  int vx = 0, vy = 0;
  if (!insect.flying) {
    const TBPoint world = ViewToWorld({x, y}, scene.origin, scene.rotation);
    World().Current(world.x, world.y, 0, vx, vy);
    // Drifting ends after a quarter of the lifetime, 128 / 4 = 32 frames, or earlier off the
    // picture or off the water. This frame still moves with the current; flight begins with the
    // next.
    insect.flying = insect.age >= insect.lifetime / 4 || !Inside(view, x, y) || IsWaterPixel(view, x, y) == 0;
  } else {
    const int32_t dx = insect.x16 - insect.previousX16, dy = insect.y16 - insect.previousY16;
    // Each flying step starts from the last one, gains 0 to 16 sixteenths of a pixel and turns by
    // -5 to 4 times 2048 angle units, so the insect tends to speed up along a wandering path.
    const int speed = int(TBVectorLength(dx, dy)) + 2 * (TBRandom() % 9);
    const int32_t angle = int32_t(TBVectorAngle(dx, dy)) + (int(TBRandom() % 10) - 5) * 2048;
    vx = int32_t((int64_t(TBCos(angle)) * speed) >> 14);
    vy = int32_t((int64_t(TBSin(angle)) * speed) >> 14);
  }
  insect.previousX16 = insect.x16;
  insect.previousY16 = insect.y16;
  insect.x16 += vx;
  insect.y16 += vy;

  const int32_t sx = (insect.x16 >> 4) - scene.scroll.x, sy = (insect.y16 >> 4) - scene.scroll.y;
  // The old pixel has been dealt with above, so a freed insect draws nothing more. Its slot can be
  // filled again from the next frame.
  if (!Inside(screen, sx, sy) || ++insect.age >= insect.lifetime) {
    insect = HatchInsect{};
    return;
  }
  *PixelAt(screen, sx, sy) = HatchInsectColour(scene.insect);
  scene.screen->AddDirtyRect(sx, sy, 1, 1, true);
  insect.screenX = sx;
  insect.screenY = sy;
}

HatchInsects& TheHatchInsects() {
  static HatchInsects insects;
  return insects;
}

void HatchStep() {
  FishingViewScene& scene = TheFishingViewScene();
  TBWinBuffer* screen = App().screen_buffer;
  if (!scene.IsOpen() || screen == nullptr) return;
  const TBBitmap view = scene.picture().AsBitmap();
  const TBRect seen = scene.VisibleRect();
  const RiverAmbience now = RiverAmbienceNow();
  // The scene points at the local bitmap, which lasts only for this call; Step keeps just the
  // origin and rotation.
  TheHatchInsects().Step(
      {screen, &view, {seen.x, seen.y}, scene.view().origin(), scene.view().rotation(), now.hatch, now.insect});
}
