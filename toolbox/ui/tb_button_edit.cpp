/*
 * Puts a window-system edit control over a button and ties its text, colours and focus to the
 * button's state. The control is made on the first Draw, Process or Enable that finds a buffer,
 * and gets a window procedure that records keys and holds back the navigation keys. Editing lasts
 * while the button holds the hotspot capture, which Process takes and releases. ProcessMessage
 * turns the control's notifications into calls on the button and copies typed text to the caller's
 * buffer, so that buffer has to stay valid while it is set.
 */
#include "toolbox/ui/tb_button_edit.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/edit_control.h"
#include "platform/message_box.h"
#include "platform/window_system.h"
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/resources/tb_file.h"
#include "toolbox/ui/tb_interface.h"
#include "toolbox/ui/tb_window.h"

using namespace plat;

namespace {

constexpr int kColorsVersion = 2000;
constexpr int kOldEditBytes = 18;
constexpr uint32_t kControlStyle = 0x50010000;  // child, visible, tab stop
constexpr const char* kKeptProcProp = "ToolboxDefaultEditProc";
constexpr size_t kSharedTextSize = 1024;
constexpr uint8_t kClicked = kTBButtonPressed | kTBButtonDouble;

// The key codes of Tab, Enter and Escape (9, 13, 27) equal their character codes, so one test
// serves both WM_KEYDOWN and WM_CHAR.
bool IsNavigationKey(WParam key) { return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE; }

// Installed over every edit control of an edit button.
LResult ToolboxDefaultEditProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  if (message == WM_KILLFOCUS && wParam == 0) {
    // Losing the focus to nothing: the window holding the control takes it (and the control is
    // told once, by that move).
    SetFocus(GetParent(window));
    return 0;
  }
  if (message == WM_GETDLGCODE) return 4;
  if (IsKeyMessage(message)) {
    // Recorded before the filter below, so that keyboard navigation still learns of the keys the
    // control does not get.
    TBWindow::RecordInput(window, message, wParam, lParam);
    const bool plain = message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR;
    if (plain && IsNavigationKey(wParam)) return 0;
  }
  const auto kept = reinterpret_cast<WindowProc>(GetWindowProp(window, kKeptProcProp));
  return kept ? kept(window, message, wParam, lParam) : DefWindowProc(window, message, wParam, lParam);
}

uint32_t CallLogic(TBHotspot* hotspot, uint32_t result) {
  return hotspot->logic_function ? hotspot->logic_function(hotspot->id, result) : hotspot->Notify(result);
}

// The edit button whose control sent a message.
TBIEditButton* ButtonOfControl(WindowHandle control) {
  if (!IsEditControl(control)) return nullptr;
  auto* button = dynamic_cast<TBIEditButton*>(FindHotspot(GetEditControlId(control), 0));
  // The handle is compared too, because a hotspot found by id alone need not be the one that owns
  // this control.
  return button && button->Control() == control ? button : nullptr;
}

std::string_view TextOf(const char* text, int limit) {
  if (!text || limit <= 0) return {};
  // Reads at most limit bytes, so a buffer without a zero is not overrun.
  return std::string_view(text, strnlen(text, size_t(limit)));
}

}  // namespace

TBIEditButton::~TBIEditButton() {
  // The parent window takes its children along when it is destroyed, so the control may already be
  // gone.
  if (IsWindow(control_)) DestroyWindow(control_);
}

bool TBIEditButton::Read(TBInterface& owner, TBFile& file) {
  if (!TBIButton::Read(owner, file)) return false;
  if (owner.FileVersion() < kColorsVersion) {
    // The old bytes still have to be consumed, or the next record would start in the wrong place.
    // Style and colours keep their values.
    char skipped[kOldEditBytes];
    return file.Read(skipped, sizeof skipped) == sizeof skipped;
  }
  uint16_t style = 0;
  if (!file.Read16(style) || !file.Read32(text_color_) || !file.Read32(background_color_)) return false;
  style_ = style;
  return true;
}

bool TBIEditButton::Save(TBFile& file) const {
  return TBIButton::Save(file) && file.Write16(uint16_t(style_)) && file.Write32(text_color_) &&
         file.Write32(background_color_);
}

void TBIEditButton::CreateControl() {
  if (control_created_ || !buffer) return;
  // Set before the attempt, so neither a failed creation nor a control destroyed later is tried
  // again. Without a buffer the flag stays clear and a later call can still succeed.
  control_created_ = true;
  WindowHandle parent = HotspotBufferWindow(buffer);
  if (!parent) parent = TBWindow::MainWindow();
  if (!IsWindow(parent)) return;
  int32_t origin_x = 0, origin_y = 0;
  buffer->GetOrigin(origin_x, origin_y);
  // The rectangle is in buffer coordinates and the control in window coordinates: rect.x 220 with
  // origin_x 200 gives 20.
  const TBRect at{rect.x - origin_x, rect.y - origin_y, rect.w, rect.h};
  const uint32_t style = kControlStyle | (uint32_t(style_) & ~0x80000000u);
  control_ = CreateEditControl(parent, at, style, uint16_t(id), TextOf(text_, limit_));
  if (!control_) return;
  const WindowProc kept = SetWindowProc(control_, ToolboxDefaultEditProc);
  SetWindowProp(control_, kKeptProcProp, reinterpret_cast<intptr_t>(kept));
  SetEditFont(control_, font_);
  // The text line sits in the middle of the button.
  const int trim = (rect.h - GetEditFormatRect(control_).h) / 2;
  MoveWindow(control_, {at.x, at.y + trim, at.w, at.h - 2 * trim}, true);
  // Process gives the focus to enabled controls only, so this also keeps the caret out of
  // read-only text.
  if (style_ & ES_READONLY) EnableWindow(control_, false);
  if (text_) {
    // One byte is kept for the zero: a buffer of 8 allows 7 characters. The lower bound keeps the
    // limit from reaching 0 or less.
    SetEditLimit(control_, std::max(1, limit_ - 1));
    SetEditText(control_, TextOf(text_, limit_));
  }
}

void TBIEditButton::LeaveControl() {
  if (!control_ || GetFocus() != control_) return;
  if (HotspotBufferWindow(buffer) && TBWindow::ModalDialog()) {
    // Under a modal dialog the focus must not go to the main window. Disabling the control drops
    // the focus instead, and enabling it again leaves it usable.
    EnableWindow(control_, false);
    EnableWindow(control_, true);
  } else {
    SetFocus(TBWindow::MainWindow());
  }
}

uint32_t TBIEditButton::ShownColor(uint32_t color) const {
  uint8_t red = 0, green = 0, blue = 0;
  if (buffer && buffer->BytesPerPixel() == 2) {
    TBColorToRGB(color, red, green, blue);
  } else if (buffer && buffer->Palette()) {
    const TBPaletteEntry& e = buffer->Palette()->Entry(int(color & 0xFF));
    red = e.red;
    green = e.green;
    blue = e.blue;
  }
  // Red 0x12, green 0x34 and blue 0x56 give 0x123456. Without a buffer or palette the colour stays
  // black.
  return uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
}

void TBIEditButton::Draw() {
  CreateControl();
  TBIButton::Draw();
  if (!control_) return;
  if (flags & kTBHotspotHidden) {
    ShowWindow(control_, SW_HIDE);
    return;
  }
  ShowWindow(control_, SW_SHOW);
  // Fill flag and colour are put back afterwards, since the buffer is shared. The rectangle covers
  // the whole button, and the margins around the control show it.
  const uint32_t fill = buffer->SetFlags(kTBFill);
  const TBColor color = buffer->SetColor(background_color_);
  buffer->DrawRect(rect);
  buffer->SetColor(color);
  if (!fill) buffer->ClearFlags(kTBFill);
}

uint32_t TBIEditButton::Process(uint32_t input) {
  if (input & kTBInputDestroyControl) {
    if (IsWindow(control_)) DestroyWindow(control_);
    // control_created_ stays set, so CreateControl does not bring the control back.
    control_ = kNoWindow;
    if (Captured()) CaptureHotspot(nullptr);
    return 0;
  }
  CreateControl();
  TBWindow::RequestCursor(0, int(group));
  uint32_t result = input;
  if (input & kTBInputFocusLeaving) {
    if (Captured()) {
      // Released first, so that the control's loss of the focus does not end the editing twice.
      CaptureHotspot(nullptr);
      LeaveControl();
      result |= kTBResultActivated;
    }
    redraw = 1;
  } else if ((TBWindow::Input().left & kClicked) || (input & kTBInputFocusArrived)) {
    // A press elsewhere ends the editing through one nested call, which takes the branch above.
    if (!(input & (kTBInputOver | kTBInputFocusArrived))) return Process(kTBInputFocusLeaving);
    // A control that already has the focus is left alone, so another click keeps its selection.
    // The test also matters when SetFocus leads back here through EN_SETFOCUS.
    if (control_ && IsWindowEnabled(control_) && GetFocus() != control_) {
      SetFocus(control_);
      SetEditSelection(control_, 0, -1);
    }
    CaptureHotspot(this);
    redraw = 1;
  }
  if (Captured()) result |= kTBResultBusy;
  return result;
}

void TBIEditButton::Move(int32_t move_x, int32_t move_y, bool keep_frame) {
  TBIButton::Move(move_x, move_y, keep_frame);
  if (control_) MoveWindow(control_, rect, true);
}

void TBIEditButton::Resize(int32_t grow_w, int32_t grow_h) {
  TBIButton::Resize(grow_w, grow_h);
  if (control_) MoveWindow(control_, rect, true);
}

void TBIEditButton::Enable(bool on) {
  // Made now if possible, as the setting is not stored and would be lost on a button not drawn
  // yet.
  CreateControl();
  if (control_) EnableWindow(control_, on);
}

void TBIEditButton::SetText(char* text, int limit) {
  text_ = text;
  limit_ = limit;
  // Without a control, CreateControl applies the text later. A null text leaves the control's
  // contents standing and ends the copying in EN_CHANGE.
  if (!control_ || !text_) return;
  SetEditLimit(control_, std::max(1, limit - 1));
  SetEditText(control_, TextOf(text_, limit_));
}

const char* TBIEditButton::ControlText() const {
  static char shared[kSharedTextSize];
  const std::string text = GetEditText(control_);
  const size_t n = std::min(text.size(), kSharedTextSize - 1);
  std::memcpy(shared, text.data(), n);
  shared[n] = '\0';
  return shared;
}

void TBIEditButton::SetColors(uint32_t text_color, uint32_t background_color) {
  text_color_ = text_color;
  background_color_ = background_color;
  if (control_) {
    // Repainting at once makes the control ask for its colours again through WM_CTLCOLOREDIT;
    // redraw covers the margins.
    InvalidateRect(control_, nullptr, false);
    UpdateWindow(control_);
  }
  redraw = 1;
}

int32_t TBIEditButton::SetStyle(int32_t style) {
  const int32_t old = style_;
  style_ = style;
  return old;
}

void TBIEditButton::SetFont(UiFont font) {
  font_ = font;
  if (control_) SetEditFont(control_, font);
}

LResult TBIEditButton::ProcessMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  if (message == WM_CTLCOLOREDIT) {
    auto* colors = reinterpret_cast<EditColors*>(wParam);
    const TBIEditButton* button = ButtonOfControl(WindowHandle(lParam));
    if (!colors || !button || !button->buffer) return 0;
    // Both colours at 0 count as unset, and the window system's own are used.
    if (button->text_color_ == 0 && button->background_color_ == 0) return 0;
    colors->text = button->ShownColor(button->text_color_);
    colors->background = button->ShownColor(button->background_color_);
    return 1;
  }
  if (message != WM_COMMAND) return 0;
  // The high word is the notification and the low word the id: 0x03000007 splits into code 0x300
  // and command 7.
  const uint32_t code = uint32_t(wParam >> 16) & 0xFFFF;
  const uint32_t command = uint32_t(wParam) & 0xFFFF;
  if ((code == 0 || code == 1) && (command == uint32_t(kIdOk) || command == uint32_t(kIdCancel))) {
    auto* editing = dynamic_cast<TBIEditButton*>(CapturedHotspot());
    if (!editing) return 0;
    // Editing ends before the command is sent on, so the button's logic has run by the time the
    // window acts on it.
    ProcessHotspot(editing->id, kTBInputFocusLeaving);
    if (TBHotspot* still = CapturedHotspot()) CallLogic(still, kTBInputFocusLeaving);
    SendMessage(window, kTBMsgRequest, command, 0);
    return 1;
  }
  TBIEditButton* button = ButtonOfControl(WindowHandle(lParam));
  if (!button || button->id != command) return 0;
  switch (code) {
    case EN_SETFOCUS:
      ProcessHotspot(button->id, kTBInputFocusArrived);
      break;
    case EN_KILLFOCUS:
      // Process releases the capture before it moves the focus, so a capture still held means the
      // focus was lost some other way and the logic has not been told.
      if (button->Captured()) {
        CaptureHotspot(nullptr);
        CallLogic(button, 0);
      }
      break;
    case EN_CHANGE:
      if (button->text_ && button->limit_ > 0) {
        const std::string text = GetEditText(button->control_);
        // With a limit of 8, nine characters are cut to 7 and the zero goes to index 7.
        const size_t n = std::min(text.size(), size_t(button->limit_ - 1));
        std::memcpy(button->text_, text.data(), n);
        button->text_[n] = '\0';
      }
      // Comes after the copy, so the logic already finds the new text in the buffer.
      if (button->flags & kTBHotspotEditNotify) CallLogic(button, 0);
      break;
    default:
      break;
  }
  return 1;
}
