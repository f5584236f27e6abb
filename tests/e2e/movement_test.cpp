// Moving on the river: from the start on the bank the angler walks along the bank with the arrow
// keys and wades out until the water is too deep; gets into the boat and paddles the travelling
// view; crosses from a map click near the first join into the next section; and the travelling
// view keeps its window's place in the settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fishing/panel_layout.h"
#include "tests/e2e/menu_buttons.h"
#include "platform/files.h"
#include "tests/e2e/program_runner.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_volume.h"

namespace {

constexpr int kPlayX = kE2ePlayX, kPlayY = kE2ePlayY;

std::string Keys(const std::string& key, int times) {
  std::string script;
  for (int i = 0; i < times; ++i) script += "key " + key + "\nwait 1\n";
  return script;
}

bool Near(uint32_t a, uint32_t b) {
  for (int shift : {16, 8, 0}) {
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) return false;
  }
  return true;
}

// The fishing view ends where the control panel begins.
constexpr int kViewBottom = 480 - control_panel::kHeightWithoutPanel;

// The share of sampled pixels of the play window's rows from firstRow down to the view's bottom
// (the bank at the bottom by default) of `after` that show `before` moved right by dx.
double ShiftedBy(const Picture& before, const Picture& after, int dx, int firstRow = kViewBottom - 60) {
  int same = 0, tried = 0;
  for (int y = firstRow; y < kViewBottom; y += 2) {
    for (int x = 0; x + dx < 640; x += 3) {
      ++tried;
      same += Near(before.At(kPlayX + x, kPlayY + y), after.At(kPlayX + x + dx, kPlayY + y));
    }
  }
  return double(same) / tried;
}

// The script from the start to the fishing view of the third river, on its bank.
std::string ToTheThirdRiver() {
  EXPECT_TRUE(TBMountVolume(PONDARA_BUILD_DIR "/data/install/resource.tbv", 0));
  const std::string script = E2eTripToTheWater();
  TBResource::DestroyAll();
  TBUnmountAllVolumes();
  return script;
}

// Screenshots of the day's map and of the next section's page (its Downstream button).
void ShootTheFirstTwoSections(const ProgramSandbox& box, const std::string& to_map, const std::string& downstream,
                              Picture& map, Picture& next) {
  const ProgramRun run = box.Run(to_map + "screenshot map.png\nclick " + downstream + "\nwait 20\nscreenshot next.png\nquit\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  ASSERT_TRUE(ReadPng(box.Path("map.png"), map));
  ASSERT_TRUE(ReadPng(box.Path("next.png"), next));
}

}  // namespace

TEST(MovementWalk, TheAnglerWalksTheBankAndWadesOutUntilTheWaterIsTooDeep) {

  ProgramSandbox box;
  std::string script = ToTheThirdRiver();
  script += "screenshot start.png\n" + Keys("left", 14) + "wait 3\nscreenshot walked.png\n";
  // Out into the water: every refusal of too deep water is answered.
  for (int i = 0; i < 8; ++i) script += "answer 1\n";
  script += Keys("up", 200) + "wait 3\nscreenshot waded.png\nquit\n";
  const ProgramRun run = box.Run(script);
  ASSERT_EQ(run.status, 0) << run.stderr_text;

  Picture start, walked, waded;
  ASSERT_TRUE(ReadPng(box.Path("start.png"), start));
  ASSERT_TRUE(ReadPng(box.Path("walked.png"), walked));
  ASSERT_TRUE(ReadPng(box.Path("waded.png"), waded));
  // 14 steps of 5 pass the left margin once: the view scrolled one tile along the bank (the
  // light of the day may change the colours meanwhile, so the shifted picture only fits better).
  EXPECT_GT(ShiftedBy(start, walked, 60), ShiftedBy(start, walked, 0) + 0.05);
  // Straight out from the bank the river is soon too deep.
  EXPECT_NE(run.stderr_text.find("The water here is too deep to walk in."), std::string::npos) << run.stderr_text;
}

TEST(MovementWalk, AfterAWalkAlongTheBankTheAnglerIsStillDrawnWhereTheAnglerStands) {
  ProgramSandbox box;
  // Far enough right for the view to scroll several times, then a step back between pictures
  // (away from the margin, so the view stays put).
  std::string script = ToTheThirdRiver() + Keys("right", 60) + "wait 3\nscreenshot before.png\n" + Keys("left", 1) +
                       "wait 3\nscreenshot after.png\nquit\n";
  const ProgramRun run = box.Run(script);
  ASSERT_EQ(run.status, 0) << run.stderr_text;

  Picture before, after;
  ASSERT_TRUE(ReadPng(box.Path("before.png"), before));
  ASSERT_TRUE(ReadPng(box.Path("after.png"), after));
  // On the still bank only the stepping figure changes between the two pictures: it is drawn
  // where the angler is, in the middle of the view, not where the walk began.
  int changed = 0;
  long sumX = 0;
  for (int y = kViewBottom - 80; y < kViewBottom; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (Near(before.At(kPlayX + x, kPlayY + y), after.At(kPlayX + x, kPlayY + y))) continue;
      ++changed;
      sumX += x;
    }
  }
  ASSERT_GT(changed, 150) << "the figure moved (a glint on the water changes a few dozen)";
  EXPECT_NEAR(double(sumX) / changed, 320.0, 120.0);
}

TEST(MovementWalk, FromTheBankIntoTheBoatPaddledOnTheRiverAndBackToFish) {
  struct Boat {
    const char* name;
    std::string setting;
  };
  const std::string to_the_water = ToTheThirdRiver();
  for (const Boat& boat : {Boat{"drift boat", ""}, Boat{"canoe", "Boat Type=1\n"}}) {
    SCOPED_TRACE(boat.name);
    ProgramSandbox box;
    std::filesystem::create_directories(box.ConfigDir());
    ASSERT_TRUE(plat::WriteFileAtomically(box.ConfigDir() + "/PONDARA.INI", "[PONDARA]\nVideoMode=1024x768\n" + boat.setting));
    // Go To, Navigate: the travelling view, beside the boat; yes, get in.
    const std::string script = to_the_water + "answer 6\nclick 65 9\nwait 3\nclick 88 92\nwait 5\nscreenshot travel.png\n" +
                               Keys("right", 4) + Keys("up", 30) +
                               "wait 60\nscreenshot paddled.png\nkey space\nwait 10\nscreenshot fishing.png\nquit\n";
    const ProgramRun run = box.Run(script);
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_NE(run.stderr_text.find("Do you want to get back into the boat?"), std::string::npos) << run.stderr_text;

    Picture travel, paddled, fishing;
    ASSERT_TRUE(ReadPng(box.Path("travel.png"), travel));
    ASSERT_TRUE(ReadPng(box.Path("paddled.png"), paddled));
    ASSERT_TRUE(ReadPng(box.Path("fishing.png"), fishing));
    // The boat turned and moved; stopping to fish shows the fishing view's own picture again.
    EXPECT_LT(ShiftedBy(travel, paddled, 0, 0), 0.999);
    EXPECT_LT(ShiftedBy(paddled, fishing, 0, 0), 0.5);
    EXPECT_NE(ReadText(box.ConfigDir() + "/PONDARA.INI").find("Boat Type=" + std::string(boat.setting.empty() ? "0" : "1")),
              std::string::npos);
    if (const char* keep = std::getenv("MOVEMENT_KEEP")) {
      EXPECT_EQ(std::system(("cp " + box.Path("paddled.png") + " " + keep + "/paddled-" + (boat.setting.empty() ? "boat" : "canoe") + ".png").c_str()), 0);
    }
  }
}

TEST(MovementWalk, WithoutTheBoatAndWalkerFiguresTheTravellingViewReportsThemAndGoesOn) {

  ProgramSandbox box;
  const std::string data = box.Path("data"), files = box.Path("files");
  std::filesystem::create_directories(data + "/install");
  std::filesystem::create_directories(data + "/media");
  for (const auto& entry : std::filesystem::directory_iterator(PONDARA_BUILD_DIR "/data/install")) {
    if (entry.path().filename() != "resource.tbv")
      std::filesystem::create_symlink(entry.path(), data + "/install/" + entry.path().filename().string());
  }
  const std::string tool = PONDARA_DATA_TOOL;
  ASSERT_EQ(std::system((tool + " extract " PONDARA_BUILD_DIR "/data/install/resource.tbv " + files + " >/dev/null").c_str()), 0);
  ASSERT_TRUE(std::filesystem::remove(files + "/MROW.ANM"));
  ASSERT_TRUE(std::filesystem::remove(files + "/MANWALK.ANM"));
  ASSERT_EQ(std::system((tool + " pack " + files + " " + data + "/install/resource.tbv >/dev/null").c_str()), 0);

  std::string script = ToTheThirdRiver();
  // Into the travelling view, staying ashore: the moored boat and the walker are both wanted.
  script += "answer 7\nclick 65 9\nwait 3\nclick 88 92\nwait 5\n" + Keys("up", 10) + "screenshot travel.png\nquit\n";
  const ProgramRun run = box.Run(script, {"PONDARA_DATA_DIR=" + data, "PONDARA_DEBUG=1"});
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_NE(run.stderr_text.find("Can't load Boat animation!"), std::string::npos) << run.stderr_text;
  EXPECT_NE(run.stderr_text.find("Can't load Walker animation!"), std::string::npos) << run.stderr_text;
  Picture travel;
  EXPECT_TRUE(ReadPng(box.Path("travel.png"), travel));
}

namespace {

constexpr int kMapX = 32, kMapY = 8, kMapW = 576, kMapH = 416;

bool Bluish(uint32_t rgb) {
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return b > r + 20 && b > g + 10;
}

// The share of the travelling view's chart that is water (greys and blues, not the brown of land).
double ChartWater(const Picture& shot) {
  int water = 0, tried = 0;
  for (int y = 0; y < 480; y += 4)
    for (int x = 0; x < 640; x += 4, ++tried) {
      const uint32_t c = shot.At(kE2ePlayX + x, kE2ePlayY + y);
      water += int((c >> 16) & 0xFF) < int(c & 0xFF) + 30;
    }
  return double(water) / tried;
}

// The share of the map's pixels that differ between two pictures.
double MapChangedBetween(const Picture& a, const Picture& b) {
  int changed = 0, tried = 0;
  for (int y = kMapY; y < kMapY + kMapH; y += 3)
    for (int x = kMapX; x < kMapX + kMapW; x += 3, ++tried)
      changed += a.At(kE2ePlayX + x, kE2ePlayY + y) != b.At(kE2ePlayX + x, kE2ePlayY + y);
  return double(changed) / tried;
}

// The fishing view's water under any light: grey or blue, not the red-brown of the banks.
bool FishingWater(uint32_t rgb) { return int((rgb >> 16) & 0xFF) < int(rgb & 0xFF) + 12; }

// Where a click on the map finds the river in a column of screens (as a script's "x y"; empty
// when the river is not there). River 3's first section joins the next on its right edge.
std::string RiverOnTheMap(const Picture& map, int column) {
  const int x = kMapX + column * kMapW / 640;
  for (int y = kMapY; y < kMapY + kMapH; ++y)
    if (Bluish(map.At(kE2ePlayX + x, kE2ePlayY + y))) return std::to_string(kE2ePlayX + x) + " " + std::to_string(kE2ePlayY + y);
  return "";
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

// A map click near the first section's join, then the boat paddled downstream over it: the
// angler goes into the second section once, the view goes on showing the water around the boat,
// and the map then shows the second section with the angler on it.
TEST(MovementWalk, ABoatTripFromTheMapCrossesIntoTheNextSectionOnce) {
  ASSERT_TRUE(TBMountVolume(PONDARA_BUILD_DIR "/data/install/resource.tbv", 0));
  const std::string to_map = kE2eSkipIntro + E2eTripToConditions() + E2eConditionsToMap();
  const std::string navigate = MenuButtonAt("TOPOMAP.ITF", 0), downstream = MenuButtonAt("TOPOMAP.ITF", 2);
  TBResource::DestroyAll();
  TBUnmountAllVolumes();

  ProgramSandbox box;
  Picture map, next;
  ASSERT_NO_FATAL_FAILURE(ShootTheFirstTwoSections(box, to_map, downstream, map, next));
  // Two screens short of where the angler is handed over: column 634 of 640.
  const std::string seam = RiverOnTheMap(map, 634);
  ASSERT_FALSE(seam.empty()) << "no river at the first section's right edge";

  std::string script = to_map + "answer 6\nclick " + seam + "\nwait 10\nscreenshot clicked.png\nclick " + navigate +
                       "\nwait 10\nscreenshot before.png\n";
  script += Keys("up", 400) + "wait 5\nscreenshot after.png\nclick 65 9\nwait 3\nclick 88 72\nwait 20\nscreenshot crossed.png\nquit\n";
  const ProgramRun run = box.Run(script, {"PONDARA_DEBUG=1"});
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  // One change of section, and no change back.
  EXPECT_EQ(Count(run.stderr_text, "into section"), 1u) << run.stderr_text;
  EXPECT_NE(run.stderr_text.find("The angler goes from section 0 into section 1."), std::string::npos) << run.stderr_text;

  Picture before, after, crossed;
  ASSERT_TRUE(ReadPng(box.Path("before.png"), before));
  ASSERT_TRUE(ReadPng(box.Path("after.png"), after));
  ASSERT_TRUE(ReadPng(box.Path("crossed.png"), crossed));
  // Over the seam the view still shows the river around the boat.
  EXPECT_GT(ChartWater(before), 0.2);
  EXPECT_GT(ChartWater(after), 0.2);
  // The map opens on the second section (the one paged to before; the marker may blink).
  EXPECT_LT(MapChangedBetween(next, crossed), 0.01);
  if (const char* keep = std::getenv("MOVEMENT_KEEP")) {
    EXPECT_EQ(std::system(("cp " + box.Path("*.png") + " " + keep).c_str()), 0);
  }
}

// The travelling view opens where the settings keep it, larger than the other screens, and
// the play window goes back for the fishing view or the map; the place is written when the view
// closes.
TEST(MovementWalk, TheTravellingViewOpensWhereTheSettingsKeepItAndWritesItsPlaceBack) {
  struct Case {
    const char* name;
    std::string stored;  // settings lines
    std::string leave;   // script lines out of the travelling view
    std::string written;
  };
  const std::string place = "TrollingX=100\nTrollingY=60\nTrollingW=800\nTrollingH=600\n";
  const std::string space = "key space\nwait 10\n", map = "click 65 9\nwait 3\nclick 88 72\nwait 20\n";
  const Case cases[] = {
      {"a stored place, Space to fish", place, space, place},
      {"a stored place, Go To River Map", place, map, place},
      {"nothing stored", "", space, "TrollingX=192\nTrollingY=154\nTrollingW=640\nTrollingH=480\n"},
  };
  const std::string to_the_water = ToTheThirdRiver();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramSandbox box;
    std::filesystem::create_directories(box.ConfigDir());
    ASSERT_TRUE(plat::WriteFileAtomically(box.ConfigDir() + "/PONDARA.INI", "[PONDARA]\nVideoMode=1024x768\n" + c.stored));
    // Staying ashore, into the travelling view and back to fishing with Space.
    const ProgramRun run = box.Run(to_the_water + "screenshot bank.png\nanswer 7\nclick 65 9\nwait 3\nclick 88 92\nwait 5\n" +
                                   "screenshot travel.png\n" + c.leave + "screenshot fishing.png\nquit\n");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    Picture bank, travel, fishing;
    ASSERT_TRUE(ReadPng(box.Path("bank.png"), bank));
    ASSERT_TRUE(ReadPng(box.Path("travel.png"), travel));
    ASSERT_TRUE(ReadPng(box.Path("fishing.png"), fishing));
    // Right of and below the usual play window, inside the stored one.
    int changed = 0, tried = 0;
    for (int y = 640; y < 650; ++y)
      for (int x = 840; x < 890; ++x, ++tried) changed += bank.At(x, y) != travel.At(x, y);
    EXPECT_EQ(changed > tried / 2, !c.stored.empty()) << changed << " of " << tried;
    // The next screen has the play window back where it was.
    for (int y = 640; y < 650; ++y)
      for (int x = 840; x < 890; ++x) ASSERT_EQ(bank.At(x, y), fishing.At(x, y)) << x << "," << y;
    const std::string settings = ReadText(box.ConfigDir() + "/PONDARA.INI");
    for (size_t from = 0, end; (end = c.written.find('\n', from)) != std::string::npos; from = end + 1) {
      EXPECT_NE(settings.find(c.written.substr(from, end - from)), std::string::npos) << settings;
    }
    if (const char* keep = std::getenv("MOVEMENT_KEEP")) {
      EXPECT_EQ(std::system(("cp " + box.Path("travel.png") + " " + keep + (c.stored.empty() ? "/travel-default.png" : "/travel-stored.png")).c_str()), 0);
    }
  }
}

// In the fishing view too: from the map's Fish a screen short of the hand-over, the boat is
// stepped downstream over it with the arrow key; the view opens again on the next section's
// water around the angler, and the map then shows the next section.
TEST(MovementWalk, StepsInTheFishingViewCrossIntoTheNextSectionAndTheViewFollows) {
  ASSERT_TRUE(TBMountVolume(PONDARA_BUILD_DIR "/data/install/resource.tbv", 0));
  const std::string to_map = kE2eSkipIntro + E2eTripToConditions() + E2eConditionsToMap(), fish = E2eMapToWater();
  const std::string downstream = MenuButtonAt("TOPOMAP.ITF", 2);
  TBResource::DestroyAll();
  TBUnmountAllVolumes();

  ProgramSandbox box;
  Picture map, next;
  ASSERT_NO_FATAL_FAILURE(ShootTheFirstTwoSections(box, to_map, downstream, map, next));
  const std::string seam = RiverOnTheMap(map, 635);
  ASSERT_FALSE(seam.empty());
  // The day starts facing +x, downstream here, so Up steps the boat toward the join.
  const ProgramRun run = box.Run(to_map + "answer 6\nclick " + seam + "\nwait 10\n" + fish + "screenshot before.png\n" + Keys("up", 320) +
                    "wait 5\nscreenshot after.png\nclick 65 9\nwait 3\nclick 88 72\nwait 20\nscreenshot crossed.png\nquit\n",
                {"PONDARA_DEBUG=1"});
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_EQ(Count(run.stderr_text, "into section"), 1u) << run.stderr_text;
  Picture after, crossed;
  ASSERT_TRUE(ReadPng(box.Path("after.png"), after));
  ASSERT_TRUE(ReadPng(box.Path("crossed.png"), crossed));
  // The view shows the river it stands on, and the map the section the angler went into.
  int water = 0, tried = 0;
  for (int y = 0; y < 480; y += 4)
    for (int x = 0; x < 640; x += 4, ++tried) water += Bluish(after.At(kE2ePlayX + x, kE2ePlayY + y)) ||
                                                       FishingWater(after.At(kE2ePlayX + x, kE2ePlayY + y));
  EXPECT_GT(double(water) / tried, 0.3);
  EXPECT_LT(MapChangedBetween(next, crossed), 0.01);
  if (const char* keep = std::getenv("MOVEMENT_KEEP")) {
    EXPECT_EQ(std::system(("cp " + box.Path("before.png") + " " + keep + "/fv-before.png && cp " + box.Path("after.png") +
                           " " + keep + "/fv-after.png && cp " + box.Path("crossed.png") + " " + keep + "/fv-crossed.png").c_str()), 0);
  }
}
