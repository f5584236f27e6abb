// Network games. None can be started yet.
#pragma once

void MultiplayerPump();
void MultiplayerWindowsStep();
void MultiplayerClose();
