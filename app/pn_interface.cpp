#include "app/pn_interface.h"

#include <algorithm>

#include "app/app_state.h"
#include "app/sound_switches.h"
#include "toolbox/core/tb_debug.h"
#include "toolbox/core/tb_status.h"
#include "toolbox/graphics/tb_anim.h"
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/ui/tb_window.h"

std::unique_ptr<TBIButton> PNInterface::CreateButton(int type, TBFile& file) {
  const bool rollover = type == kPNButtonRollover || (type == kTBButtonAnimatingPush && FileVersion() < 2002);
  if (!rollover && type >= 0 && type < kPNButtonRollover) return TBInterface::CreateButton(type, file);
  if (!rollover) {
    TBDebugReport("PNInterface::CreateButton()\nButton type %d is unsupported.", type);
    TBSetStatus(kTBUnsupportedButton);
    return nullptr;
  }
  auto button = std::make_unique<PNRolloverButton>();
  button->type = uint32_t(type);
  if (!button->Read(*this, file)) {
    TBSetStatus(kTBBadData);
    return nullptr;
  }
  // It glows under the pointer without being clicked, so it is processed every frame.
  button->flags |= kTBHotspotProcess;
  return button;
}

int32_t PNRolloverButton::FrameAt(int32_t index) const {
  return first_frame + std::clamp(index, 0, std::max(frame_count - 1, 0));
}

void PNRolloverButton::DrawNow() {
  TBAnim* anim = interface ? interface->Animation() : nullptr;
  if (!anim || !buffer || (flags & kTBHotspotHidden)) return;
  TBBuffer* const saved = TBBuffer::SetCurrent(buffer);
  TBRect clip = buffer->GetClipRect();
  buffer->SetClipRect(rect.x, rect.y, rect.w, rect.h);
  anim->DrawAnimFrame(frame, rect.x + dx, rect.y + dy, 0);
  last_drawn = frame;
  buffer->SetClipRect(&clip);
  TBBuffer::SetCurrent(saved);
}

uint32_t PNRolloverButton::Process(uint32_t input) {
  const uint8_t left = TBWindow::Input().left;
  const bool down = left & kTBButtonDown;
  const bool pressed = left & (kTBButtonPressed | kTBButtonDouble);
  bool in = (WithClick(input) & kTBInputOver) != 0;
  const bool captured = Captured();
  if (down) {
    released_inside_ = false;
  } else if (captured) {
    if (in) released_inside_ = true;
    else in = released_inside_;
  }

  uint32_t result = 0;
  const int32_t before = frame;
  const int32_t last = LastFrame();
  if (!in) {
    ShowFrame(first_frame);
    if (captured && !down) CaptureHotspot(nullptr);
  } else if (captured) {
    if (frame < last) {
      ShowFrame(frame + 1);
    } else if (!down) {
      ShowFrame(first_frame);
      CaptureHotspot(nullptr);
      released_inside_ = false;
      result |= kTBResultBusy | kTBResultActivated;
    }
  } else if (pressed) {
    // The click sounds with the press: the screen a click opens may stop the effects at once.
    PlayButtonClick();
    ShowFrame(FrameAt(frame_count - 3));
    CaptureHotspot(this);
  } else if (!down) {
    // The glow runs from first + 1 and starts again on reaching first + count - 3 (the
    // sequences of up to three frames stay at first + 1, one frame stays at first).
    const int32_t restart = FrameAt(1);
    const int32_t next = std::min(frame + 1, last);
    ShowFrame(next >= first_frame + frame_count - 3 ? restart : next);
  }
  if (frame != before && App().game_mode != kGameModeTravel) DrawNow();
  if (in) result |= kTBInputOver;
  if (CapturedHotspot()) result |= kTBResultBusy;
  return result;
}
