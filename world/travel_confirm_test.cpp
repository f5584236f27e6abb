/*
 * Runs PlanTravel against a fixed copy of the message table and compares kind, text and clock
 * advance for costs on both sides of each threshold. The clock flags are checked separately, and a
 * last test feeds in unusable texts to show that the built-in wording takes over. ConfirmTravel,
 * with its dialogs and clock calls, is not exercised here.
 */
#include "world/travel_confirm.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The wording of the game's message table.
const char* Texts(int number) {
  static const std::map<int, const char*> texts = {
      {8, "The trip takes %d hour%c and %d minute%c.\nYou will arrive at %d:%02d. Do you want to go?"},
      {9, "The trip takes %d minute%c.\nYou will arrive at %d:%02d. Do you want to go?"},
      {151, "You cannot travel there during a network game."},
      {152, "You cannot get there from here today."},
      {153, "You cannot get there from here.\nDo you want to start the day over?"},
      {169, "The water is too fast!"},
      {170, "Fast water blocks your way %d hour%c and %d minute%c upstream.\nGo as far as possible?"},
      {171, "Fast water blocks your way %d minute%c upstream.\nGo as far as possible?"},
  };
  const auto it = texts.find(number);
  // An unknown number gives null, the case in which the numbered texts use their fallback.
  return it == texts.end() ? nullptr : it->second;
}

// A table whose long-trip text asks for a string where a number is passed.
const char* HostileTexts(int number) { return number == 9 ? "%s minutes %n" : Texts(number); }

using Kind = TravelPrompt::Kind;

// Each row gives the inputs first, then the expected kind, text and advance.
TEST(TravelConfirm, PromptTable) {
  struct Case {
    int cost;
    TripKind trip;
    bool network;
    int hour, minute;
    Kind kind;
    const char* text;
    int advance;
  };
  // Pairs such as 59999 and 60000, or -5999 and -6000, sit on either side of a threshold. The
  // 366000 + 5999 row shows the rounding: the odd 5999 is dropped from the advance, and 11:30 plus
  // 1:01 gives 12:31. Starting at 23:15, three hours reach 26:15, which wraps to 2:15. The double
  // space after "1 hour" is the singular's %c.
  const Case cases[] = {
      {0, TripKind::kTrip, false, 9, 0, Kind::kGo, "", 0},
      {59999, TripKind::kTrip, false, 9, 0, Kind::kGo, "", 59999},
      {60000, TripKind::kTrip, false, 9, 0, Kind::kAsk,
       "The trip takes 10 minutes.\nYou will arrive at 9:10. Do you want to go?", 60000},
      {366000 + 5999, TripKind::kTrip, false, 11, 30, Kind::kAsk,
       "The trip takes 1 hour  and 1 minute .\nYou will arrive at 12:31. Do you want to go?", 366000},
      // After midnight the hour comes round to the clock face again.
      {3 * 360000, TripKind::kTrip, false, 23, 15, Kind::kAsk,
       "The trip takes 3 hours and 0 minutes.\nYou will arrive at 2:15. Do you want to go?", 3 * 360000},
      {2 * 360000, TripKind::kTrip, false, 10, 0, Kind::kAsk,
       "The trip takes 2 hours and 0 minutes.\nYou will arrive at 12:00. Do you want to go?", 2 * 360000},
      {-1, TripKind::kTrip, false, 9, 0, Kind::kAsk, "You cannot get there from here.\nDo you want to start the day over?", 0},
      {-1, TripKind::kTournament, false, 9, 0, Kind::kNotice, "You cannot get there from here today.", 0},
      {-1, TripKind::kCareer, false, 9, 0, Kind::kNotice, "You cannot get there from here today.", 0},
      {-1, TripKind::kTournament, true, 9, 0, Kind::kNotice, "You cannot travel there during a network game.", 0},
      {999999, TripKind::kTrip, true, 9, 0, Kind::kGo, "", 0},
      {-2, TripKind::kTrip, false, 9, 0, Kind::kNotice, "The water is too fast!", 0},
      {-5999, TripKind::kTrip, false, 9, 0, Kind::kNotice, "The water is too fast!", 0},
      {-6000, TripKind::kTrip, false, 9, 0, Kind::kAsk,
       "Fast water blocks your way 1 minute  upstream.\nGo as far as possible?", 6000},
      {-(2 * 360000 + 3 * 6000 + 50), TripKind::kTrip, false, 9, 0, Kind::kAsk,
       "Fast water blocks your way 2 hours and 3 minutes upstream.\nGo as far as possible?", 2 * 360000 + 3 * 6000},
  };
  for (const auto& c : cases) {
    const TravelPrompt prompt = PlanTravel(c.cost, c.trip, c.network, c.hour, c.minute, Texts);
    // The cost is printed on failure to identify the row; a few rows share -1, so the trip kind
    // may be needed too.
    EXPECT_EQ(prompt.kind, c.kind) << c.cost;
    EXPECT_EQ(prompt.text, c.text) << c.cost;
    EXPECT_EQ(prompt.advance, c.advance) << c.cost;
  }
  // The table has no column for these flags, so one case of each is checked here.
  EXPECT_TRUE(PlanTravel(-1, TripKind::kTrip, false, 9, 0, Texts).restartDay);
  EXPECT_TRUE(PlanTravel(60000, TripKind::kTrip, false, 9, 0, Texts).startClock);
  // A network trip costs nothing, yet it still starts the clock.
  EXPECT_TRUE(PlanTravel(5, TripKind::kTrip, true, 9, 0, Texts).startClock);
}

TEST(TravelConfirm, TextsWithOtherArgumentsAreNotUsed) {
  const TravelPrompt prompt = PlanTravel(120000, TripKind::kTrip, false, 9, 0, HostileTexts);
  EXPECT_EQ(prompt.text, "The trip takes 20 minutes.\nYou will arrive at 9:20. Do you want to go?");
  // With no text source at all the result has to be the same wording.
  EXPECT_EQ(PlanTravel(120000, TripKind::kTrip, false, 9, 0, nullptr).text, prompt.text);
}

}  // namespace
