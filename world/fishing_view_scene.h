// The fishing view as it is shown: the view state, its 840 x 840 picture, the picture sets and
// the painter, put together the same way for the running game and for the rendering tool.
#pragma once

#include <memory>

#include "toolbox/core/tb_types.h"
#include "world/fishing_view.h"
#include "world/fishing_view_draw.h"
#include "world/sky_pictures.h"

class TBBuffer;
class TBPalette;

class FishingViewScene {
 public:
  FishingViewScene();
  ~FishingViewScene();

  // Stands the angler at (x, y) with the heading under the sky's pictures and draws every
  // visible tile. False when the tile pictures are missing.
  bool Open(int32_t x, int32_t y, int heading, int sky);
  // The heading of the four quadrants whose view of (x, y) shows the most water.
  int HeadingFacingWater(int32_t x, int32_t y, int sky);
  // A place to stand near (x, y): the land nearest to it at the water's edge, looking at the
  // water; without an edge in sight, (x, y) itself facing the most water.
  struct Stand {
    TBPoint at;
    int heading = 0;
  };
  Stand StandFacingWater(TBPoint near, int sky);
  // Turns to the heading (refilling the view) and redraws what changed.
  void Turn(int heading);
  // Scrolls one tile and redraws what changed.
  bool Scroll(int dx, int dy);
  // Redraws the whole view under another sky's pictures; false (the old pictures kept) when that
  // sky's tile set is missing.
  bool UseSky(int sky);
  void Close();
  bool IsOpen() const { return open_; }

  // The play window's size: which part of the view is drawn and shown.
  void SetPlaySize(int32_t width, int32_t height) { painter_.SetVisible(width, height); }
  TBRect VisibleRect() const { return painter_.VisibleRect(); }

  // Draws the dirty tiles into the picture.
  int DrawTiles() { return painter_.DrawDirtyTiles(view_, pictures_, *picture_); }
  // One frame for the play window: the visible part of the picture at the target's (0, 0), the
  // objects on top, animations advanced.
  void DrawFrame(TBBuffer& target);
  // The objects straight into the view's own picture (a still for the rendering tool).
  void DrawObjectsIntoPicture();

  // The view picture's palette index at world (x, y) when it is water, 0 when not, -1 when the
  // point is off the picture.
  int WaterPixelAt(int32_t x, int32_t y) const;

  FishingView& view() { return view_; }
  FishingViewPainter& painter() { return painter_; }
  SkyPictures& pictures() { return pictures_; }
  TBBuffer& picture() { return *picture_; }
  // The pictures' palette: "fishing.pal", or the tile set's own when that is missing.
  bool LoadPalette(TBPalette& palette);

 private:
  int CurrentSpeedAtAngler() const;

  FishingView view_;
  FishingViewPainter painter_;
  SkyPictures pictures_;
  std::unique_ptr<TBBuffer> picture_;
  bool open_ = false;
};

// The running game's scene.
FishingViewScene& TheFishingViewScene();
