// The idle timer: after 30 seconds without input on the main menu the previews start, and a
// click or a key ends them again. When they ran to their end the intro plays once more and the
// main menu comes back.
#pragma once

#include <cstdint>

enum IdleTimerState : int {
  kIdleWatching = 0,
  kPreviewsRequested = 1,
  kPreviewsFinished = 2,   // they ended by themselves
  kIntroRestarting = 3,
  kPreviewsInterrupted = 4,
};

// Once per frame, after the input latch (not while the previews are locked out).
void IdleTimerStep();
// The idle time starts again (the game lost the focus).
void IdleTimerClear();
// The previews report that they ran to their end.
void IdleTimerPreviewsFinished();
int IdleTimerStateNow();

inline constexpr uint32_t kIdleBeforePreviewsMs = 30000;

// Back to watching from now, for tests.
void ResetIdleTimer();
