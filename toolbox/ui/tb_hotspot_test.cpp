/*
 * Tests the hotspot list, dispatch and drawing through Probe, a hotspot that writes its calls to
 * g_log and can run a scripted function in Process. The fixture empties the global list and the
 * window state around each test and provides a current buffer, which registration gives to the
 * probes and Frame uses for the pointer. A typical test adds probes, sets a frame, runs a dispatch
 * or draw pass and compares the log with the expected order. Callbacks that destroy probes in
 * mid-pass check that the walks survive it.
 */
#include "toolbox/ui/tb_hotspot.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/graphics/tb_dirty.h"
#include "toolbox/ui/tb_window.h"

namespace {

// Every call of every probe, in order, as "id:input" for Process and "draw id" for Draw.
std::vector<std::string> g_log;

class Probe : public TBHotspot {
 public:
  // The default area is shared by most probes, so a pointer at (5, 5) is over all of them at once.
  Probe(uint32_t hotspot_id, uint32_t hotspot_group, TBRect area = {0, 0, 10, 10}) : TBHotspot(area) {
    id = hotspot_id;
    group = hotspot_group;
  }
  uint32_t Process(uint32_t input) override {
    g_log.push_back(std::to_string(id) + ":" + std::to_string(input));
    // A copy: the function may destroy this hotspot.
    const auto process = on_process;
    // Without a script the input is returned as it came, so a press alone does not activate a
    // probe, unlike the base class.
    return process ? process(input) : input;
  }
  // Logs instead of sending a message, so that activation shows up without a window.
  uint32_t Notify(uint32_t result) override {
    g_log.push_back("logic " + std::to_string(id));
    return result;
  }
  void Draw() override {
    TBBuffer* current = TBBuffer::Current();
    // The suffix makes a log comparison fail when the pass did not switch to the probe's own
    // buffer.
    g_log.push_back("draw " + std::to_string(id) + (current == buffer ? "" : " elsewhere"));
    // One entry per draw, so a dirty-area pass leaves one clip for each area drawn.
    clips.push_back(current ? current->GetClipRect() : TBRect{});
  }
  std::function<uint32_t(uint32_t)> on_process;
  std::vector<TBRect> clips;
};

class HotspotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetHotspots();
    TBWindow::Reset();
    g_log.clear();
    buffer_ = std::make_unique<TBBuffer>(100, 100, true, 8);
    // Must be current before probes are added, since registration fills in the missing buffer from
    // it and hit tests compare it with the pointer's buffer.
    TBBuffer::SetCurrent(buffer_.get());
  }
  void TearDown() override {
    // Runs before the members are destroyed, so the probes are already out of the list when they
    // go, and the current buffer no longer points at buffer_.
    ResetHotspots();
    TBWindow::Reset();
    TBBuffer::SetCurrent(nullptr);
  }
  // One frame of input: the pointer at (x, y) in the test buffer with the left button state.
  void Frame(int x, int y, uint8_t left) {
    TBInputState& live = TBWindow::LiveInput();
    live.x = x;
    live.y = y;
    live.buffer = buffer_.get();
    live.left = left;
    // The dispatcher reads the latched input, so the live fields must be filled in first.
    TBWindow::LatchInput();
  }
  Probe* Add(uint32_t id, uint32_t group, uint32_t flags = 0, TBRect area = {0, 0, 10, 10}) {
    probes_.push_back(std::make_unique<Probe>(id, group, area));
    Probe* p = probes_.back().get();
    // Set before registration, which adds kTBHotspotNew; assigned afterwards it would wipe out
    // that mark.
    p->flags = flags;
    EXPECT_EQ(RegisterHotspot(p), 1);
    return p;
  }
  std::vector<uint32_t> Order() {
    std::vector<uint32_t> ids;
    for (TBHotspot* h = FirstHotspot(); h; h = h->Next()) ids.push_back(h->id);
    return ids;
  }

  std::unique_ptr<TBBuffer> buffer_;
  // Held by pointer because the list stores addresses, which must stay valid when the vector
  // grows. Tests destroy single probes by their index in order of addition.
  std::vector<std::unique_ptr<Probe>> probes_;
};

using Log = std::vector<std::string>;

TEST_F(HotspotTest, RegistrationNumbersSortsAndRefuses) {
  Probe a(0, 300), b(0, 300), c(2, 300), d(5, 0);
  EXPECT_EQ(RegisterHotspot(&a), 1);
  EXPECT_EQ(RegisterHotspot(&b), 1);
  EXPECT_EQ(a.id, 1u);
  EXPECT_EQ(b.id, 2u);
  EXPECT_EQ(RegisterHotspot(&c), 0);  // id 2 is taken
  EXPECT_EQ(RegisterHotspot(&d), 0);  // group 0 is never registered
  EXPECT_EQ(RegisterHotspot(&a), 0);  // already in the list
  Probe e(7, 100), f(9, 51700);
  RegisterHotspot(&e);
  RegisterHotspot(&f);
  // Group 51700 leads, then ids 2 and 1 of group 300, then group 100, although its id 7 is larger
  // than both.
  EXPECT_EQ(Order(), (std::vector<uint32_t>{9, 2, 1, 7}));
  EXPECT_EQ(a.buffer, buffer_.get());  // the current buffer
  EXPECT_TRUE(a.flags & kTBHotspotNew);
  ResetHotspots();
}

TEST_F(HotspotTest, DestroyingAHotspotUnlinksIt) {
  Add(3, 300);
  Probe* middle = Add(2, 300);
  Add(1, 300);
  CaptureHotspot(middle);
  // Index 1 is the middle probe, so both neighbours have to be joined and the capture has to go.
  probes_[1].reset();
  EXPECT_EQ(Order(), (std::vector<uint32_t>{3, 1}));
  EXPECT_EQ(FirstHotspot()->Next()->Previous(), FirstHotspot());
  EXPECT_EQ(CapturedHotspot(), nullptr);
  EXPECT_EQ(FindHotspot(2, 0), nullptr);
}

TEST_F(HotspotTest, RemovalReturnsAChainThatCanBeRegisteredAgain) {
  Add(5, 400);
  Add(3, 300);
  Add(2, 300);
  Add(1, 200);
  TBHotspot* removed = RemoveHotspots(0, 300);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->id, 3u);
  EXPECT_EQ(removed->Next()->id, 2u);
  EXPECT_EQ(removed->Next()->Previous(), removed);
  EXPECT_EQ(Order(), (std::vector<uint32_t>{5, 1}));
  EXPECT_EQ(RemoveHotspots(0, 0), nullptr);
  EXPECT_EQ(RegisterHotspot(removed), 2);
  EXPECT_EQ(Order(), (std::vector<uint32_t>{5, 3, 2, 1}));

  EXPECT_EQ(MoveHotspots(0, 300, 500), 1);
  // Group 500 now precedes group 400, so 3 and 2 overtake 5.
  EXPECT_EQ(Order(), (std::vector<uint32_t>{3, 2, 5, 1}));
  EXPECT_EQ(FindHotspot(0, 500)->id, 3u);
  EXPECT_EQ(MoveHotspots(0, 300, 600), 0);  // nothing left in 300
  EXPECT_EQ(MoveHotspots(1, 0, 0), 0);
}

TEST_F(HotspotTest, FlagAndRedrawSettersAddressAnIdOrAGroup) {
  Add(3, 300, kTBHotspotProcess);
  Add(2, 300);
  Add(1, 200);
  DispatchHotspots(0);  // clears the registration marks
  EXPECT_EQ(SetHotspotFlags(kTBHotspotHidden | kTBHotspotNew, 0, 300), uint32_t(kTBHotspotProcess));
  EXPECT_EQ(FindHotspot(2, 0)->flags, uint32_t(kTBHotspotHidden));  // never the registration mark
  // The id wins over the group: 2 loses the flag while 3, in the same group, keeps it.
  EXPECT_EQ(ClearHotspotFlags(kTBHotspotHidden, 2, 300), uint32_t(kTBHotspotHidden));
  EXPECT_EQ(FindHotspot(3, 0)->flags, uint32_t(kTBHotspotProcess | kTBHotspotHidden));
  EXPECT_EQ(SetHotspotFlags(kTBHotspotDisabled, 0, 0), 0u);  // addresses nothing
  EXPECT_EQ(SetHotspotRedraw(4, 9, 0), 0u);                  // no such id
  EXPECT_EQ(SetHotspotRedraw(2, 0, 300), 0u);
  // The old value 2 shows that the group call before it reached hotspot 3.
  EXPECT_EQ(SetHotspotRedraw(5, 3, 0), 2u);
  EXPECT_EQ(FindHotspot(1, 0)->redraw, 0u);
}

TEST_F(HotspotTest, ClicksAndTheProcessFlagDecideWhatIsProcessed) {
  Probe* clicked = Add(3, 300, 0, {0, 0, 10, 10});
  Add(2, 300, kTBHotspotProcess, {50, 50, 10, 10});
  Add(1, 300, kTBHotspotHidden | kTBHotspotProcess, {0, 0, 10, 10});
  Add(4, 300, kTBHotspotDisabled | kTBHotspotProcess, {0, 0, 10, 10});
  Frame(5, 5, 0);
  DispatchHotspots(0);
  // Hotspot 3 is under the pointer but has neither a press nor the process flag; 2 is processed
  // away from the pointer, with input 0.
  EXPECT_EQ(g_log, (Log{"2:0", "1:1"}));  // the disabled one is never processed
  g_log.clear();
  clicked->on_process = [](uint32_t input) { return input | kTBResultActivated; };
  Frame(5, 5, kTBButtonDown | kTBButtonPressed);
  // The press now reaches 3 without the process flag. Its result is not busy, so the walk goes on
  // to 2 and 1.
  DispatchHotspots(0);
  // A hidden hotspot is still hit-tested and processed.
  EXPECT_EQ(g_log, (Log{"3:1", "logic 3", "2:0", "1:1"}));
}

TEST_F(HotspotTest, TheMinimumGroupAndCursorsFollowTheGroups) {
  Probe* dialog = Add(51701, 51700, kTBHotspotProcess);
  dialog->cursor = kTBCursorWait;
  Probe* second = Add(51702, 51700, kTBHotspotProcess);
  // 51702 precedes 51701 in the list, so this cursor has to win over the wait cursor of the same
  // group.
  second->cursor = kTBCursorNone;
  Probe* old = Add(5101, 5100, kTBHotspotProcess);
  old->cursor = kTBCursorNone;
  Frame(5, 5, 0);
  DispatchHotspots(5200);
  EXPECT_EQ(g_log, (Log{"51702:1", "51701:1"}));  // group 5100 waits
  // Only the first hotspot of a group under the pointer requests its cursor.
  TBWindow::RequestCursor(kTBCursorPending, -1);
  EXPECT_EQ(TBWindow::RequestCursor(kTBCursorQuery, 0), kTBCursorNone);
}

TEST_F(HotspotTest, ARegistrationDuringDispatchStopsTheWalkUntilTheNextFrame) {
  Probe late(250, 300);
  late.flags = kTBHotspotProcess;
  Probe* first = Add(300, 300, kTBHotspotProcess);
  Add(100, 300, kTBHotspotProcess);
  Frame(50, 50, 0);
  // Clears the marks left by Add, so that the next dispatch stops at the late hotspot alone.
  DispatchHotspots(0);
  g_log.clear();
  first->on_process = [&](uint32_t input) {
    // Id 250 sorts between 300 and 100, so the walk meets it right after this call and 100 has to
    // wait as well.
    RegisterHotspot(&late);
    return input;
  };
  DispatchHotspots(0);
  EXPECT_EQ(g_log, (Log{"300:0"}));
  // Otherwise the next frame would try to register the late hotspot again.
  first->on_process = nullptr;
  g_log.clear();
  DispatchHotspots(0);
  EXPECT_EQ(g_log, (Log{"300:0", "250:0", "100:0"}));
  ResetHotspots();
}

TEST_F(HotspotTest, AHotspotThatRemovesItselfGetsNoLogicAndTheWalkGoesOn) {
  Probe* self = Add(3, 300, kTBHotspotProcess);
  Add(2, 300, kTBHotspotProcess);
  self->on_process = [&](uint32_t) {
    // 3 is the head, so the walk's record becomes null and the walk goes on from the new head, 2.
    probes_[0].reset();  // destroyed in its own Process
    // Activation is reported on purpose: the log must still lack "logic 3".
    return kTBResultActivated;
  };
  Frame(50, 50, 0);
  DispatchHotspots(0);
  EXPECT_EQ(g_log, (Log{"3:0", "2:0"}));
}

TEST_F(HotspotTest, ARemovalInANestedPassFixesEveryPass) {
  // The outer dispatch stands on 3 when its logic runs a modal loop whose dispatch destroys 3.
  Probe* outer = Add(3, 300, kTBHotspotProcess);
  Probe* inner = Add(2, 300, kTBHotspotProcess);
  Add(1, 300, kTBHotspotProcess);
  Frame(50, 50, 0);
  DispatchHotspots(0);
  g_log.clear();
  bool nested = false;
  outer->on_process = [&](uint32_t input) {
    if (!nested) {
      // Set before the nested dispatch, which processes this same hotspot again and would
      // otherwise nest without end.
      nested = true;
      DispatchHotspots(0);
    }
    return input | kTBResultActivated;
  };
  inner->on_process = [&](uint32_t input) {
    // At this moment two records stand on 3, the outer dispatch's and that of its ProcessHotspot
    // call, and both have to move. The null check keeps the outer walk's later visit harmless.
    if (nested && probes_[0]) probes_[0].reset();
    return input;
  };
  DispatchHotspots(0);
  // Inner walk: 3 (nested start), 2 destroys 3, 1. Outer walk: no logic for 3, then 2 and 1.
  EXPECT_EQ(g_log, (Log{"3:0", "3:0", "logic 3", "2:0", "1:0", "2:0", "1:0"}));
  EXPECT_EQ(Order(), (std::vector<uint32_t>{2, 1}));
}

TEST_F(HotspotTest, TheCapturedHotspotComesFirstAndDrivesItsFollowers) {
  Add(4, 300, kTBHotspotFollower);
  Probe* held = Add(3, 300);
  Add(2, 300, kTBHotspotFollower);
  Add(9, 200, kTBHotspotFollower | kTBHotspotProcess);
  Add(1, 300, kTBHotspotProcess);
  Frame(5, 5, kTBButtonDown | kTBButtonHeld);
  DispatchHotspots(0);
  // The button is held but not newly pressed, so only the two hotspots with the process flag run.
  EXPECT_EQ(g_log, (Log{"1:1", "9:1"}));
  g_log.clear();
  CaptureHotspot(held);
  held->on_process = [](uint32_t input) { return input | kTBResultBusy; };
  DispatchHotspots(0);
  // 4 precedes the captured hotspot and is still driven. 1 is no follower, and 9 is a follower in
  // another group.
  EXPECT_EQ(g_log, (Log{"3:1", "4:0", "2:0"}));  // the walk ends there
  TBWindow::RequestCursor(kTBCursorPending, -1);
  EXPECT_EQ(TBWindow::RequestCursor(kTBCursorQuery, 0), kTBCursorArrow);  // a captured cursor 0 asks for the arrow

  // Busy in the walk: only the followers after it in its group.
  g_log.clear();
  CaptureHotspot(nullptr);
  held->flags |= kTBHotspotProcess;
  DispatchHotspots(0);
  // 4 is passed over this time because it lies before the busy hotspot, and 9 is not reached.
  EXPECT_EQ(g_log, (Log{"3:1", "2:0"}));
}

TEST_F(HotspotTest, DefaultProcessActivatesOnAPressAnywhereAndNotifyNeedsAWindow) {
  TBHotspot plain({0, 0, 10, 10});
  plain.id = 7;
  plain.group = 300;
  plain.flags = kTBHotspotProcess;
  RegisterHotspot(&plain);
  // Static because a lambda turned into a plain function pointer cannot capture a local.
  static std::vector<uint32_t> calls;
  calls.clear();
  plain.logic_function = [](uint32_t id, uint32_t result) {
    calls.push_back(id);
    return result;
  };
  Frame(80, 80, kTBButtonDown | kTBButtonPressed);  // not over it
  DispatchHotspots(0);
  // The process flag lets the dispatcher call it with input 0, and the press alone adds the
  // activation.
  EXPECT_EQ(calls, (std::vector<uint32_t>{7}));
  EXPECT_EQ(plain.Notify(kTBResultActivated), uint32_t(kTBResultActivated));
  plain.flags |= kTBHotspotPassive;  // the input is the result: no activation
  // The press is still latched, so Process would have added 0x200 to this result.
  EXPECT_EQ(ProcessHotspot(7, kTBInputOver), uint32_t(kTBInputOver));
  EXPECT_EQ(ProcessHotspot(8, kTBInputOver), 0u);
  ResetHotspots();
}

TEST_F(HotspotTest, DrawPassesDrawLowestFirstAndCountRedraws) {
  Probe* top = Add(3, 300);
  Add(2, 300);
  Probe* low = Add(1, 200);
  top->redraw = 2;
  low->redraw = 1;
  EXPECT_EQ(DrawHotspots(0, 0), 2);
  EXPECT_EQ(DrawHotspots(0, 0), 1);
  EXPECT_EQ(DrawHotspots(0, 0), 0);
  // The first pass draws 1 and then 3, the second draws 3 for its remaining redraw, and the third
  // finds nothing pending.
  EXPECT_EQ(g_log, (Log{"draw 1", "draw 3", "draw 3"}));
  g_log.clear();
  EXPECT_EQ(DrawHotspots(0, 300), 2);
  EXPECT_EQ(DrawHotspots(2, 0), 1);  // by id: that one only, whatever its group
  EXPECT_EQ(DrawHotspots(5, 0), 0);
  EXPECT_EQ(g_log, (Log{"draw 2", "draw 3", "draw 2"}));
}

TEST_F(HotspotTest, DrawingMakesTheHotspotsBufferCurrentAndRestoresIt) {
  TBBuffer other(50, 50, true, 8);
  Probe* p = Add(3, 300);
  p->buffer = &other;
  EXPECT_EQ(DrawHotspots(3, 0), 1);
  // No "elsewhere" suffix: the buffer was switched for the draw, although the probe's differs from
  // the current one.
  EXPECT_EQ(g_log, (Log{"draw 3"}));
  EXPECT_EQ(TBBuffer::Current(), buffer_.get());
}

TEST_F(HotspotTest, ADrawThatRemovesTheNextEntryKeepsTheWalkValid) {
  Probe* top = Add(3, 300);
  Add(2, 300);
  Probe* low = Add(1, 300);
  top->redraw = low->redraw = 1;
  // 4 is drawn first and destroys itself and 2.
  struct Remover : Probe {
    using Probe::Probe;
    std::function<void()> on_draw;
    void Draw() override {
      Probe::Draw();
      const auto draw = on_draw;  // a copy: it destroys this hotspot
      if (draw) draw();
    }
  };
  // Group 100 puts it at the tail, where the draw walk starts.
  auto remover = std::make_unique<Remover>(4, 100);
  remover->redraw = 1;
  RegisterHotspot(remover.get());
  remover->on_draw = [&] {
    // Destroys hotspot 2 while the walk stands on 4. When 4 goes as well, the record moves to 1,
    // which is drawn next.
    probes_[1].reset();
    remover.reset();
  };
  EXPECT_EQ(DrawHotspots(0, 0), 3);
  EXPECT_EQ(g_log, (Log{"draw 4", "draw 1", "draw 3"}));
}

TEST_F(HotspotTest, DirtyAreaDrawsClipToEachAreaAndIgnoreAdditions) {
  Probe* p = Add(3, 300);
  Add(2, 300);
  TBDirty dirty;
  dirty.Add(0, 0, 10, 10);
  dirty.Add(50, 50, 20, 20);
  const TBRect clip = buffer_->GetClipRect();
  // Two areas mean two draws, but the pass counts hotspots and returns 1.
  EXPECT_EQ(DrawHotspotsInDirtyAreas(&dirty, 3, 0), 1);
  ASSERT_EQ(p->clips.size(), 2u);
  EXPECT_EQ(p->clips[0], (TBRect{50, 50, 20, 20}));  // newest first
  EXPECT_EQ(p->clips[1], (TBRect{0, 0, 10, 10}));
  EXPECT_EQ(buffer_->GetClipRect(), clip);
  // The ignore mode lasts for the pass and is taken back with the old mode.
  EXPECT_EQ(dirty.Mode() & TBDirty::kModeIgnore, 0);
  EXPECT_EQ(DrawHotspotsInDirtyAreas(nullptr, 3, 0), 0);
  EXPECT_EQ(DrawHotspotsInDirtyAreas(&dirty, 0, 300), 2);
}

}  // namespace
