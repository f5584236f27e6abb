// The tutorials of the Help menu: how to fish, how to cast, the dry fly, the nymph, the streamer
// and the mend, each on the game's water with its caster, line and tackle, and captions that teach.
#pragma once

#include "tools/data/film_art.h"

namespace film {

constexpr int kTutorialCount = 6;
// Tutorial 0 .. kTutorialCount - 1 ("HOW2FISH.AVI" ... "HOW2Mend.AVI") in the game palette.
MadeFilm MakeTutorialFilm(int which, const TBPalette& palette);

}  // namespace film
