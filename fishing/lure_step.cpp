// The lure in the running game: landed where the cast puts it, moved while the line is out,
// lifted when the line is in.
#include "fishing/casting_game.h"
#include "fishing/fight_state.h"
#include "fishing/lure_motion.h"
#include "fishing/tackle_catalogue.h"
#include "fishing/tackle_names.h"
#include "world/fishing_view_game.h"
#include "world/fishing_view_scene.h"

void LureStep() {
  LureState& lure = TheLure();
  const Cast& cast = AnglerCast();
  if (!FishingViewIsOpen() || !cast.InProgress() || !CastHasLureInWater(cast.State())) {
    if (lure.InWater()) LiftLure(lure);
    return;
  }
  const FishingView& view = TheFishingViewScene().view();
  const FightState& fight = TheFight();
  const bool sinkTip = CurrentRod().rod_type == uint32_t(tackle::kFlyRodType) && CurrentRod().line_type == 1;
  if (!lure.InWater()) {
    FillLureFromTackle(lure, CurrentLure(), sinkTip);
    LandLure(lure, view.ViewToWorld(cast.Lure()), LandingSplash(lure, cast.Power(), cast.PowerMaximum()));
  }
  LurePull pull;
  pull.rodTip = view.ViewToWorld(cast.RodTip());
  // The fight takes the line over from the cast on the frame after the landing.
  pull.lineOut = fight.lineOut > 0 ? fight.lineOut : cast.LineOut();
  pull.reelRate = fight.reelRate;
  pull.extraTension = fight.extraTension;
  pull.extraLength = fight.extraLength;
  pull.sinkTipLine = sinkTip;
  pull.hooked = fight.fishOn ? fight.hooked : nullptr;
  MoveLure(lure, pull);
}
