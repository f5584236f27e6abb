// The intro: the maker's logo ("VANTOR.BMP" in "vantor.pal", then the light of "VANTOR.ANM"
// sweeping over it), then the title ("title2.ANM" in "title2.pal": the sun glittering on the
// river, a trout leaping), in a 640 x 480 area in the middle of the screen buffer, then the intro
// film "Pondara.avi" over the play window. Each picture part fades in and out; a key
// or a mouse button pressed ends the part showing. It runs its own
// frames through AppStep and returns at once when the program is quitting; the screen is left
// cleared, in the game palette.
#pragma once

void RunIntro();
