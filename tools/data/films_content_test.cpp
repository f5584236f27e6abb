#include <gtest/gtest.h>

#include <algorithm>

#include "platform/film_reader.h"
#include "tools/data/data_set.h"
#include "tools/data/film_art.h"
#include "tools/data/palette_plan.h"
#include "tools/data/palette_writer.h"

void AddFilmContent(DataSet& data);

namespace {

struct ReadFilm {
  int width = 0, height = 0;
  std::vector<plat::FilmPicture> pictures;
  size_t sound_bytes = 0;
};

ReadFilm Read(const std::string& bytes) {
  ReadFilm film;
  std::string error;
  auto reader = plat::FilmReader::OpenBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), {}, error);
  if (!reader) {
    ADD_FAILURE() << error;
    return film;
  }
  film.width = reader->Width();
  film.height = reader->Height();
  // The sound is taken as it plays, a frame's worth after each picture, and the rest at the end.
  plat::FilmPicture picture;
  std::vector<uint8_t> sound(1 << 16);
  while (reader->NextPicture(picture)) {
    film.pictures.push_back(picture);
    if (reader->HasSound()) film.sound_bytes += reader->ReadSound(sound.data(), 4410);
  }
  for (size_t got; reader->HasSound() && (got = reader->ReadSound(sound.data(), sound.size())) > 0;)
    film.sound_bytes += got;
  return film;
}

// Pixels of the area whose indices lie in the range.
int Count(const plat::FilmPicture& p, TBRect area, palette_plan::Range range) {
  int count = 0;
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x) {
      const int index = p.pixels[size_t(y) * p.width + x];
      count += index >= range.first && index <= range.Last();
    }
  return count;
}

class FilmsContent : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    data_ = new DataSet;
    // The intro is quantised to the title's palette, which the title step makes.
    data_->AddResource("title2.pal", WriteRiffPalette(FishingPalette()));
    AddFilmContent(*data_);
  }
  static void TearDownTestSuite() {
    delete data_;
    data_ = nullptr;
  }
  static DataSet* data_;
};
DataSet* FilmsContent::data_ = nullptr;

TEST_F(FilmsContent, EveryFilmTheGameNamesPlaysBackWithSound) {
  ASSERT_TRUE(data_->errors.empty()) << data_->errors.front();
  struct Expected {
    const char* name;
    int width, height;
  };
  const Expected films[] = {{"Pondara.avi", 640, 480},  {"HOW2FISH.AVI", 320, 240}, {"HOW2CAST.AVI", 320, 240},
                            {"HOW2DRY.AVI", 320, 240},  {"HOW2nmph.AVI", 320, 240}, {"HOW2strm.AVI", 320, 240},
                            {"HOW2Mend.AVI", 320, 240}, {"PREV01.AVI", 320, 240},   {"ANGLE1.AVI", 320, 240},
                            {"ANGLE2.AVI", 320, 240},   {"ANGLE3.AVI", 320, 240}};
  for (const Expected& e : films) {
    SCOPED_TRACE(e.name);
    ASSERT_TRUE(data_->media_files.count(e.name));
    const ReadFilm film = Read(data_->media_files.at(e.name));
    EXPECT_EQ(film.width, e.width);
    EXPECT_EQ(film.height, e.height);
    ASSERT_GE(film.pictures.size(), 50u);  // five seconds at least
    const int64_t ms = film.pictures.back().time_ms + 100;
    // The sound lasts as long as the pictures: 22050 16-bit samples a second.
    EXPECT_NEAR(double(film.sound_bytes), double(ms) * 44.1, 44.1 * 100);
    // Something moves all through the film.
    EXPECT_NE(film.pictures[film.pictures.size() / 2].pixels, film.pictures.back().pixels);
  }
  EXPECT_TRUE(data_->resource_entries.count("cinepak.PAL"));
}

TEST_F(FilmsContent, TutorialsShowTheCasterTheirCaptionAndTheirTackle) {
  for (const char* name : {"HOW2FISH.AVI", "HOW2DRY.AVI", "HOW2Mend.AVI"}) {
    SCOPED_TRACE(name);
    const ReadFilm film = Read(data_->media_files.at(name));
    ASSERT_FALSE(film.pictures.empty());
    const plat::FilmPicture& first = film.pictures.front();
    // The angler's hands and face at the foot of the picture, in skin colours.
    EXPECT_GT(Count(first, {110, 150, 100, 90}, palette_plan::kSkin), 4);
    // The caption's letters in the interface greys along the top.
    EXPECT_GT(Count(first, {0, 0, film::kWidth, 40}, {palette_plan::kInterfaceGreys + 12, 4}), 200);
    // The lure or fly on its card in the lower right corner.
    const int card = Count(first, {240, 160, 80, 80}, palette_plan::kInterface);
    EXPECT_GT(card, 400);
  }
}

}  // namespace
