#include "fishing/fishing_steps.h"

#include "fishing/fight.h"
#include "fishing/fish_behaviour.h"
#include "fishing/fish_drawing.h"
#include "fishing/fish_population.h"
#include "fishing/lure_motion.h"

// The fish are stocked before anything reads them, the lure moves before the fish look at it,
// the free fish act before the fight moves the hooked one, and the fish are drawn under the
// caster and the line (the cast comes later in the frame).
void FishStep() {
  RestockStep();
  LureStep();
  FishBehaviourStep();
  FightStep();
  DrawFish();
}
