// How the virtual screen fills a real output of another size: as large as it can be with its
// aspect kept, centred, sharp (whole pixels) at a whole multiple of its size or close below the
// largest size, smooth otherwise.
#pragma once

#include "toolbox/core/tb_types.h"

namespace plat {

struct ScreenFit {
  TBRect picture;        // where the screen goes on the output
  bool sharp = false;    // a whole multiple, drawn with nearest pixels
  bool borders = false;  // the picture leaves part of the output uncovered
};

ScreenFit FitScreen(int screen_w, int screen_h, int output_w, int output_h);

}  // namespace plat
