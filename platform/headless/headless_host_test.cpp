#include "platform/headless/headless_host.h"

#include <gtest/gtest.h>

#include <vector>

namespace plat {
namespace {

// A loop that waits for a held button to come up (and presents nothing meanwhile) still gets the
// script's release: the script steps on while the program waits, not only at presented frames.
TEST(HeadlessHostTest, TheScriptGoesOnWhileTheProgramWaitsWithoutPresenting) {
  HeadlessHost host(ParseScript("down 10 10\nwait 3\nup 10 10\n", "/base"));
  host.AfterPresent();  // the first frame presses the button
  std::vector<HostEvent> events;
  bool released = false;
  for (int poll = 0; poll < 200 && !released; ++poll) {
    events.clear();
    host.PollEvents(events, 16);
    for (const HostEvent& e : events) released |= e.kind == HostEvent::Kind::kMouseButton && !e.down;
  }
  EXPECT_TRUE(released);
  EXPECT_EQ(host.Frames(), 1u) << "waiting presents no frame";
}

}  // namespace
}  // namespace plat
