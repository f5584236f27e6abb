// The fishing view's drawing over a tiny river made here: tiles turned by their codes, overlays
// only where their feature is active, only the rows the play window shows, a tile at a time, the
// objects on top; and the rendering tool drawing the same from installed volumes.
#include "tools/data/fishing_view_png.h"

#include <gtest/gtest.h>

#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_test_files.h"
#include "tools/data/anim_writer.h"
#include "tools/data/bitmap_png.h"
#include "tools/data/bitmap_writer.h"
#include "tools/data/volume_writer.h"
#include "world/fishing_view_scene.h"
#include "world/section_map.h"

namespace {

constexpr uint8_t kLand = 40, kWater = 100, kMark = 200, kObject = 222;

BitmapPicture Filled(uint8_t left, uint8_t right) {
  BitmapPicture p(60, 60, 1);
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 60; ++x) p.Row(y)[x] = x < 30 ? left : right;
  }
  return p;
}

TBPalette GreyPalette() {
  TBPaletteEntry entries[256];
  for (int i = 0; i < 256; ++i) entries[i] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
  return TBPalette(entries, 0, 256);
}

// Pictures: tiles 0 land, 1 water, 2 water on the left half; overlay 0 a mark in its top-left
// corner; object 300 an 8 x 8 square.
std::vector<std::pair<std::string, std::string>> RiverPictures() {
  const TBPalette palette = GreyPalette();
  std::vector<std::pair<std::string, std::string>> files;
  std::string bytes;
  const BitmapPicture tiles[] = {Filled(kLand, kLand), Filled(kWater, kWater), Filled(kWater, kLand)};
  EXPECT_TRUE(WriteTbb(tiles, &palette, bytes));
  files.emplace_back("tbcr.bmp", bytes);
  BitmapPicture mark(60, 60, 1);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) mark.Row(y)[x] = kMark;
  }
  EXPECT_TRUE(WriteTbb(std::span(&mark, 1), &palette, bytes));
  files.emplace_back("tt.bmp", bytes);
  AnimDesign object;
  object.width = object.height = 8;
  object.frames.push_back(AnimFrame({0, 0, 8, 8}).Rect(0, 0, 8, 8, kObject, kObject));
  std::string error;
  EXPECT_TRUE(WriteAnm(object, bytes, error)) << error;
  files.emplace_back("riv300.anm", bytes);
  return files;
}

// Screen 1: water, tile 0 the half-water picture a quarter turned, tile 1 land; records: tile 2
// an active overlay, tile 3 an inactive one, tile 5 the object at (10, 20).
ScreenRecord RiverScreen() {
  ScreenRecord s;
  s.tiles.fill(1);
  s.tiles[0] = 2 | (4 << 12);
  s.tiles[1] = 0;
  s.records[2] = {.overlay = 1, .feature = 5, .featureActive = 1};
  s.records[3] = {.overlay = 1, .feature = 0, .featureActive = 0};
  s.records[5] = {.object = 300, .objectX = 10, .objectY = 20, .feature = 5, .featureActive = 1};
  return s;
}

uint8_t Pixel(TBBuffer& b, int x, int y) { return *b.PixelAddress(x, y); }

class FishingViewDrawTest : public TBScratchDirTest {
 protected:
  void SetUp() override {
    TBScratchDirTest::SetUp();
    for (const auto& [name, bytes] : RiverPictures()) WriteFile(name, bytes);
    WriteFile("screensr.scr", WriteScreenLibrary({RiverScreen()}));
  }
  void TearDown() override {
    TBResource::DestroyAll();
    TBScratchDirTest::TearDown();
  }
};

}  // namespace

TEST_F(FishingViewDrawTest, TilesOverlaysAndObjects) {
  FishingViewScene scene;
  ASSERT_TRUE(scene.pictures().Use(0));
  scene.view().LoadScreen(1);
  TBBuffer& picture = scene.picture();
  picture.Clear(0);
  EXPECT_EQ(scene.DrawTiles(), 196);
  EXPECT_EQ(scene.DrawTiles(), 0);  // nothing is dirty any more
  // The quarter turn puts the water half on top.
  EXPECT_EQ(Pixel(picture, 45, 10), kWater);
  EXPECT_EQ(Pixel(picture, 45, 50), kLand);
  EXPECT_EQ(Pixel(picture, 90, 30), kLand);
  EXPECT_EQ(Pixel(picture, 150, 30), kWater);
  // The overlay shows over tile 2 only, where its feature is active.
  EXPECT_EQ(Pixel(picture, 125, 5), kMark);
  EXPECT_EQ(Pixel(picture, 135, 15), kWater);
  EXPECT_EQ(Pixel(picture, 185, 5), kWater);
  // The object lands at its offset inside tile 5.
  scene.DrawObjectsIntoPicture();
  EXPECT_EQ(Pixel(picture, 300 + 10, 20), kObject);
  EXPECT_EQ(Pixel(picture, 300 + 17, 27), kObject);
  EXPECT_EQ(Pixel(picture, 300 + 18, 28), kWater);
  scene.Close();
}

TEST_F(FishingViewDrawTest, APlayWindowGetsItsRowsAndATileAtATime) {
  FishingViewScene scene;
  ASSERT_TRUE(scene.pictures().Use(0));
  scene.SetPlaySize(640, 480);
  EXPECT_EQ(scene.VisibleRect(), (TBRect{100, 360, 640, 480}));
  scene.view().LoadScreen(1);
  TBBuffer& picture = scene.picture();
  picture.Clear(0);
  // Columns 1..12, rows 6..13 and the two above them.
  EXPECT_EQ(scene.DrawTiles(), 12 * 10);
  EXPECT_EQ(Pixel(picture, 30, 400), 0);
  EXPECT_EQ(Pixel(picture, 90, 4 * 60 + 5), kWater);
  EXPECT_EQ(Pixel(picture, 90, 3 * 60 + 5), 0);

  FishingViewScene one;
  ASSERT_TRUE(one.pictures().Use(0));
  one.view().LoadScreen(1);
  int drawn = 0;
  while (one.painter().DrawOneTile(one.view(), one.pictures(), one.picture())) ++drawn;
  EXPECT_EQ(drawn, 196);
  EXPECT_EQ(Pixel(one.picture(), 45, 10), kWater);
  scene.Close();
  one.Close();
}

TEST_F(FishingViewDrawTest, TheToolDrawsTheViewFromInstalledVolumes) {
  std::vector<uint32_t> cells(kSectionCellCount);
  // Screen 1 at (10, 10) and, so that the angler has ground behind, at (10, 11).
  cells[10 * 640 + 10] = cells[11 * 640 + 10] = EncodeSectionCell({.screen = 1, .coarseDepth = 2});
  std::string map, base, river, error;
  ASSERT_TRUE(WriteSectionMap(cells, map));
  VolumeEntries base_entries = {{"screensr.scr", WriteScreenLibrary({RiverScreen()})}};
  for (const auto& file : RiverPictures()) base_entries.push_back(file);
  ASSERT_TRUE(PackVolume(base_entries, {}, base, error)) << error;
  ASSERT_TRUE(PackVolume({{SectionMapFileName(7, 0), map}}, {}, river, error)) << error;
  WriteFile("resource.tbv", base);
  WriteFile("RIVER 7.TBV", river);

  FishingViewRequest request;
  request.install = dir_;
  request.river = 7;
  request.column = request.row = 10;
  request.heading = 49152;  // looking north: the screen lies unturned in the view's lower half
  ASSERT_TRUE(RenderFishingView(request, Path("view.png"), error)) << error;
  BitmapPicture png;
  ASSERT_TRUE(ReadPngInPalette(Path("view.png"), GreyPalette(), png, error)) << error;
  ASSERT_EQ(png.width, 840);
  ASSERT_EQ(png.height, 840);
  // The angler stands in the screen's middle: its top row is view row 6.
  EXPECT_EQ(png.Row(6 * 60 + 10)[45], kWater);  // the turned tile: water above ...
  EXPECT_EQ(png.Row(6 * 60 + 50)[45], kLand);   // ... land below
  EXPECT_EQ(png.Row(6 * 60 + 20)[310], kObject);
  EXPECT_EQ(png.Row(5 * 60)[100], kLand);  // no screen north of it: the empty tile

  request.river = 8;
  EXPECT_FALSE(RenderFishingView(request, Path("none.png"), error));
  EXPECT_NE(error.find("RIVER 8.TBV"), std::string::npos) << error;
}
