// Drawing the fishing view into its 840 x 840 picture: tiles and their overlays through the dirty
// flags (all at once, or one per call spread over idle frames), and the tiles' animated objects
// on top, each frame.
#pragma once

#include <vector>

#include "toolbox/core/tb_types.h"

class FishingView;
class SkyPictures;
class TBBuffer;

class FishingViewPainter {
 public:
  // The play window shows the view's lower middle part: the columns it spans and its rows plus
  // two above are drawn. The default is the whole view.
  void SetVisible(int32_t playWidth, int32_t playHeight);
  // The part of the view the play window shows (horizontal offset 420 - width / 2, vertical
  // 840 - height).
  TBRect VisibleRect() const { return visible_; }

  // Draws every dirty visible tile into the picture; the number drawn.
  int DrawDirtyTiles(FishingView& view, SkyPictures& pictures, TBBuffer& picture);
  // Draws the next dirty visible tile at the cursor (restarting when the origin moved); false
  // when a whole round found nothing to draw.
  bool DrawOneTile(FishingView& view, SkyPictures& pictures, TBBuffer& picture);
  // Draws each tile's object at (column x 60 + objectX, row x 60 + objectY) - offset into the
  // target and advances its animation by a frame; animations load on first use, in the calm or
  // rough variant for the current speed at the angler's screen.
  void DrawObjects(FishingView& view, TBBuffer& target, TBPoint offset, int currentSpeed);

 private:
  bool Visible(int position) const;
  void DrawTile(FishingView& view, SkyPictures& pictures, TBBuffer& picture, int position);
  void KeepPictures(FishingView& view, SkyPictures& pictures);

  TBRect visible_ = {0, 0, 840, 840};
  int first_row_ = 0, first_column_ = 0, end_column_ = 14;
  int cursor_ = 0;
  int cursor_generation_ = -1;
};
