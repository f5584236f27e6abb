// The free fish in the running game: the day's conditions, skill, hatch and tackle they go by,
// and their step each frame of the fishing view.
#include <algorithm>

#include "fishing/fish_behaviour.h"
#include "fishing/fish_pool.h"
#include "fishing/fish_water.h"
#include "fishing/tackle_catalogue.h"
#include "fishing/tackle_names.h"
#include "world/conditions.h"
#include "world/fishing_view_game.h"
#include "world/fishing_view_scene.h"
#include "world/game_clock.h"
#include "world/skill.h"
#include "world/world_seam.h"

namespace {

constexpr int kNoDay = -1;

struct BehaviourDay {
  int day = kNoDay;  // year x 400 + day of the year the preferences were drawn for
  DailyPreferences preferences;
  int hatchRiver = -1;  // the river and the conditions' hatch value the class was read for
  int hatch = 0;
  int hatchClass = 0;  // of the hatch's first fly
};

BehaviourDay& Day() {
  static BehaviourDay day;
  return day;
}

// The dry-fly bonus is withheld in the first hours of the day unless the day is short.
bool DryFlyHours(int hour) {
  const DayFigures& figures = TheDayFigures();
  return !(hour <= figures.playStart.hour + 2 && hour <= figures.playEnd.hour - 2);
}

}  // namespace

FishSurroundings GameSurroundings() {
  const DayConditions& c = Conditions();
  const CalendarTime& calendar = GameCalendar();
  BehaviourDay& day = Day();
  FishSurroundings s;
  s.sky = std::clamp<int>(c.sky, 0, 2);
  s.waterKind = std::clamp<int>(c.weather, 0, 2);
  s.season = calendar.month / 3;
  s.f3 = Skill().factors[2];
  s.f4 = Skill().factors[3];
  s.f7 = Skill().factors[6];

  const int today = calendar.year * 400 + calendar.yearDay;
  if (day.day != today) {
    day.day = today;
    DrawClassWindow(day.preferences, s.waterKind);
  }
  SettleLurePreferences(day.preferences);
  if (day.hatch != c.hatch || day.hatchRiver != World().River()) {
    day.hatch = c.hatch;
    day.hatchRiver = World().River();
    day.hatchClass = c.hatch > 0 ? int(HatchImitationClass()) : 0;
  }
  s.hatchOn = c.hatch > 0;
  s.hatchClass = s.hatchOn ? day.hatchClass : day.preferences.hatchClass;
  s.windowStart = day.preferences.windowStart;
  s.windowWidth = day.preferences.windowWidth;
  s.p1 = day.preferences.p1;
  s.p2 = day.preferences.p2;
  s.dryFlyHours = DryFlyHours(calendar.hour);
  s.lineStrength = tackle::LineStrength(CurrentRod().rod_number);
  if (TheFishingViewScene().IsOpen()) s.angler = TheFishingViewScene().view().angler();
  return s;
}

void FishBehaviourStep() {
  if (!FishingViewIsOpen()) return;
  FishPool& pool = ThePool();
  const LureState& lure = TheLure();
  // A fish put back in the pool by a restock, or a line that came in, ends the engagement.
  const FishRecord* engaged = EngagedFish();
  if (engaged != nullptr && (!pool.Owns(engaged) || engaged->list != FishList::kWater || engaged->active == 0)) {
    ResetFishBehaviour();
  } else if (engaged != nullptr && !lure.InWater() && engaged->state < kFishHooked) {
    EndEngagement();
  }
  StepFishList(pool.First(FishList::kWater), lure, GameSurroundings(), GameFishWater());
}
