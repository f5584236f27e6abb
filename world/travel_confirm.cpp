/*
 * Turns a signed travel cost into a decision and carries it out on the game clock. PlanTravel
 * touches neither the clock nor the dialogs: it sorts the cost into go, ask or notice and fills in
 * the text, the time to pass and what happens to the clock. ConfirmTravel gathers the game state,
 * shows the prompt if there is one, and only then changes the clock. Message texts come from a
 * lookup that may yield nothing, so the texts with numbers in them have a built-in wording to fall
 * back on.
 */
#include "world/travel_confirm.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "toolbox/resources/tb_text.h"
#include "toolbox/ui/tb_message_dialog.h"
#include "world/game_clock.h"
#include "world/travel_cost.h"

namespace {

constexpr int kTextOk = 3;
constexpr int kTextTripHours = 8;
constexpr int kTextTripMinutes = 9;
constexpr int kTextYes = 10;
constexpr int kTextNo = 11;
constexpr int kTextNoTravelInNetworkGame = 151;
constexpr int kTextNotToday = 152;
constexpr int kTextStartDayOver = 153;
// Costs are in hundredths of a second, so 60000 is 600 seconds.
constexpr int kTenMinutes = 60000;
constexpr int kMinute = 6000;
constexpr int kHour = 360000;

// The conversions of a printf format in order ("dcd" for "%d and %c%d"), "?" for one that is
// not a plain %d or %c.
std::string Conversions(std::string_view format) {
  std::string letters;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    ++i;
    // "%%" prints a percent sign and takes no argument, so it adds no letter.
    if (i < format.size() && format[i] == '%') continue;
    while (i < format.size() && ((format[i] >= '0' && format[i] <= '9') || format[i] == '-')) ++i;
    // Flags and width are already skipped, so "%02d" counts as 'd'; a format ending in a lone '%'
    // gives '?' and can match no expected string.
    letters += i < format.size() && (format[i] == 'd' || format[i] == 'c') ? format[i] : '?';
  }
  return letters;
}

// The text formatted when it takes exactly the arguments given (a text from the data files is
// never trusted with other arguments); the fallback wording otherwise.
[[gnu::format(printf, 3, 4)]] std::string Format(const char* text, const char* expected, const char* fallback, ...) {
  const char* format = text && Conversions(text) == expected ? text : fallback;
  char buffer[512];
  va_list arguments;
  va_start(arguments, fallback);
  // Output longer than the buffer is cut at 511 characters and still terminated.
  std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  return buffer;
}

std::string Text(TravelTextSource texts, int number) {
  const char* text = texts ? texts(number) : nullptr;
  return text ? text : "";
}

// The singular gives a space rather than nothing because %c has to print some character: "1 minute
// ."
char Plural(int count) { return count == 1 ? ' ' : 's'; }

TravelPrompt Notice(std::string text) { return {TravelPrompt::Kind::kNotice, std::move(text), 0, false, false}; }

TravelPrompt LongTrip(int cost, int hour, int minute, TravelTextSource texts) {
  // Whole minutes only, rounded down: 371999 becomes 366000, shown as 1 hour and 1 minute. The
  // same rounded value is what the clock later advances, so text and clock agree.
  const int rounded = cost / kMinute * kMinute;
  const int hours = rounded / kHour;
  const int minutes = rounded % kHour / kMinute;
  // The arrival stays on the clock face whatever the hour: 0 .. 23 first, then 1 .. 12.
  const int arrivalMinutes = ((hour * 60 + minute + hours * 60 + minutes) % (24 * 60) + 24 * 60) % (24 * 60);
  // The clock face has no 0, so both midnight and noon are shown as 12.
  int arrivalHour = arrivalMinutes / 60 % 12;
  if (arrivalHour == 0) arrivalHour = 12;
  const int arrivalMinute = arrivalMinutes % 60;
  TravelPrompt prompt{TravelPrompt::Kind::kAsk, "", rounded, true, false};
  if (hours != 0) {
    prompt.text = Format(texts ? texts(kTextTripHours) : nullptr, "dcdcdd",
                         "The trip takes %d hour%c and %d minute%c.\nYou will arrive at %d:%02d. Do you want to go?",
                         hours, Plural(hours), minutes, Plural(minutes), arrivalHour, arrivalMinute);
  } else {
    prompt.text = Format(texts ? texts(kTextTripMinutes) : nullptr, "dcdd",
                         "The trip takes %d minute%c.\nYou will arrive at %d:%02d. Do you want to go?", minutes,
                         Plural(minutes), arrivalHour, arrivalMinute);
  }
  return prompt;
}

TravelPrompt Blocked(int cost, TravelTextSource texts) {
  // A blocked cost is negative; its magnitude is the time to the fast water. -738050 becomes
  // 738000, or 2 hours and 3 minutes.
  const int rounded = -cost / kMinute * kMinute;
  const int hours = rounded / kHour;
  const int minutes = rounded % kHour / kMinute;
  // Costs from -2 to -5999 are less than a minute, too short to offer a partial move.
  if (rounded == 0) {
    const std::string text = Text(texts, kTextWaterTooFast);
    return Notice(text.empty() ? "The water is too fast!" : text);
  }
  TravelPrompt prompt{TravelPrompt::Kind::kAsk, "", rounded, false, false};
  if (hours != 0) {
    prompt.text = Format(texts ? texts(kTextFastWaterHours) : nullptr, "dcdc",
                         "Fast water blocks your way %d hour%c and %d minute%c upstream.\nGo as far as possible?", hours,
                         Plural(hours), minutes, Plural(minutes));
  } else {
    prompt.text = Format(texts ? texts(kTextFastWaterMinutes) : nullptr, "dc",
                         "Fast water blocks your way %d minute%c upstream.\nGo as far as possible?", minutes,
                         Plural(minutes));
  }
  return prompt;
}

}  // namespace

TravelPrompt PlanTravel(int cost, TripKind trip, bool network, int hour, int minute, TravelTextSource texts) {
  if (network) {
    // Network games travel free, but never beyond the day's reach.
    if (cost == kTravelUnreachable) return Notice(Text(texts, kTextNoTravelInNetworkGame));
    return {TravelPrompt::Kind::kGo, "", 0, true, false};
  }
  if (cost == kTravelUnreachable) {
    if (trip != TripKind::kTrip) return Notice(Text(texts, kTextNotToday));
    return {TravelPrompt::Kind::kAsk, Text(texts, kTextStartDayOver), 0, false, true};
  }
  // The unreachable value, -1, has been handled above, so whatever is still below it is a blocked
  // move.
  if (cost < kTravelUnreachable) return Blocked(cost, texts);
  // Under ten minutes the exact cost passes, not rounded to minutes, and the clock is not started.
  if (cost < kTenMinutes) return {TravelPrompt::Kind::kGo, "", cost, false, false};
  return LongTrip(cost, hour, minute, texts);
}

int ConfirmTravel(int cost) {
  WorldSeam& world = World();
  int hour = 0;
  int minute = 0;
  GameClockTimeOfDay(hour, minute);
  const TravelPrompt prompt = PlanTravel(cost, world.Trip(), world.NetworkGame(), hour, minute, GameText);
  switch (prompt.kind) {
    case TravelPrompt::Kind::kNotice:
      MessageDialog(prompt.text.c_str(), GameText(kTextOk), nullptr, nullptr);
      return 0;
    case TravelPrompt::Kind::kAsk:
      // Only result 1, the first button, is a yes; any other result leaves the clock alone.
      if (MessageDialog(prompt.text.c_str(), GameText(kTextYes), GameText(kTextNo), nullptr) != 1) return 0;
      // Starting the day over cannot be undone: only the player's own yes does it.
      if (prompt.restartDay && !MessageDialogWasShown()) return 0;
      break;
    case TravelPrompt::Kind::kGo:
      break;
  }
  // A restart returns here, so no travel time is added to the new day. The travel reference is
  // cleared because it limits upstream trips by the old day's progress.
  if (prompt.restartDay) {
    GameClockRestartDay();
    ClearTravelReference();
    GameClockRedraw();
    return 1;
  }
  if (prompt.startClock) GameClockSetRunning(true);
  GameClockPassTravelTime(prompt.advance);
  return 1;
}
