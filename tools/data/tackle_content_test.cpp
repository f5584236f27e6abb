/*
 * Checks that the generated catalogue lines, once parsed by the catalogue readers, give back the
 * fixed tackle names they were built from. Each test builds the lines once and parses them afresh
 * for each selection. The picture counters run across the nested loops, so those loops must visit
 * the items in catalogue order.
 */
#include "tools/data/tackle_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fishing/tackle_catalogue.h"
#include "fishing/tackle_names.h"

namespace {

// The views borrow the text, so the vector passed in must outlive them.
std::vector<std::string_view> Views(const std::vector<std::string>& lines) {
  return std::vector<std::string_view>(lines.begin(), lines.end());
}

TEST(TackleContent, TheRodCatalogueReadsBackAsTheFixedRods) {
  const std::vector<std::string> lines = RodCatalogueLines();
  const RodCatalogue fixed = FixedRodCatalogue();
  for (uint32_t number = 0; number < uint32_t(tackle::kRodCount); ++number) {
    RodSelection rod;
    ASSERT_TRUE(RodFromNumber(number, fixed, rod));
    RodCatalogue read;
    ReadRodCatalogue(Views(lines), rod, read);
    ASSERT_EQ(read.RodTotal(), tackle::kRodCount);
    EXPECT_EQ(read.line_type_count, fixed.line_type_count);
    const tackle::RodAction& action = tackle::RodTypes()[rod.rod_type].actions[rod.action];
    // Has to stop the test on a mismatch, since the next line indexes line_names by rod.line.
    ASSERT_EQ(read.line_names.size(), action.lines.size());
    EXPECT_EQ(read.line_names[rod.line], action.lines[rod.line]);
    EXPECT_EQ(read.action_names[rod.action], action.name);
  }
}

TEST(TackleContent, EveryLureAndFlyReadsBackWithItsNameSizesAndPicture) {
  const std::vector<std::string> lines = LureCatalogueLines();
  const auto categories = tackle::LureCategories();
  uint32_t fly_pictures = 0, lure_pictures = 0;
  for (uint32_t c = 0; c < categories.size(); ++c) {
    for (uint32_t t = 0; t < categories[c].types.size(); ++t) {
      const auto patterns = categories[c].types[t].patterns;
      for (uint32_t p = 0; p < patterns.size(); ++p) {
        LureSelection lure;
        lure.category = c;
        lure.type = t;
        lure.pattern = p;
        LureCatalogue read;
        ReadLureCatalogue(Views(lines), lure, read);
        ASSERT_EQ(read.type_count[c], int(categories[c].types.size()));
        ASSERT_EQ(read.pattern_count[c][t], int(patterns.size()));
        EXPECT_EQ(read.pattern_names[p], patterns[p]);
        EXPECT_NE(read.imitation_class[p], 0u) << patterns[p] << ": every item imitates something";
        if (tackle::IsFlyCategory(c)) {
          EXPECT_FALSE(read.fly_sizes.empty()) << patterns[p];
          EXPECT_EQ(read.picture_number, fly_pictures++) << patterns[p];
          EXPECT_EQ(read.size_names.size(), size_t(tackle::kFlySizes));
        } else {
          // The number read is that of the type's first picture, counted from 1. With number 9 and
          // pattern 2 the sum is 9 + 2 - 1 = 10, the lure's index counted from 0.
          EXPECT_EQ(read.picture_number + p - 1, lure_pictures++) << patterns[p];
          EXPECT_EQ(read.size_names, (std::vector<std::string>{"Small", "Medium", "Large"}));
        }
      }
    }
  }
  // The default fly: Blue-Winged Olive from size 16.
  LureCatalogue bwo;
  ReadLureCatalogue(Views(lines), DefaultLure(true), bwo);
  // Calling front() on an empty vector is undefined, so this is asserted first. The default size
  // must be the first of the fly's range.
  ASSERT_FALSE(bwo.fly_sizes.empty());
  EXPECT_EQ(bwo.fly_sizes.front(), DefaultLure(true).size);
}

}  // namespace
