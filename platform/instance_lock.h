// One copy of the program per user and settings directory. The first copy holds a lock and
// listens for the others; a second copy finds the lock taken, asks the first to come to the
// front, and ends.
#pragma once

#include <string>

namespace plat {

// True when another copy holds the lock named name (it has been asked to come to the front).
// Otherwise this copy now holds the lock. Waits at most timeout_ms for a copy that is starting.
bool AnotherInstanceRunning(const std::string& name, int timeout_ms = 10000);
// Gives the lock up (also at exit).
void ReleaseInstanceLock();
// True once for every request from another copy to come to the front.
bool PollRaiseRequest();

}  // namespace plat
