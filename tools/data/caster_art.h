// The fishing view's caster as the data builder draws it, for pictures that show the angler
// outside the game (the films).
#pragma once

#include "tools/data/art_canvas.h"

// Materials of a drawn caster canvas (0 is nothing).
enum CasterMaterial : uint8_t { kCasterNothing, kCasterHands, kCasterCloth, kCasterVest, kCasterRod, kCasterReel };

// Frame `frame` (wrapping) of the standing caster in cast state 0..6 or of the mend (states
// kCastMendingLeft and kCastMendingRight), facing -1..1, drawn into a canvas of
// kCasterWidth x kCasterHeight with the feet at (kCasterFootX, kCasterFootY). Also the frame
// count of that sequence.
int DrawCasterFrame(Canvas& canvas, int gender, int state, int facing, int frame);
