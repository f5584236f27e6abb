/*
 * Places the angler a known number of screens from a check-in point and watches which hooks fire.
 * Distances are laid out along x with the current also flowing along x, so a smaller column is
 * upstream and a larger one is past the point. The hooks record questions, notices and check-ins
 * in globals that SetUp clears, and each test then varies the trip kind, the clock, the network
 * flag or the place.
 */
#include "world/check_in_point.h"

#include <gtest/gtest.h>

#include <vector>

#include "world/angler.h"
#include "world/fake_river.h"

namespace {

constexpr int kSection = 1, kColumn = 100, kRow = 50;

// The middle of a screen keeps the conversion back to columns and rows away from the screen's
// borders.
int32_t Middle(int screen) { return screen * kScreenSize + kScreenSize / 2; }

std::vector<int> g_asked, g_told, g_checkIns;  // check-ins: 1 forced, 0 not
bool g_answer = true;

class CheckInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAngler();
    // Setting the point also starts a fresh day, so no question or notice carries over from an
    // earlier test.
    SetCheckInPoint(kSection, kColumn, kRow);
    g_asked.clear();
    g_told.clear();
    g_checkIns.clear();
    g_answer = true;
    AnglerHooks& hooks = TheAnglerHooks();
    hooks.ask = [](int text) {
      g_asked.push_back(text);
      return g_answer;
    };
    hooks.tell = [](int text) { g_told.push_back(text); };
    hooks.checkIn = [](bool forced) { g_checkIns.push_back(forced ? 1 : 0); };
    // A plain trip has no check-in, so the tests start from a tournament.
    river_.trip = TripKind::kTournament;
  }
  void TearDown() override {
    ClearCheckInPoint();
    ResetAnglerHooks();
    ResetAngler();
  }
  // The angler in the middle of a screen of the check-in section; the current flows along +x.
  void At(int column, int row) {
    Angler().section = kSection;
    Angler().x = Middle(column);
    Angler().y = Middle(row);
  }

  FakeRiver river_;
  ScopedWorldSeam seam_{river_};
};

TEST_F(CheckInTest, NearIsWithinSevenScreensAndPassedIsAQuarterTurnOrMoreOffTheCurrent) {
  struct Case {
    const char* what;
    int section, column, row;
    CheckInNearness expected;
  };
  // Reach is judged by squared distance against 49: the slant of 4 and 5 screens gives 41 and is
  // near, 4 and 6 gives 52 and is far. Three rows beside the point the bearing is exactly a
  // quarter turn off the current, which already counts as passed.
  const Case cases[] = {
      {"on the point's screen", kSection, kColumn, kRow, CheckInNearness::kComing},
      {"six screens upstream of it", kSection, kColumn - 6, kRow, CheckInNearness::kComing},
      {"seven screens upstream", kSection, kColumn - 7, kRow, CheckInNearness::kFar},
      {"six screens past it", kSection, kColumn + 6, kRow, CheckInNearness::kPassed},
      {"at a slant within reach", kSection, kColumn - 4, kRow - 5, CheckInNearness::kComing},
      {"at a slant out of reach", kSection, kColumn - 4, kRow - 6, CheckInNearness::kFar},
      {"beside it, a quarter turn off", kSection, kColumn, kRow - 3, CheckInNearness::kPassed},
      {"in another section", kSection + 1, kColumn, kRow, CheckInNearness::kFar},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JudgeCheckIn(TheCheckInPoint(), c.section, Middle(c.column), Middle(c.row), 0), c.expected) << c.what;
  }
  // The current decides which way is past: flowing toward -x the same places swap.
  EXPECT_EQ(JudgeCheckIn(TheCheckInPoint(), kSection, Middle(kColumn - 6), Middle(kRow), 32768), CheckInNearness::kPassed);
  EXPECT_EQ(JudgeCheckIn(CheckInPoint{}, kSection, Middle(kColumn), Middle(kRow), 0), CheckInNearness::kFar);
}

TEST_F(CheckInTest, TheTravelViewChecksInAtOncePastThePointAndAsksOnceBeforeIt) {
  At(kColumn + 2, kRow);
  CheckInNearby();
  // The 1 records a forced check-in, made without any question.
  EXPECT_EQ(g_checkIns, std::vector<int>{1});
  EXPECT_TRUE(g_asked.empty());

  g_checkIns.clear();
  g_answer = false;
  At(kColumn - 3, kRow);
  CheckInNearby();
  CheckInNearby();
  EXPECT_EQ(g_asked, std::vector<int>{155});  // once a day
  EXPECT_TRUE(g_checkIns.empty());

  // The same point set again is enough to allow a new question, and the yes gives an unforced
  // check-in, recorded as 0.
  SetCheckInPoint(kSection, kColumn, kRow);  // the next day
  g_answer = true;
  CheckInNearby();
  EXPECT_EQ(g_checkIns, std::vector<int>{0});
}

TEST_F(CheckInTest, ATripAStoppedClockAndAFarPlaceHaveNoCheckIn) {
  struct Case {
    const char* what;
    TripKind trip;
    bool clock;
    int column;
  };
  // The first two places are one screen from the point, so only the trip kind or the stopped clock
  // can keep the check-in away.
  for (const Case& c : {Case{"a trip", TripKind::kTrip, true, kColumn + 1}, Case{"clock stopped", TripKind::kCareer, false, kColumn + 1},
                        Case{"far", TripKind::kCareer, true, kColumn - 20}}) {
    river_.trip = c.trip;
    river_.clockRunning = c.clock;
    At(c.column, kRow);
    CheckInNearby();
    EXPECT_TRUE(g_checkIns.empty() && g_asked.empty()) << c.what;
  }
  river_.trip = TripKind::kTrip;
  // Even a map trip to the point's own screen is let through when there is no competition.
  EXPECT_FALSE(MapTripReachesCheckIn(kSection, Middle(kColumn), Middle(kRow)));
  EXPECT_TRUE(g_checkIns.empty());
}

TEST_F(CheckInTest, ANetworkGameTellsOnceAndHoldsTheAnglerFortyFrames) {
  river_.network = true;
  At(kColumn + 1, kRow);
  CheckInNearby();
  CheckInNearby();
  EXPECT_EQ(g_told, std::vector<int>{154});
  EXPECT_TRUE(g_checkIns.empty());
  // Counting stops at 41 if the hold never ends, so a fault shows as a wrong count and not as a
  // hang.
  int held = 0;
  while (CheckInHoldsTheAngler() && held <= kCheckInHoldFrames) ++held;
  EXPECT_EQ(held, kCheckInHoldFrames);
}

TEST_F(CheckInTest, AMapTripThatReachesThePointChecksInInstead) {
  EXPECT_TRUE(MapTripReachesCheckIn(kSection, Middle(kColumn - 5), Middle(kRow)));
  // Column 3 is nowhere near the point's column; the later section alone makes this trip reach it.
  EXPECT_TRUE(MapTripReachesCheckIn(kSection + 1, Middle(3), Middle(kRow)));  // beyond it
  EXPECT_FALSE(MapTripReachesCheckIn(kSection, Middle(kColumn - 30), Middle(kRow)));
  EXPECT_EQ(g_checkIns, (std::vector<int>{0, 0}));
  river_.network = true;
  EXPECT_TRUE(MapTripReachesCheckIn(kSection, Middle(kColumn), Middle(kRow)));
  EXPECT_EQ(g_told, std::vector<int>{151});
  // Still the two from before: the network trip is stopped with a text and starts no check-in.
  EXPECT_EQ(g_checkIns.size(), 2u);
}

}  // namespace
