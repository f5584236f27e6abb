// The films set on the title's river at dawn, in the title's palette "title2.pal": the intro and
// the congratulations of a career.
#pragma once

#include "tools/data/film_art.h"

namespace film {

// "Pondara.avi": the river comes up out of the dark, a trout rises, the title comes up in gold.
// still is the title's scene without its lettering.
MadeFilm MakeIntroFilm(const Canvas& still, const TBPalette& palette);
// A congratulation: the trout leaping as often as the place deserves, the headline and the line
// under it in gold.
MadeFilm MakeCongratulationFilm(const char* file, const char* headline, const char* line, int leaps,
                                const Canvas& still, const TBPalette& palette);

}  // namespace film
