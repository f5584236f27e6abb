// Window timers: due ones come out of PeekMessage as WM_TIMER, and waits end when one falls due.
#include <algorithm>

#include "platform/window_internal.h"

namespace plat {

using namespace internal;

namespace {
int32_t MsUntil(uint32_t due, uint32_t now) { return int32_t(due - now); }
}  // namespace

bool SetTimer(WindowHandle window, uint32_t id, uint32_t period_ms) {
  if (!IsWindow(window)) return false;
  KillTimer(window, id);
  period_ms = std::max<uint32_t>(1, period_ms);
  S().timers.push_back({window, id, period_ms, GetTick() + period_ms});
  return true;
}

void KillTimer(WindowHandle window, uint32_t id) {
  auto& timers = S().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.window == window && t.id == id; }),
               timers.end());
}

namespace internal {

bool TakeDueTimer(Message& message, bool remove) {
  const uint32_t now = GetTick();
  for (Timer& t : S().timers) {
    if (MsUntil(t.due, now) > 0) continue;
    message = {t.window, WM_TIMER, t.id, 0, now};
    // A timer that fell behind does not fire for every period missed.
    if (remove) t.due = now + t.period_ms;
    return true;
  }
  return false;
}

int WaitUntilTimer(int wait_ms) {
  const uint32_t now = GetTick();
  for (const Timer& t : S().timers) wait_ms = std::min(wait_ms, std::max(0, int(MsUntil(t.due, now))));
  return wait_ms;
}

void ForgetTimers(WindowHandle window) {
  auto& timers = S().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.window == window; }), timers.end());
}

}  // namespace internal
}  // namespace plat
