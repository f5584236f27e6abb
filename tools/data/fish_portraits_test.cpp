/*
 * Checks the drawn fish by measurement instead of against stored pictures. Look boils a picture
 * down to nine mean colour values and a share of dark pixels, and Distance gives the straight-line
 * distance between two such sets. One test checks size, coverage and free edges; the other demands
 * a minimum distance between chosen types and between everyday and prize looks.
 */
#include "tools/data/fish_portraits.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "records/live_well_layout.h"

namespace lw = live_well_layout;

namespace {

// What the eye takes in at a glance: the colour of the back, the flank and the belly, and how
// much of the fish is dark spotting.
std::array<float, 10> Look(const Canvas& c) {
  // Starting top below the canvas and bottom above it lets the first fish pixel set both. They
  // span the whole fish, while the averages below use only its middle columns.
  int top = c.Height(), bottom = -1;
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      if (c.Material(x, y) != kPortraitFish) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  std::array<float, 10> look{};
  std::array<int, 3> n{};
  int dark = 0, all = 0;
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = c.Width() / 5; x < c.Width() * 3 / 5; ++x) {  // the body, clear of head and tail
      if (c.Material(x, y) != kPortraitFish) continue;
      // Splits the height into thirds: with top 10 and bottom 39, row 20 gives 10 * 3 / 30 = 1,
      // the flank, and row 39 gives 2, the belly.
      const int band = std::min(2, (y - top) * 3 / std::max(1, bottom - top + 1));
      const Rgb p = c.Color(x, y);
      look[size_t(band) * 3] += p.r, look[size_t(band) * 3 + 1] += p.g, look[size_t(band) * 3 + 2] += p.b;
      ++n[size_t(band)];
      dark += p.r + p.g + p.b < 150;
      ++all;
    }
  }
  for (size_t band = 0; band < 3; ++band) {
    for (size_t k = 0; k < 3; ++k) look[band * 3 + k] /= float(std::max(1, n[band]));
  }
  // Per thousand, so that spotting weighs like a colour: 50 dark pixels in 1000 count as much as a
  // change of 50 in one mean.
  look[9] = 1000.f * float(dark) / float(std::max(1, all));
  return look;
}

float Distance(const std::array<float, 10>& a, const std::array<float, 10>& b) {
  float d = 0;
  for (size_t i = 0; i < a.size(); ++i) d += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(d);
}

TEST(FishPortraits, EveryPictureHoldsAWholeFish) {
  const std::vector<Canvas> pictures = FishPortraits();
  ASSERT_EQ(int(pictures.size()), lw::kFishPictureCount);
  for (size_t i = 0; i < pictures.size(); ++i) {
    const Canvas& c = pictures[i];
    EXPECT_EQ(c.Width(), lw::kPictureWidth);
    EXPECT_EQ(c.Height(), lw::kPictureHeight);
    int fish = 0, edge = 0;
    for (int y = 0; y < c.Height(); ++y) {
      for (int x = 0; x < c.Width(); ++x) {
        const bool on = c.Material(x, y) == kPortraitFish;
        fish += on;
        edge += on && (x == 0 || y == 0 || x == c.Width() - 1 || y == c.Height() - 1);
      }
    }
    EXPECT_GT(fish, c.Width() * c.Height() / 6) << "picture " << i;
    EXPECT_EQ(edge, 0) << "picture " << i << " is cut off at the edge";
  }
}

TEST(FishPortraits, TheFishAnAnglerKnowsApartLookApart) {
  const std::vector<Canvas> pictures = FishPortraits();
  // Brown trout, rainbow, brook trout, steelhead, king salmon, whitefish.
  const int types[] = {0, 1, 3, 7, 10, 16};
  for (int a : types) {
    for (int b : types) {
      // Takes each pair once and no type with itself: six types give 15 comparisons.
      if (a >= b) continue;
      EXPECT_GT(Distance(Look(pictures[size_t(a)]), Look(pictures[size_t(b)])), 60.f) << a << " and " << b;
    }
  }
  // A prize look differs from the fish's everyday one.
  for (int type : {0, 1, 3, 7, 11, 15}) {
    const int prize = lw::FishPicture(type, true, 0);
    EXPECT_GT(Distance(Look(pictures[size_t(type)]), Look(pictures[size_t(prize)])), 20.f) << type;
  }
}

}  // namespace
