/*
 * Checks the composed screens corner by corner, going from a screen's tile numbers through the
 * atlas to the corner kinds of each tile. The seam test turns screens as a laid-out river places
 * them and compares the corners where two neighbours touch. The other two tests walk the shared
 * library alone, checking its numbering, water styles and feature records. Tile numbers mean
 * something only in the atlas the screens were composed with, so each test keeps one atlas for
 * everything it composes.
 */
#include "tools/data/river_screens.h"

#include <gtest/gtest.h>

#include <set>

#include "tools/data/river_course.h"
#include "tools/data/river_definitions.h"

namespace {

using namespace rivers;

constexpr int kLast = kScreenTiles;  // corners run 0 .. 14

bool Wet(uint8_t corner) { return corner == kShallowCorner || corner == kDeepCorner; }

// The corner (x, y) of a screen as stored, from the tile that owns it.
uint8_t FileCorner(const ScreenRecord& record, const TileAtlas& atlas, int x, int y) {
  // There are 15 corners but 14 tiles a side, so corner 14 is read from the far side of tile 13.
  const int column = std::min(x, kLast - 1), row = std::min(y, kLast - 1);
  const TileKey& key = atlas.Keys()[record.tiles[size_t(row * kScreenTiles + column)] & 0xFFF];
  return key.corners[size_t((y > row ? 2 : 0) + (x > column ? 1 : 0))];
}

// The corner (x, y) of the screen as it lies on the map, turned by `rotation`.
uint8_t MapCorner(const ScreenRecord& record, const TileAtlas& atlas, int rotation, int x, int y) {
  // Rotation counts 4 to a quarter turn. With rotation 4, map corner (14, 0) becomes stored corner
  // (0, 0): the stored top left lies at the top right.
  for (int q = 0; q < rotation / 4; ++q) {  // undo the clockwise turns one by one
    const int fx = y, fy = kLast - x;
    x = fx;
    y = fy;
  }
  return FileCorner(record, atlas, x, y);
}

struct Library {
  // Must stay declared before the screens: members are initialised in this order, and composing
  // them fills the atlas.
  TileAtlas atlas;
  std::vector<ComposedScreen> shared = ComposeSharedLibrary(atlas);
};

TEST(RiverScreensTest, BanksMeetAtEverySeamOfTheMap) {
  Library library;
  for (int r : {2, 1}) {  // a river joined on the right and one joined at the bottom
    const RiverDefinition& river = RiverDefinitions()[size_t(r)];
    const std::vector<ComposedScreen> specials = ComposeSpecialScreens(LandTypesInUse(river), river.number, library.atlas);
    const SectionPlan plan = LayOutRiver(river)[1];
    // Special numbers start one above the base and shared ones at 1, hence the - 1 in both. Screen
    // 0 has no record and must be skipped before this is called.
    const auto recordOf = [&](const PlacedScreen& p) -> const ScreenRecord& {
      return p.screen > kSpecialScreenBase ? specials[size_t(p.screen - kSpecialScreenBase - 1)].record
                                           : library.shared[size_t(p.screen - 1)].record;
    };
    int seams = 0;
    for (int row = 0; row < kSectionRows; ++row)
      for (int column = 0; column < kSectionColumns; ++column) {
        const PlacedScreen& a = plan.At(column, row);
        if (a.screen == 0) continue;
        // Looking only right and down visits each seam once.
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
          if (!SectionPlan::Inside(column + dx, row + dy)) continue;
          const PlacedScreen& b = plan.At(column + dx, row + dy);
          if (b.screen == 0) continue;
          ++seams;
          for (int k = 0; k <= kLast; ++k) {
            const uint8_t here = dx ? MapCorner(recordOf(a), library.atlas, a.rotation, kLast, k)
                                    : MapCorner(recordOf(a), library.atlas, a.rotation, k, kLast);
            const uint8_t there = dx ? MapCorner(recordOf(b), library.atlas, b.rotation, 0, k)
                                     : MapCorner(recordOf(b), library.atlas, b.rotation, k, 0);
            // Only wet against dry has to agree; shallow may meet deep.
            ASSERT_EQ(Wet(here), Wet(there)) << river.name << " seam at " << column << "," << row << " +" << dx << ","
                                             << dy << " corner " << k;
          }
        }
      }
    // Keeps the test from passing on a nearly empty plan.
    EXPECT_GT(seams, 1000);
  }
}

TEST(RiverScreensTest, LibraryNumbersTellLandTypeAndFlowingWater) {
  Library library;
  ASSERT_EQ(library.shared.size(), size_t(kLandTypeCount * kScreensPerLandType));
  for (size_t i = 0; i < library.shared.size(); ++i) {
    // Screen 133, for example, gives land 1, variant 1 and, as 132 % 88 is 44, flowing water.
    const int n = int(i) + 1, land = (n - 1) / 88, variant = (n - 1) % 44 + 1;
    const bool flowing = (n - 1) % 88 >= 44;
    const ComposedScreen& screen = library.shared[i];
    EXPECT_EQ(screen.record.number, uint32_t(n));
    const bool dry = variant == 32 || (variant >= 39 && variant <= 42);
    EXPECT_EQ(screen.water, !dry) << "screen " << n;
    for (uint16_t tile : screen.record.tiles) {
      const TileKey& key = library.atlas.Keys()[tile & 0xFFF];
      EXPECT_EQ(int(key.land), land) << "screen " << n;
      const bool wet = std::any_of(key.corners.begin(), key.corners.end(), Wet);
      // The style of a tile without wet corners is not checked.
      if (!wet) continue;
      EXPECT_EQ(key.style == WaterStyle::kStill, !flowing) << "screen " << n;
    }
  }
  // Tile numbers are masked to 12 bits, which can tell 4096 keys apart.
  EXPECT_LE(library.atlas.Keys().size(), 4096u);
}

TEST(RiverScreensTest, FeaturesAreKindsFishHoldByAndOverlaysShowThem) {
  Library library;
  const std::set<uint32_t> kinds = {2, 7, 10, 11, 12};
  std::set<uint32_t> seen;
  std::set<int> objects(std::begin(kBoulderObjects), std::end(kBoulderObjects));
  for (const ComposedScreen& screen : library.shared)
    for (size_t t = 0; t < screen.record.records.size(); ++t) {
      const TileRecord& r = screen.record.records[t];
      if (r.feature == 0) {
        EXPECT_EQ(r.overlay, 0);
        EXPECT_EQ(r.object, 0);
        continue;
      }
      EXPECT_TRUE(kinds.count(r.feature)) << r.feature;
      EXPECT_EQ(r.featureActive, 1);
      seen.insert(r.feature);
      EXPECT_LE(r.overlay, uint16_t(kOverlayCount));
      if (r.object) {
        EXPECT_TRUE(objects.count(r.object)) << r.object;
        EXPECT_GE(r.objectX, 0);
        // Offsets from 0 to 40 pass.
        EXPECT_LE(r.objectX + 40, 60 + 20);
      }
      // Fish hold in water: every corner of a featured tile but the bank's is wet.
      const TileKey& key = library.atlas.Keys()[screen.record.tiles[t] & 0xFFF];
      EXPECT_GE(std::count_if(key.corners.begin(), key.corners.end(), Wet), 2);
    }
  // Equality also demands that every kind occurs somewhere in the library.
  EXPECT_EQ(seen, kinds);
}

}  // namespace
