#include "platform/screen_fit.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(ScreenFitTest, LargestPictureWithTheAspectKept) {
  const struct {
    int output_w, output_h;
    TBRect picture;
    bool sharp, borders;
  } cases[] = {
      {1024, 768, {0, 0, 1024, 768}, true, false},       // the screen's own size
      {2048, 1536, {0, 0, 2048, 1536}, true, false},     // twice
      {1920, 1080, {240, 0, 1440, 1080}, false, true},   // a wide monitor: smooth, not 1:1 in a frame
      {2560, 1600, {256, 32, 2048, 1536}, true, true},   // twice fits and loses little: sharp
      {800, 600, {0, 0, 800, 600}, false, false},        // smaller than the screen
      {1280, 1024, {0, 32, 1280, 960}, false, true},     // taller than wide
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.output_w) + "x" + std::to_string(c.output_h));
    const ScreenFit fit = FitScreen(1024, 768, c.output_w, c.output_h);
    EXPECT_EQ(fit.picture, c.picture);
    EXPECT_EQ(fit.sharp, c.sharp);
    EXPECT_EQ(fit.borders, c.borders);
  }
  EXPECT_TRUE(FitScreen(1024, 768, 0, 0).picture.Empty());
}

}  // namespace
}  // namespace plat
