// For tests: a play window with its window buffer on the headless window system, the player's
// mouse and keys, and the frame step as the main loop runs it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/headless/headless_test_support.h"
#include "platform/window_system.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_keyboard_focus.h"
#include "toolbox/ui/tb_window.h"

// The requests (wParam of 9216) the play window was sent.
inline std::vector<plat::WParam>& TestScreenRequests() {
  static std::vector<plat::WParam> requests;
  return requests;
}

inline plat::LResult TestScreenProc(plat::WindowHandle window, uint32_t message, plat::WParam wParam,
                                    plat::LParam lParam) {
  if (message == kTBMsgRequest) {
    TestScreenRequests().push_back(wParam);
    return lParam | 0x1000;  // a reply the caller can recognise
  }
  return TBWindow::ProcessChild(window, message, wParam, lParam);
}

class TBTestScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = std::make_unique<plat::HeadlessWindowSystem>();
    ASSERT_TRUE(system_->Started());
    ResetHotspots();
    ResetHotspotFocus();
    TBWindow::Reset();
    TestScreenRequests().clear();
    main_ = TBWindow::CreateParent("Test", nullptr, 0xCF0000, 0, 0, 0, 0);
    play_ = TBWindow::CreateChild("", TestScreenProc, 0x840000, 480, 640, 100, 100);
    ASSERT_NE(play_, plat::kNoWindow);
    buffer_ = new TBWinBuffer(play_, 8, true);  // the window owns it
    Drain();
  }
  void TearDown() override {
    hotspots_.clear();
    ResetHotspots();
    ResetHotspotFocus();
    system_.reset();
    TBWindow::Reset();
  }

  template <class T>
  T* Add(std::unique_ptr<T> hotspot) {
    T* raw = hotspot.get();
    if (!raw->buffer) raw->buffer = buffer_;
    RegisterHotspot(raw);
    hotspots_.push_back(std::move(hotspot));
    return raw;
  }

  void Drain() {
    plat::Message m;
    while (plat::PeekMessage(m, true)) {
      if (m.message == plat::WM_QUIT) break;
      plat::TranslateMessage(m);
      plat::DispatchMessage(m);
    }
  }
  // The screen point of a point of the play buffer.
  TBPoint Screen(int x, int y) { return plat::ClientToScreen(play_, {x, y}); }
  void Inject(plat::HostEvent::Kind kind, TBPoint at, bool down = false) {
    plat::HostEvent e;
    e.kind = kind;
    e.x = at.x;
    e.y = at.y;
    e.down = down;
    system_->Host().Inject(e);
  }
  void MoveTo(int x, int y) { Inject(plat::HostEvent::Kind::kMouseMove, Screen(x, y)); }
  void Press(bool down, int x, int y) { Inject(plat::HostEvent::Kind::kMouseButton, Screen(x, y), down); }
  void Click(int x, int y) {
    Press(true, x, y);
    Press(false, x, y);
  }
  void Key(uint16_t key, uint8_t modifiers = 0) {
    plat::HostEvent e;
    e.kind = plat::HostEvent::Kind::kKey;
    e.key = key;
    e.modifiers = modifiers;
    e.down = true;
    system_->Host().Inject(e);
    e.down = false;
    system_->Host().Inject(e);
  }
  void Type(const char* text) {
    for (const char* c = text; *c; ++c) {
      plat::HostEvent e;
      e.kind = plat::HostEvent::Kind::kChar;
      e.character = uint8_t(*c);
      system_->Host().Inject(e);
    }
  }
  // One frame of the main loop: messages, the latch, the keyboard step, dispatch and drawing.
  void Frame() {
    Drain();
    TBWindow::LatchInput();
    ButtonKeyStep();
    DispatchHotspots(0);
    DrawHotspots(0, 0);
  }

  std::unique_ptr<plat::HeadlessWindowSystem> system_;
  plat::WindowHandle main_ = plat::kNoWindow;
  plat::WindowHandle play_ = plat::kNoWindow;
  TBWinBuffer* buffer_ = nullptr;
  std::vector<std::unique_ptr<TBHotspot>> hotspots_;
};
