// Films through the real program: the intro film after the title, the casting demonstration
// from the Help menu ended by a key, the previews when the main menu idles, and films the
// player put in the media directory: another codec plays, a damaged one is passed over.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/film_reader.h"
#include "platform/film_test_files.h"
#include "tests/e2e/menu_buttons.h"
#include "tests/e2e/program_runner.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_volume.h"

namespace {

// Used two ways: as the reference films that screenshots are compared with, and as the source of
// the links in DataSetWith.
const std::string kMedia = PONDARA_BUILD_DIR "/data/media/";
// Logo and title passed over; the intro film is next.
const std::string kPastTheTitle = "wait 5\nkey space\nwait 5\nkey space\n";
// The Help menu's Gameplay Tutorials, then Casting Demo.
const std::string kCastingDemo = "click 345 9\nwait 3\nmove 400 74\nwait 3\nclick 545 74\n";
// Where the tutorials show: 320 x 240 in the middle of the main window.
constexpr int kTutorialX = 352, kTutorialY = 284, kTutorialW = 320, kTutorialH = 240;

// The tolerance bounds the sum of the three channel differences, not each one. With 12,
// differences of 4, 4 and 4 pass, while 5, 4 and 4 add up to 13 and fail.
bool Near(uint32_t shown, const plat::PaletteEntry& want, int tolerance) {
  const int dr = int((shown >> 16) & 0xFF) - want.red, dg = int((shown >> 8) & 0xFF) - want.green,
            db = int(shown & 0xFF) - want.blue;
  return std::abs(dr) + std::abs(dg) + std::abs(db) <= tolerance;
}

// The share of points of the area (x, y, w, h) of the screenshot that show the film picture
// scaled to it, for the picture that matches best.
double BestFrameMatch(const Picture& shot, const std::string& film, int x, int y, int w, int h) {
  std::string error;
  auto reader = plat::FilmReader::OpenFile(film, plat::FilmColors{}, error);
  // A film that cannot be opened scores 0, so a check that asks for more than 0.95 fails.
  if (!reader) return 0;
  double best = 0;
  // Which picture was on screen when the screenshot was taken is not known, so the film is read
  // from start to end and the highest score kept.
  for (plat::FilmPicture p; reader->NextPicture(p);) {
    int tried = 0, matched = 0;
    // Sampling each sixth pixel from 2 keeps the pass over a whole film cheap: a 320 x 240 area
    // gives 40 rows of 53 points, 2120 in all.
    for (int sy = 2; sy < h; sy += 6) {
      for (int sx = 2; sx < w; sx += 6) {
        // Nearest-pixel scaling into rows of palette indices. A 320 x 240 film shown at 640 x 480
        // takes point (14, 8) from column 7 of row 4, index 4 * 320 + 7 = 1287. Multiplying before
        // dividing matters: sy / h alone is 0 in integers.
        const uint8_t index = p.pixels[size_t(sy * p.height / h) * p.width + size_t(sx * p.width / w)];
        ++tried;
        matched += Near(shot.At(x + sx, y + sy), p.colors[index], 12);
      }
    }
    // Without the cast to double the integer division would give 0 for anything short of a full
    // match.
    best = std::max(best, double(matched) / tried);
  }
  return best;
}

// Reads a screenshot by its bare name. gtest's ASSERT macros need a void function, so a failed
// read is recorded with EXPECT and the caller still gets a picture back.
Picture Shot(const ProgramSandbox& box, const std::string& name) {
  Picture picture;
  EXPECT_TRUE(ReadPng(box.Path(name + ".png"), picture)) << name;
  return picture;
}

// A data set of the default's files but for one media file, which has these bytes instead.
std::string DataSetWith(const ProgramSandbox& box, const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string data = box.Path("data");
  // Creates the data directory along with its media directory, so it must come before the install
  // link is placed there.
  std::filesystem::create_directories(data + "/media");
  std::filesystem::create_directory_symlink(PONDARA_BUILD_DIR "/data/install", data + "/install");
  for (const auto& entry : std::filesystem::directory_iterator(kMedia)) {
    // The replaced name must not be linked: opening a link for writing follows it, and the fopen
    // below would then overwrite the film in the build directory that other tests compare with.
    if (entry.path().filename() != name) std::filesystem::create_symlink(entry.path(), data + "/media/" + entry.path().filename().string());
  }
  std::FILE* file = std::fopen((data + "/media/" + name).c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return data;
}

TEST(Films, TheIntroFilmFollowsTheTitleAndAKeyEndsIt) {
  ProgramSandbox box;
  const ProgramRun run = box.Run(kPastTheTitle + "wait 40\nscreenshot film.png\nkey space\nwait 40\nscreenshot menu.png\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  const std::string film = kMedia + "Pondara.avi";
  EXPECT_GT(BestFrameMatch(Shot(box, "film"), film, kE2ePlayX, kE2ePlayY, 640, 480), 0.95);
  // The main menu shows the same river, but its title and signs are over it.
  EXPECT_LT(BestFrameMatch(Shot(box, "menu"), film, kE2ePlayX, kE2ePlayY, 640, 480), 0.8) << "the film goes on";
}

TEST(Films, TheCastingDemoPlaysFromTheHelpMenuWithItsSoundAndEndsOnAKey) {
  ProgramSandbox box;
  const std::string log = box.Path("audio.log");
  // The screenshot has to come before the space key, which ends the film; the second one then
  // shows what is left in the same area.
  const ProgramRun run = box.Run(kE2eSkipIntro + kCastingDemo + "wait 30\nscreenshot demo.png\nkey space\nwait 5\n" +
                                     "screenshot after.png\n",
                                 {"PONDARA_AUDIO_LOG=" + log});
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  const std::string film = kMedia + "HOW2CAST.AVI";
  EXPECT_GT(BestFrameMatch(Shot(box, "demo"), film, kTutorialX, kTutorialY, kTutorialW, kTutorialH), 0.95);
  EXPECT_LT(BestFrameMatch(Shot(box, "after"), film, kTutorialX, kTutorialY, kTutorialW, kTutorialH), 0.5);
  const std::string played = ReadText(log);
  const size_t sound = played.find("stream voice=16");
  ASSERT_NE(sound, std::string::npos) << played;
  // The search starts at the stream's own entry, so a stop of voice 16 logged earlier does not
  // count as the end of this sound.
  EXPECT_NE(played.find("stop voice=16", sound), std::string::npos) << played;
}

TEST(Films, EveryTutorialOfTheHelpMenuShowsItsOwnFilm) {
  // The Help menu's two pop-ups and the rows of their items.
  const struct {
    const char* popup;
    const char* item;
    const char* film;
  } tutorials[] = {
      {"400 74", "545 92", "HOW2FISH.AVI"}, {"400 92", "545 92", "HOW2DRY.AVI"},  {"400 92", "545 110", "HOW2nmph.AVI"},
      {"400 92", "545 128", "HOW2strm.AVI"}, {"400 92", "545 146", "HOW2Mend.AVI"},
  };
  for (const auto& t : tutorials) {
    SCOPED_TRACE(t.film);
    ProgramSandbox box;
    // The pointer first rests on the pop-up's row, and the item, which lies in the column to the
    // right, is clicked after a short wait.
    const ProgramRun run = box.Run(kE2eSkipIntro + "click 345 9\nwait 3\nmove " + t.popup + "\nwait 3\nclick " + t.item +
                                   "\nwait 30\nscreenshot film.png\nkey space\nwait 5\n");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const Picture shot = Shot(box, "film");
    const double own = BestFrameMatch(shot, kMedia + t.film, kTutorialX, kTutorialY, kTutorialW, kTutorialH);
    EXPECT_GT(own, 0.95);
    for (const auto& other : tutorials) {
      // This compares pointers, not text. Both come from the same table and its names all differ,
      // so they are equal just for the row itself.
      if (other.film != t.film) {
        // The bound is the film's own score instead of a fixed share, so the tutorials may
        // resemble one another as long as the right one matches best.
        EXPECT_LT(BestFrameMatch(shot, kMedia + other.film, kTutorialX, kTutorialY, kTutorialW, kTutorialH), own) << other.film;
      }
    }
  }
}

TEST(Films, TheFirstCastPlaysTheCastingDemoOnce) {
  // The volume is mounted while the script for the trip is put together, then resources and
  // volumes are released again before the program runs.
  ASSERT_TRUE(TBMountVolume(PONDARA_BUILD_DIR "/data/install/resource.tbv", 0));
  const std::string to_the_water = E2eTripToTheWater();
  TBResource::DestroyAll();
  TBUnmountAllVolumes();
  const std::string water = std::to_string(kE2ePlayX + 320) + " " + std::to_string(kE2ePlayY + 300);

  ProgramSandbox box;
  const std::string film = kMedia + "HOW2CAST.AVI";
  // The mouse button is still down when the demo is photographed; it is released before the space
  // key ends the film.
  ProgramRun run = box.Run(to_the_water + "down " + water + "\nwait 10\nscreenshot demo.png\nup " + water +
                           "\nkey space\nwait 5\nscreenshot after.png\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_GT(BestFrameMatch(Shot(box, "demo"), film, kTutorialX, kTutorialY, kTutorialW, kTutorialH), 0.95);
  EXPECT_LT(BestFrameMatch(Shot(box, "after"), film, kTutorialX, kTutorialY, kTutorialW, kTutorialH), 0.5);
  EXPECT_NE(ReadText(box.ConfigDir() + "/PONDARA.INI").find("CastingAVI=1"), std::string::npos);

  // Seen once, never again.
  run = box.Run(to_the_water + "down " + water + "\nwait 10\nscreenshot again.png\nup " + water + "\nwait 5\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_LT(BestFrameMatch(Shot(box, "again"), film, kTutorialX, kTutorialY, kTutorialW, kTutorialH), 0.5);
}

TEST(Films, IdlingOnTheMainMenuPlaysARiversPreview) {
  ProgramSandbox box;
  // After the move no input is sent for the long wait, so the menu counts as idle. The click then
  // ends the previews.
  const ProgramRun run = box.Run(kE2eSkipIntro + "move 5 700\nwait 700\nscreenshot previews.png\nclick 5 700\nwait 5\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  const Picture shot = Shot(box, "previews");
  double best = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kMedia)) {
    // With a start position of 0, rfind can match at the beginning alone, which makes this a test
    // for the prefix. Which preview runs is left open, so the best score among them counts.
    if (entry.path().filename().string().rfind("PREV", 0) == 0) {
      best = std::max(best, BestFrameMatch(shot, entry.path().string(), kE2ePlayX, kE2ePlayY, 640, 480));
    }
  }
  EXPECT_GT(best, 0.95);
}

TEST(Films, AFilmOfAnotherCodecPutInPlaceOfOursPlays) {
  ProgramSandbox box;
  plat::test::TestFilm other;
  other.codec = "mpeg4";
  other.pixels = AV_PIX_FMT_YUV420P;
  // The same size as the tutorial area, so the comparison below can use one x and y for film and
  // screen without scaling.
  other.width = 320;
  other.height = 240;
  other.frames = 45;
  const std::vector<uint8_t> bytes = plat::test::WriteTestFilm(other);
  ASSERT_FALSE(bytes.empty());
  // The new film takes the name of the casting demo, so the usual menu item leads to it.
  const std::string data = DataSetWith(box, "HOW2CAST.AVI", bytes);
  const ProgramRun run =
      box.Run(kE2eSkipIntro + kCastingDemo + "wait 10\nscreenshot demo.png\nkey space\nwait 5\n", {"PONDARA_DATA_DIR=" + data});
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  const Picture shot = Shot(box, "demo");
  // Some picture of the film shows, in colours near its own.
  double best = 0;
  for (int n = 0; n < other.frames; ++n) {
    int tried = 0, matched = 0;
    for (int y = 4; y < other.height; y += 8) {
      for (int x = 4; x < other.width; x += 8) {
        ++tried;
        // Lossy coding and the conversion from YUV shift the colours, hence 60 where our own films
        // get 12: 20 off in each channel still passes.
        matched += Near(shot.At(kTutorialX + x, kTutorialY + y), plat::test::TestFilmColor(plat::test::TestFilmIndex(x, y, n)), 60);
      }
    }
    best = std::max(best, double(matched) / tried);
  }
  // The grid has 30 rows of 40 points, so more than 1080 of the 1200 must match within a single
  // picture.
  EXPECT_GT(best, 0.9);
}

TEST(Films, ADamagedFilmIsPassedOverAndTheGameGoesOn) {
  ProgramSandbox box;
  // The first 300 bytes of the real film: it begins as a film should and then breaks off.
  std::vector<uint8_t> cut(300);
  std::FILE* ours = std::fopen((kMedia + "HOW2CAST.AVI").c_str(), "rb");
  ASSERT_TRUE(ours);
  ASSERT_EQ(std::fread(cut.data(), 1, cut.size(), ours), cut.size());
  std::fclose(ours);
  const std::string data = DataSetWith(box, "HOW2CAST.AVI", cut);
  // The demo is chosen a second time after the failure, so the menu must still take clicks and the
  // program still end with status 0.
  const ProgramRun run = box.Run(kE2eSkipIntro + kCastingDemo + "wait 10\nscreenshot after.png\n" + kCastingDemo + "wait 5\n",
                                 {"PONDARA_DATA_DIR=" + data, "PONDARA_DEBUG=1"});
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_NE(run.stderr_text.find("TBAvi::Play: the film \"HOW2CAST.AVI\" cannot be played"), std::string::npos)
      << run.stderr_text;
  // Compared with the whole film from the build directory, since the cut one has no pictures to
  // offer.
  EXPECT_LT(BestFrameMatch(Shot(box, "after"), kMedia + "HOW2CAST.AVI", kTutorialX, kTutorialY, kTutorialW, kTutorialH), 0.5);
}

}  // namespace
