// Putting a travel cost to the player: short trips just pass the time, long ones ask first, and
// moves blocked by fast water or beyond today's reach say so.
#pragma once

#include <string>

#include "world/world_seam.h"

// Text numbers of "pondara.res" for the fast-water messages.
constexpr int kTextWaterTooFast = 169;
constexpr int kTextFastWaterHours = 170;
constexpr int kTextFastWaterMinutes = 171;

struct TravelPrompt {
  enum class Kind {
    kGo,      // no question: the move goes ahead
    kAsk,     // a yes/no question; yes goes ahead
    kNotice,  // a notice with one button; the move does not go ahead
  };
  Kind kind = Kind::kGo;
  std::string text;
  int advance = 0;          // hundredths of a second the clock moves on when the move goes ahead
  bool startClock = false;  // the clock is started when the move goes ahead
  bool restartDay = false;  // going ahead starts the day over instead of moving
};

// Where the prompt's texts come from (GameText in the game).
using TravelTextSource = const char* (*)(int number);

// The prompt for a cost at the clock's time of day (hour 0 .. 23).
TravelPrompt PlanTravel(int cost, TripKind trip, bool network, int hour, int minute, TravelTextSource texts);

// Asks the player as the prompt says and applies the answer to the clock. 1 when the move goes
// ahead (for a blocked move: as far as the fast water).
int ConfirmTravel(int cost);
