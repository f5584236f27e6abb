/*
 * Exercises the angler's movement rules against a river whose depth and current each test shapes
 * to sit right at a limit. The fixture installs that river through the world seam and points the
 * angler's hooks at recorders, so a test sets up state, makes one call and then reads the result,
 * the angler's state and the recorded texts or section changes. Angler state and hooks are shared
 * by the whole program, which is why SetUp resets them before each test and TearDown after it.
 */
#include "world/angler.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "world/fake_river.h"

namespace {

// A fake river whose depth and current are functions of the point.
class ShapedRiver : public FakeRiver {
 public:
  // Both depth queries answer from one function, so a rule sees the same bottom whichever of them
  // it asks.
  int WaterDepth(int32_t x, int32_t y) override { return depth(x, y); }
  int CoarseDepth(int32_t x, int32_t y) override { return depth(x, y); }
  void Current(int32_t, int32_t, int, int& dx, int& dy) override {
    dx = currentX;
    dy = 0;
  }
  // Deep everywhere unless a test replaces it, so a test that is not about depth is not refused as
  // too shallow.
  std::function<int(int32_t, int32_t)> depth = [](int32_t, int32_t) { return 100; };
  int currentX = 0;
};

// These live outside the fixture because the hook lambdas capture nothing. They outlast a test, so
// SetUp has to clear them.
std::vector<int> g_told;
std::vector<int> g_sounds;
std::vector<int> g_sections;
bool g_answer = true;

class AnglerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAngler();
    g_told.clear();
    g_sounds.clear();
    g_sections.clear();
    g_answer = true;
    AnglerHooks& hooks = TheAnglerHooks();
    hooks.ask = [](int) { return g_answer; };
    hooks.tell = [](int text) { g_told.push_back(text); };
    hooks.sound = [](int n) { g_sounds.push_back(n); };
    hooks.sectionChanged = [](int s) { g_sections.push_back(s); };
    river_.mode = kGameModeFishing;
  }
  void TearDown() override {
    ResetAnglerHooks();
    ResetAngler();
  }
  // Leaves the angler's own x and y alone. The boat gets the angler's current section, so call
  // this after any change of section.
  void Wade(int32_t boatX, int32_t boatY) {
    Angler().wading = true;
    Angler().boat = {boatX, boatY, 0, Angler().section};
  }

  ShapedRiver river_;
  // Declared after river_ so that it is built after the river and destroyed before it; the seam
  // refers to the river for as long as it stands.
  ScopedWorldSeam seam_{river_};
};

// Takes each limit in pairs, the last value accepted and the first refused. For a boat the
// expected result is the depth itself, 8 at depth 8, while a wading angler gets 1. In the distance
// rows the boat stays at 50000 and the checked point moves 7560 or 7561 units away.
TEST_F(AnglerTest, ThePositionRuleAtEachOfItsLimits) {
  struct Case {
    const char* what;
    bool wading;
    int depthHere;   // at (50000, 50000)
    int depthElse;   // everywhere else
    int current;
    int32_t x;       // the boat is at (50000, 50000)
    int expected;    // the result, 0 refused
    int reason;
  };
  const Case cases[] = {
      {"boat at depth 8", false, 8, 8, 0, 50000, 8, kBlockedNone},
      {"boat at depth 7", false, 7, 7, 0, 50000, 0, kBlockedTooShallow},
      {"wading at depth 40", true, 40, 40, 0, 50000, 1, kBlockedNone},
      {"wading at depth 41", true, 41, 41, 0, 50000, 0, kBlockedTooDeep},
      {"current 48", true, 20, 20, 48, 50000, 1, kBlockedNone},
      {"current 49", true, 20, 20, 49, 50000, 0, kBlockedTooSwift},
      {"7560 from the boat", true, 20, 20, 0, 50000 + 7560, 1, kBlockedNone},
      {"7561 from the boat", true, 20, 20, 0, 50000 + 7561, 0, kBlockedFarFromBoat},
      {"dry beside water", true, 0, 30, 0, 50000, 1, kBlockedNone},
      {"dry far from water", true, 0, 0, 0, 50000, 0, kBlockedFarFromShore},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAngler();
    if (c.wading) Wade(50000, 50000);
    const int here = c.depthHere, elsewhere = c.depthElse;
    const int32_t x = c.x;
    // Only the exact point checked gets the first depth. "Dry beside water" is thus 0 underfoot
    // with 30 all round, which counts as shore, while 0 in both places is too far from water. The
    // values are copied because the function is kept in river_ beyond this iteration.
    river_.depth = [=](int32_t px, int32_t py) { return px == x && py == 50000 ? here : elsewhere; };
    river_.currentX = c.current;
    EXPECT_EQ(CheckPosition(c.x, 50000), c.expected);
    EXPECT_EQ(Angler().blocked, c.reason);
  }
}

// At heading 0 the hull lies along x. The drift boat's ends at 976 and 1024 are still in the
// water, but the canoe's at 966 and 1034 are both outside it. In the fishing view the same canoe
// passes, as its ends are not tested there.
TEST_F(AnglerTest, BowAndSternCountOnlyInTheTravelViewAndNegativePointsKeepTheReason) {
  // Water 8 deep only within 30 units of x = 1000: the canoe's bow (34) runs aground there.
  river_.depth = [](int32_t x, int32_t) { return x > 970 && x < 1030 ? 8 : 0; };
  Angler().heading = 0;
  river_.mode = kGameModeTravel;
  EXPECT_NE(CheckPosition(1000, 500), 0);  // drift boat: 24
  Angler().boatType = kCanoe;
  EXPECT_EQ(CheckPosition(1000, 500), 0);
  EXPECT_EQ(Angler().blocked, kBlockedTooShallow);
  river_.mode = kGameModeFishing;
  EXPECT_NE(CheckPosition(1000, 500), 0);

  // A stale reason is planted first: a negative point is refused, yet it must leave that reason as
  // it was.
  Angler().blocked = kBlockedTooDeep;
  EXPECT_EQ(CheckPosition(-1, 500), 0);
  EXPECT_EQ(Angler().blocked, kBlockedTooDeep);
  // In the menus even dry ground is accepted, with the plain result 1.
  river_.mode = kGameModeMenus;
  river_.depth = [](int32_t, int32_t) { return 0; };
  EXPECT_EQ(CheckPosition(10, 10), 1);
}

TEST_F(AnglerTest, StoppingToFishHonoursTheBoatsCurrentLimitAndTheClosedEdges) {
  river_.mode = kGameModeTravel;
  // Current is given in sixteenths here, so 5 * 16 is exactly the drift boat's limit of 5 and
  // already too much for the canoe.
  river_.currentX = 5 * 16;
  EXPECT_EQ(CanStopToFish(100000, 100000), 1);  // drift boat: limit 5
  Angler().boatType = kCanoe;
  EXPECT_EQ(CanStopToFish(100000, 100000), 0);
  EXPECT_EQ(Angler().blocked, kBlockedTooSwift);
  Angler().boatType = kDriftBoat;
  river_.currentX = 0;

  struct Case {
    int section;
    SectionEdge join;  // join 0 for section 0, join 3 for section 4
    int column;
    int row;
    int allowed;
  };
  // The first and last sections may be left only over their joined edge. Section 0 joined on its
  // right allows column 638 but refuses column 1 and the top and bottom rows. For section 4 the
  // join is seen from section 3, so "right" opens its left edge and "top" opens its bottom one.
  // With no join set nothing is closed, and the middle section 2 is open even in its corner.
  const Case cases[] = {
      {0, kEdgeRight, 638, 200, 1}, {0, kEdgeRight, 1, 200, 0},  {0, kEdgeRight, 300, 1, 0},
      {0, kEdgeRight, 300, 478, 0}, {0, kEdgeNotSet, 1, 200, 1}, {4, kEdgeRight, 1, 200, 1},
      {4, kEdgeRight, 638, 200, 0}, {2, kEdgeRight, 1, 1, 1},    {4, kEdgeTop, 300, 478, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.section << " " << c.column << "," << c.row);
    river_.sectionNumber = c.section;
    // Starts from empty joins each time, so that a join set for an earlier case cannot open or
    // close an edge in this one.
    river_.joins = SectionJoins();
    river_.joins.Set(river_.riverNumber, c.section == 0 ? 0 : 3, c.join);
    EXPECT_EQ(CanStopToFish(c.column * kScreenSize + 420, c.row * kScreenSize + 420), c.allowed);
  }
}

TEST_F(AnglerTest, OnTheMapTheScreensOwnCurrentDecides) {
  river_.mode = kGameModeRiverMap;
  river_.sectionNumber = 2;
  // The two neighbouring screens differ only in their current, 5 against 6, either side of the
  // drift boat's limit. The river's currentX stays 0, so the refusal can only come from the
  // screen's value.
  river_.SetScreen(100, 100, 3, 5, 0);
  river_.SetScreen(101, 100, 3, 6, 0);
  EXPECT_EQ(CanStopToFish(100 * kScreenSize + 420, 100 * kScreenSize + 420), 1);
  EXPECT_EQ(CanStopToFish(101 * kScreenSize + 420, 100 * kScreenSize + 420), 0);
  EXPECT_EQ(Angler().blocked, kBlockedTooSwift);
}

TEST_F(AnglerTest, OneCrossingOfTheOverlapIsOneSectionChange) {
  river_.joins.Set(river_.riverNumber, 0, kEdgeRight);
  // Walk the boat from section 0 into section 1 and back a little, 100 units a frame.
  int32_t x = kJoinShiftX - 1000;
  // The walk is counted in section 0's coordinates. Once the section has changed, the same place
  // is kJoinShiftX less in section 1, and the next step must be given in those terms or the boat
  // would seem to jump.
  for (; x < kJoinShiftX + kOverlapUnits - 100; x += 100) {
    const int32_t here = Angler().section == 0 ? x : x - kJoinShiftX;
    ASSERT_EQ(SetPosition(here, 3000), 1);
  }
  EXPECT_EQ(g_sections, std::vector<int>{1});
  EXPECT_EQ(Angler().section, 1);
  // The loop has already added 100 after its last step, hence x - 100 for the place last set.
  EXPECT_EQ(Angler().x, x - 100 - kJoinShiftX);
  // Back into the overlap's near half: still section 1, until well past the middle.
  ASSERT_EQ(SetPosition(3500, 3000), 1);
  EXPECT_EQ(Angler().section, 1);
  // The change back comes later than the change forward, so a boat lingering near the middle does
  // not flip between sections. Here 3500 still belongs to section 1, while 3000 returns to section
  // 0 and is rewritten in its coordinates.
  ASSERT_EQ(SetPosition(3000, 3000), 1);
  EXPECT_EQ(Angler().section, 0);
  EXPECT_EQ(Angler().x, 3000 + kJoinShiftX);
  EXPECT_EQ(g_sections, (std::vector<int>{1, 0}));
}

TEST_F(AnglerTest, TheBoatSpeedsUpByTheStrokeAndStopsAfter128Frames) {
  AnglerState& a = Angler();
  a.stroke.counter = 4;
  a.moveRequest = 1;
  PaddleStep(a);
  EXPECT_EQ(a.speed, kPaddleAcceleration - kBoatSlowing);
  // The stroke would push past 1280, so the speed is cut to 1280 first and then slowed. The
  // canoe's bound is 2560, twice as high.
  a.speed = 1280;
  PaddleStep(a);
  EXPECT_EQ(a.speed, 1280 - kBoatSlowing);  // bounded at the top speed before slowing
  a.boatType = kCanoe;
  a.speed = 2560;
  PaddleStep(a);
  EXPECT_EQ(a.speed, 2560 - kBoatSlowing);
  a.moveRequest = -1;
  a.speed = -1280;
  PaddleStep(a);
  // Backing adds 42 the other way, and the slowing then works toward zero, so it is added instead
  // of subtracted.
  EXPECT_EQ(a.speed, -1280 - 42 + kBoatSlowing);

  AnglerState drift;
  drift.speed = 1280;
  int frames = 0;
  // Coasting loses 1280 in 128 frames, which is 10 a frame. The cap of 1000 ends the loop if the
  // boat should never stop.
  while (drift.speed != 0 && frames < 1000) {
    PaddleStep(drift);
    ++frames;
  }
  EXPECT_EQ(frames, 128);
  EXPECT_GT(drift.fineX, 0);
  EXPECT_EQ(drift.fineY, 0);
}

// An eighth of this view is 100 across and 75 down, so x from 1100 to 1700 and y from 1075 to 1525
// leave it still. Past a margin the view jumps far enough to give room ahead: at x = 1099 the
// angler ends up 600 in, three quarters across, and at 1701 only 200 in. The last two rows would
// leave the section and are held at its corners.
TEST_F(AnglerTest, TheTravelViewKeepsAnEighthAroundTheAnglerInsideTheSection) {
  struct Case {
    int32_t originX, originY, x, y, expectedX, expectedY;
  };
  // A view of 800 x 600 world units.
  const Case cases[] = {
      {1000, 1000, 1400, 1300, 1000, 1000},    // well inside: no change
      {1000, 1000, 1099, 1300, 1099 - 600, 1000},  // left of the eighth
      {1000, 1000, 1701, 1300, 1701 - 200, 1000},  // right of it
      {1000, 1000, 1400, 1074, 1000, 1074 - 450},  // above
      {1000, 1000, 1400, 1526, 1000, 1526 - 150},  // below
      {0, 0, 50, 50, 0, 0},                        // clamped at the section's corner
      {kWorldWidth - 800, kWorldHeight - 600, kWorldWidth - 1, kWorldHeight - 1, kWorldWidth - 800, kWorldHeight - 600},
  };
  for (const Case& c : cases) {
    TravelViewport view{c.originX, c.originY, 800, 600};
    KeepInTravelView(view, c.x, c.y);
    EXPECT_EQ(view.originX, c.expectedX) << c.x << "," << c.y;
    EXPECT_EQ(view.originY, c.expectedY) << c.x << "," << c.y;
  }
}

TEST_F(AnglerTest, AStopScreenIsTheNearestOnTheCourseAndSearchesSafelyAtTheMapsCorner) {
  river_.mode = kGameModeRiverMap;
  river_.sectionNumber = 1;
  river_.currentX = 0;
  // A course along row 3; only screens 2 and 6 are deep enough to stop.
  river_.SetCourseRow(1, 3, 0, 8, 2);
  // Depth depends on the column alone, so the course set on row 3 is what keeps the other rows
  // from being chosen.
  river_.depth = [](int32_t x, int32_t) { return x / kScreenSize == 2 || x / kScreenSize == 6 ? 60 : 0; };
  int c = -1, r = -1;
  ASSERT_TRUE(FindStopScreen(4, 2, 5, c, r));
  EXPECT_EQ(r, 3);
  EXPECT_EQ(c, 2);  // both at the same distance: the later side of the ring wins
  // From column 5 the two candidates lie 1 and 3 columns away, so the nearer wins over the order
  // of search.
  ASSERT_TRUE(FindStopScreen(5, 3, 5, c, r));
  EXPECT_EQ(c, 6);
  EXPECT_FALSE(FindStopScreen(20, 20, 5, c, r));
  EXPECT_TRUE(FindStopScreen(0, 0, 4, c, r));
  EXPECT_EQ(c, 2);

  // A wading angler far from its boat still finds a stop: the search judges as from the boat.
  Wade(0, 0);
  ASSERT_TRUE(FindStopScreen(6, 3, 2, c, r));
  EXPECT_EQ(c, 6);
  EXPECT_TRUE(Angler().wading);
}

TEST_F(AnglerTest, GoingAshorePushesTheBoatToTheBankAndReturningPutsItBack) {
  river_.mode = kGameModeTravel;
  // Water for x < 10000, dry land beyond.
  river_.depth = [](int32_t x, int32_t) { return x < 10000 ? 30 : 0; };
  Angler().x = 9000;
  Angler().y = 5000;
  Angler().heading = 16384;
  // The target (0, 0) stands for no clicked place, so the shore is searched for. The drift boat's
  // bow reaches 24 units, so the boat stops with its middle about 24 short of the bank at 10000,
  // and the angler is put 100 further on.
  ASSERT_TRUE(GoAshore(0, 0));
  AnglerState& a = Angler();
  EXPECT_TRUE(a.wading);
  EXPECT_EQ(a.boat.heading, 0);
  EXPECT_GE(a.boat.x, 10000 - 24 - 2);
  EXPECT_LT(a.boat.x, 10000 - 24 + 1);
  EXPECT_EQ(a.x, a.boat.x + 100);
  EXPECT_EQ(a.heading, 16384);
  // The angler takes over the boat's place and heading, so the 16384 kept while ashore gives way
  // to the boat's 0.
  ReturnToBoat();
  EXPECT_FALSE(a.wading);
  EXPECT_EQ(a.x, a.boat.x);
  EXPECT_EQ(a.heading, 0);

  // A clicked target answered no: back in the boat where it was.
  ResetAngler();
  // The reference taken before the reset is used again, which relies on Angler() naming the same
  // object throughout.
  a.x = 9000;
  a.y = 5000;
  g_answer = false;
  EXPECT_FALSE(GoAshore(12000, 5000));
  EXPECT_FALSE(a.wading);
  EXPECT_EQ(a.x, 9000);

  // Deep water all round: no shore, and the search ends.
  river_.depth = [](int32_t, int32_t) { return 100; };
  EXPECT_FALSE(GoAshore(0, 0));
  EXPECT_EQ(g_told.back(), 159);
}

TEST_F(AnglerTest, ChangingTheBoatIsCheckedAndLimitedInTournaments) {
  river_.mode = kGameModeTravel;
  river_.trip = TripKind::kTournament;
  river_.depth = [](int32_t x, int32_t) { return x > 970 && x < 1030 ? 8 : 0; };
  Angler().x = 1000;
  Angler().y = 500;
  // The band of water is 971 to 1029, too short for the canoe at x = 1000. The check has to leave
  // the old boat in place and tell text 150.
  SetBoatType(kCanoe);  // the canoe's bow would be aground
  EXPECT_EQ(Angler().boatType, kDriftBoat);
  EXPECT_EQ(g_told.back(), 150);
  river_.depth = [](int32_t, int32_t) { return 50; };
  SetBoatType(kCanoe);
  SetBoatType(kDriftBoat);
  // Depth no longer stands in the way, so this last request is refused by the tournament's limit,
  // with text 146 instead of 150.
  SetBoatType(kCanoe);
  EXPECT_EQ(Angler().boatType, kDriftBoat);
  EXPECT_EQ(g_told.back(), 146);
  // A number that is no boat type leaves the present boat as it is.
  SetBoatType(7);
  EXPECT_EQ(Angler().boatType, kDriftBoat);
}

// Needs no fixture, since the text follows from the reason and the flag alone. The flag matters:
// the same swift current gives text 166 with true and another text with false.
TEST(BlockedMessages, EachReasonHasItsText) {
  EXPECT_EQ(BlockedMessageText(kBlockedFarFromBoat, true), 167);
  EXPECT_EQ(BlockedMessageText(kBlockedFarFromShore, true), 168);
  EXPECT_EQ(BlockedMessageText(kBlockedTooDeep, true), 165);
  EXPECT_EQ(BlockedMessageText(kBlockedTooSwift, true), 166);
  EXPECT_NE(BlockedMessageText(kBlockedTooSwift, false), 166);
  EXPECT_NE(BlockedMessageText(kBlockedTooShallow, false), 0);
  EXPECT_EQ(BlockedMessageText(kBlockedNone, false), 0);
}

}  // namespace
