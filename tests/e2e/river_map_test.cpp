// The river map from the fishing view: Go To, River Map shows the angler's section with its
// marker; Downstream and Upstream page through the sections; a click on the river far from the
// angler asks the cost of the trip and, answered yes, the angler is there.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/menu_buttons.h"
#include "tests/e2e/program_runner.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_volume.h"

namespace {

// Go To, then River Map in it (desktop pixels).
const std::string kOpenMap = "click 65 9\nwait 3\nclick 88 72\nwait 20\n";
// The map's button in the play window (as the data builder lays it out).
constexpr int kMapX = 32, kMapY = 8, kMapW = 576, kMapH = 416;

bool Bluish(uint32_t rgb) {
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return b > r + 20 && b > g + 10;
}

// The share of the map's pixels that differ between two pictures.
double MapChanged(const Picture& a, const Picture& b) {
  int changed = 0, tried = 0;
  for (int y = kMapY; y < kMapY + kMapH; y += 3)
    for (int x = kMapX; x < kMapX + kMapW; x += 3) {
      ++tried;
      changed += a.At(kE2ePlayX + x, kE2ePlayY + y) != b.At(kE2ePlayX + x, kE2ePlayY + y);
    }
  return double(changed) / tried;
}

}  // namespace

TEST(RiverMapE2e, TheMapPagesThroughTheSectionsAndAClickTravelsAfterTheQuestion) {
  ASSERT_TRUE(TBMountVolume(PONDARA_BUILD_DIR "/data/install/resource.tbv", 0));
  const std::string upstream = MenuButtonAt("TOPOMAP.ITF", 1), downstream = MenuButtonAt("TOPOMAP.ITF", 2);
  const std::string water = E2eTripToTheWater();
  TBResource::DestroyAll();
  TBUnmountAllVolumes();
  ASSERT_NE(downstream, "0 0");

  ProgramSandbox box;
  const std::string paging = kOpenMap + "screenshot map.png\nclick " + downstream + "\nwait 20\nscreenshot next.png\n" +
                             "click " + upstream + "\nwait 20\nscreenshot back.png\n";
  ProgramRun run = box.Run(water + paging + "quit\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  Picture map, next, back;
  ASSERT_TRUE(ReadPng(box.Path("map.png"), map));
  ASSERT_TRUE(ReadPng(box.Path("next.png"), next));
  ASSERT_TRUE(ReadPng(box.Path("back.png"), back));
  // The next section is another picture; back again, the first one (the marker may blink).
  EXPECT_GT(MapChanged(map, next), 0.3);
  EXPECT_LT(MapChanged(map, back), 0.01);

  // Water in the lower right of the first section, far from the start: click it, say yes.
  int clickX = -1, clickY = -1;
  for (int y = kMapY + kMapH - 20; y > kMapY + kMapH / 2 && clickX < 0; y -= 4)
    for (int x = kMapX + kMapW - 20; x > kMapX + kMapW / 2; x -= 4) {
      if (Bluish(map.At(kE2ePlayX + x, kE2ePlayY + y))) {
        clickX = x;
        clickY = y;
        break;
      }
    }
  ASSERT_GE(clickX, 0) << "no river in the lower right of the map";
  const std::string travel = kOpenMap + "answer 6\nclick " + std::to_string(kE2ePlayX + clickX) + " " +
                             std::to_string(kE2ePlayY + clickY) + "\nwait 20\nscreenshot travelled.png\n";
  run = box.Run(water + travel + "quit\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_NE(run.stderr_text.find("Do you want to go?"), std::string::npos) << run.stderr_text;
  Picture travelled;
  ASSERT_TRUE(ReadPng(box.Path("travelled.png"), travelled));
  // The marker moved: the map differs from before the click somewhere near the click.
  int moved = 0;
  for (int y = clickY - 12; y <= clickY + 12; ++y)
    for (int x = clickX - 12; x <= clickX + 12; ++x)
      moved += map.At(kE2ePlayX + x, kE2ePlayY + y) != travelled.At(kE2ePlayX + x, kE2ePlayY + y);
  EXPECT_GT(moved, 0);
  if (const char* keep = std::getenv("RIVERMAP_KEEP")) {
    EXPECT_EQ(std::system(("cp " + box.Path("*.png") + " " + keep).c_str()), 0);
  }
}

// A trip's conditions lead to the map; from there the map's Fish button or the menu bar's Go To,
// Fish puts the angler on the water (Navigate, on the water of the travelling view), and nothing
// of the map is left drawing over it, even once the marker would have blinked and with the mouse
// where the map's buttons were.
TEST(RiverMapE2e, TheDaysConditionsLeadToTheMapAndFromItToTheWaterWithNoMapLeftOver) {
  ASSERT_TRUE(TBMountVolume(PONDARA_BUILD_DIR "/data/install/resource.tbv", 0));
  const std::string to_map = kE2eSkipIntro + E2eTripToConditions() + E2eConditionsToMap(), fish = E2eMapToWater();
  const std::string strip = MenuButtonAt("TOPOMAP.ITF", 4), navigate = MenuButtonAt("TOPOMAP.ITF", 0);
  TBResource::DestroyAll();
  TBUnmountAllVolumes();
  struct Way {
    const char* name;
    std::string lines;
  };
  const Way ways[] = {{"the map's Fish", fish},
                      {"Go To, Fish", "click 65 9\nwait 3\nclick 88 112\nwait 30\n"},
                      {"the map's Navigate, staying ashore", "answer 7\nclick " + navigate + "\nwait 30\n"}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    ProgramSandbox box;
    const ProgramRun run = box.Run(to_map + "screenshot map.png\n" + way.lines + "move " + strip +
                                   "\nwait 20\nscreenshot fishing.png\nquit\n");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    Picture map, fishing;
    ASSERT_TRUE(ReadPng(box.Path("map.png"), map));
    ASSERT_TRUE(ReadPng(box.Path("fishing.png"), fishing));
    // The map came first: its picture holds the river.
    int river = 0;
    for (int y = kMapY; y < kMapY + kMapH; y += 4)
      for (int x = kMapX; x < kMapX + kMapW; x += 4) river += Bluish(map.At(kE2ePlayX + x, kE2ePlayY + y));
    EXPECT_GT(river, 50);
    // Then the water, with neither the map's picture nor its strip of buttons on it.
    EXPECT_GT(MapChanged(map, fishing), 0.8);
    int same = 0, tried = 0;
    for (int y = 430; y < 476; y += 2)
      for (int x = 0; x < 640; x += 2, ++tried) same += map.At(kE2ePlayX + x, kE2ePlayY + y) == fishing.At(kE2ePlayX + x, kE2ePlayY + y);
    EXPECT_LT(double(same) / tried, 0.5);
    if (const char* keep = std::getenv("RIVERMAP_KEEP")) {
      EXPECT_EQ(std::system(("cp " + box.Path("map.png") + " " + keep + "/day-map.png && cp " + box.Path("fishing.png") +
                             " " + keep + "/day-way" + std::to_string(&way - ways) + ".png").c_str()), 0);
    }
  }
}

namespace {

// A trip question's length and arrival, in minutes (the arrival on the 12-hour dial).
struct TripAsked {
  int minutes = -1;
  int arrival = -1;
};

// Every trip question of the program's output, in order.
std::vector<TripAsked> TripsAsked(const std::string& text) {
  std::vector<TripAsked> trips;
  const std::string takes = "The trip takes ", arrive = "You will arrive at ";
  for (size_t at = text.find(takes); at != std::string::npos; at = text.find(takes, at + 1)) {
    const size_t there = text.find(arrive, at);
    if (there == std::string::npos) break;
    int first = 0, second = 0, hour = 0, minute = 0;
    char unit[8] = {};
    TripAsked trip;
    if (std::sscanf(text.c_str() + at + takes.size(), "%d %7[a-z]", &first, unit) != 2 ||
        std::sscanf(text.c_str() + there + arrive.size(), "%d:%d", &hour, &minute) != 2) {
      continue;
    }
    if (std::string(unit).rfind("hour", 0) == 0) {
      const size_t and_at = text.find(" and ", at);
      if (and_at == std::string::npos || and_at > there || std::sscanf(text.c_str() + and_at + 5, "%d", &second) != 1) continue;
      trip.minutes = first * 60 + second;
    } else {
      trip.minutes = first;
    }
    trip.arrival = hour % 12 * 60 + minute;
    trips.push_back(trip);
  }
  return trips;
}

// Minutes from a to b on the 12-hour dial.
int DialMinutes(int a, int b) { return ((b - a) % 720 + 720) % 720; }

}  // namespace

// From the day's start a click far down the first section asks how long the trip takes. No
// leaves the angler and the clock: the same click asks the same again. Yes travels and the clock
// moves by the trip: a click farther down then reckons its arrival from the first trip's.
TEST(RiverMapE2e, AFarClickAsksTheTripsTimeAndOnlyYesTravelsAndMovesTheClock) {
  ASSERT_TRUE(TBMountVolume(PONDARA_BUILD_DIR "/data/install/resource.tbv", 0));
  const std::string to_map = kE2eSkipIntro + E2eTripToConditions() + E2eConditionsToMap();
  TBResource::DestroyAll();
  TBUnmountAllVolumes();
  ProgramSandbox box;
  ProgramRun run = box.Run(to_map + "screenshot map.png\nquit\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  Picture map;
  ASSERT_TRUE(ReadPng(box.Path("map.png"), map));
  // The river in the middle of the section and near its lower end.
  const auto riverAt = [&map](int column) {
    const int x = kMapX + column * kMapW / 640;
    for (int y = kMapY; y < kMapY + kMapH; ++y)
      if (Bluish(map.At(kE2ePlayX + x, kE2ePlayY + y))) return std::to_string(kE2ePlayX + x) + " " + std::to_string(kE2ePlayY + y);
    return std::string();
  };
  const std::string middle = riverAt(320), lower = riverAt(600);
  ASSERT_FALSE(middle.empty());
  ASSERT_FALSE(lower.empty());

  // The second click comes soon after the first, at the same place: a double click for the host.
  run = box.Run(to_map + "answer 7\nclick " + middle + "\nwait 5\nscreenshot refused.png\nanswer 6\nclick " + middle +
                "\nwait 20\nscreenshot travelled.png\nanswer 7\nclick " + lower + "\nwait 20\nquit\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  const std::vector<TripAsked> trips = TripsAsked(run.stderr_text);
  ASSERT_EQ(trips.size(), 3u) << run.stderr_text;
  // Far enough to cost time, and asked the same after the no.
  EXPECT_GE(trips[0].minutes, 60);
  EXPECT_EQ(trips[1].minutes, trips[0].minutes);
  EXPECT_LE(DialMinutes(trips[0].arrival, trips[1].arrival), 2);
  // The third trip sets off when the second arrived.
  EXPECT_LE(DialMinutes(trips[1].arrival, (trips[2].arrival - trips[2].minutes + 7200) % 720), 3) << run.stderr_text;
  // The marker went with the yes, not with the no.
  Picture refused, travelled;
  ASSERT_TRUE(ReadPng(box.Path("refused.png"), refused));
  ASSERT_TRUE(ReadPng(box.Path("travelled.png"), travelled));
  EXPECT_GT(MapChanged(refused, travelled), 0.0);
}
