// The cast in the running game: a drag and flick on the fishing view casts from the angler's
// rod tip; the caster and the line are drawn over the view every frame.
#pragma once

#include "fishing/casting.h"
#include "toolbox/core/tb_types.h"

// Loads the line shapes (a message for each bad file) and the caster of the chosen gender.
void LoadCasting();
void ReleaseCasting();

// The cast button went down at view pixel press: on foot away from water the angler is told to
// come closer and nothing starts. False when no cast started.
bool StartCastAt(TBPoint press);
// The program casts by itself toward view pixel target.
bool DemoCastAt(TBPoint target);

// The angler's cast (for the control panel and for tests).
const Cast& AnglerCast();
// The reel and the fight hold the line: it runs from the rod tip to `end` (view pixels), sagging
// by the slack; the cast's state follows the fight.
void FollowCastLine(int lineOut, TBPoint end, int slack, bool fishOn, bool reeling);
// The line is in (reeled, broken or the fish landed): the cast is over.
void EndCastLine();
// The caster lifts a landed fish out of the water; done once the animation has played.
void StartPickUp();
bool PickUpDone();
// The rod tip for a facing, view pixels, with the angler's feet at feet.
TBPoint RodTipFor(TBPoint feet, int facing);
// Called by the first cast of a run: plays the casting demonstration once per installation
// (the "CastingAVI" key).
void OfferCastingDemoOnce();
