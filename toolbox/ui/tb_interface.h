// Interfaces: the layouts of buttons that screens are made of.
#pragma once

#include "platform/window_types.h"

class TBWinBuffer;

class TBInterface {
 public:
  // The interface's id: a multiple of 100, the group of all its buttons.
  int Id() const { return id_; }
  TBWinBuffer* Buffer() const { return buffer_; }
  void SetBuffer(TBWinBuffer* buffer) { buffer_ = buffer; }

  // The id most recently handed out; the dispatcher's minimum group.
  static int Counter();
  static void SetCounter(int value);
  // Messages of edit buttons (WM_COMMAND, WM_CTLCOLOREDIT); non-zero when one handled it.
  static plat::LResult HandleEditMessage(plat::WindowHandle window, uint32_t message, plat::WParam wParam,
                                         plat::LParam lParam);

 protected:
  int id_ = 0;
  TBWinBuffer* buffer_ = nullptr;
};
