// The fish of the river. They come with the fishing; until then there is nothing to allocate.
#pragma once

// Makes room for the fish of a new trip.
void AllocateFish();
// Frees the fish (shutdown).
void FreeFish();
