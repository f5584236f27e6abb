#include "platform/screen_fit.h"

#include <algorithm>
#include <cmath>

namespace plat {
namespace {
// A whole multiple this close to the largest scale is preferred to smoothing: the picture stays
// sharp and loses a tenth of its size at most.
constexpr double kSharpShare = 0.9;
}  // namespace

ScreenFit FitScreen(int screen_w, int screen_h, int output_w, int output_h) {
  ScreenFit fit;
  if (screen_w <= 0 || screen_h <= 0 || output_w <= 0 || output_h <= 0) return fit;
  const double largest = std::min(double(output_w) / screen_w, double(output_h) / screen_h);
  const double whole = std::floor(largest);
  fit.sharp = whole >= 1 && whole >= kSharpShare * largest;
  const double scale = fit.sharp ? whole : largest;
  const int w = std::clamp(int(std::lround(screen_w * scale)), 1, output_w);
  const int h = std::clamp(int(std::lround(screen_h * scale)), 1, output_h);
  fit.picture = {(output_w - w) / 2, (output_h - h) / 2, w, h};
  fit.borders = w < output_w || h < output_h;
  return fit;
}

}  // namespace plat
