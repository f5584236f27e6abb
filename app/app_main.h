// The spine of the game: the program entry, initialisation, one frame of the main loop and the
// orderly shutdown.
#pragma once

#include <cstdint>

// The program entry: 0 when the game ran and ended (or another copy was running), 1 when
// initialisation failed.
int PondaraMain(uintptr_t instance);
// Non-zero when the main window exists.
int AppInit(uintptr_t instance);
// One frame; lasts at least 16 x n ms from the previous presentation.
void AppStep(int n);
// The program is on its way out (WM_QUIT came, the main window is gone, the host cannot go on,
// or the shutdown ran): loops with frames of their own end on it.
bool AppEnding();
// Saves the settings, tears everything down and ends the process (status 0, or 1 when
// initialisation failed). Calls while it runs return at once.
void AppShutdown();

// The message pump of a frame: dispatches messages until 16 x n ms have passed since the frame
// start. True when it took WM_QUIT (posted again for the outer loop).
bool PumpFrameMessages(int n);
// The end of a frame's wait: the frame floor reached, or the tick went backwards (it wrapped).
bool FrameWaitOver(uint32_t now, uint32_t frame_start, int n);

// How the process ends; tests replace it to watch the shutdown.
using ProcessExit = void (*)(int status);
void SetProcessExit(ProcessExit exit_function);
