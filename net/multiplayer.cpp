/*
 * Empty bodies, so calling these in any order changes nothing.
 */
#include "net/multiplayer.h"

void MultiplayerPump() {}
void MultiplayerWindowsStep() {}
void MultiplayerClose() {}
