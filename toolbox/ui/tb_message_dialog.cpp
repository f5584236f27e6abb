#include "toolbox/ui/tb_message_dialog.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/message_box.h"
#include "platform/window_system.h"
#include "toolbox/core/tb_debug.h"
#include "toolbox/graphics/tb_bitmap_table.h"
#include "toolbox/graphics/tb_font.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/ui/tb_button.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_interface.h"
#include "toolbox/ui/tb_keyboard_focus.h"
#include "toolbox/ui/tb_message_dialog_frame.h"
#include "toolbox/ui/tb_text_control.h"
#include "toolbox/ui/tb_window.h"

using namespace plat;

namespace {

// Palette indices of "DIALOG.PAL". The text is dark ink on the pale wood, its shadow a wood
// only a little darker than the panel, so that it reads as one line, not two. Buttons are dark
// wood with brass labels: brighter under the pointer, darker still when pressed.
constexpr int kTextShadowColor = 56;
constexpr int kTextColor = 77;
constexpr int kButtonFill[3] = {53, 54, 52};   // normal, under the pointer, pressed
constexpr int kLabelColor[3] = {63, 64, 62};
constexpr int kBackgroundPicture = 32;
constexpr int kFramePictures = 0;
constexpr int kButtonPictures = 8;  // + 8 per visual state

constexpr int kMissingFontMeasure = 8;
constexpr int kEdgeMargin = 24;   // buttons keep this far from the dialog's sides
constexpr int kButtonGap = 16;    // and this far from each other
constexpr int kButtonBottom = 16;
constexpr int kLabelMarginX = 20;  // a label keeps this far from its button's sides
constexpr int kLabelMarginY = 8;   // and this far from its top and bottom
constexpr int kMinButtonWidth = 80;

// Button index (0, 1, 2 for buttons 1, 2, 3) -> the dialog's result.
constexpr int kButtonResult[3] = {1, 0, 2};

// Text measures in the dialog font, 8 for every measure without it.
class DialogText : public TBFontTextControl {
 public:
  explicit DialogText(TBFont* dialogFont) : TBFontTextControl(dialogFont) {}
  int32_t TextWidth(std::string_view s) override {
    return font ? TBFontTextControl::TextWidth(s) : (s.empty() ? 0 : kMissingFontMeasure);
  }
  int32_t TextHeight(std::string_view s) override {
    return font ? TBFontTextControl::TextHeight(s) : kMissingFontMeasure;
  }
  int32_t MaxHeight() const { return font ? font->MaxHeight() : kMissingFontMeasure; }
};

int32_t IntegerSquareRoot(uint32_t n) { return int32_t(std::sqrt(double(n))); }

class BackgroundHotspot : public TBHotspot {
 public:
  void Draw() override;
  uint32_t Process(uint32_t input) override;
};

class ButtonHotspot : public TBHotspot {
 public:
  void Draw() override;
  uint32_t Process(uint32_t input) override;

  const char* label = nullptr;
  int state = 0;  // 0 normal, 1 under the pointer, 2 pressed
};

struct Resources {
  bool loaded = false;
  TBBitmapTable* pictures = nullptr;
  TBFont* font = nullptr;
  std::unique_ptr<TBPalette> palette;
};

struct Dialog {
  bool showing = false;
  const char* text = nullptr;
  TBMessageDialogLayout layout;
  std::unique_ptr<TBWinBuffer> buffer;
  BackgroundHotspot background;
  ButtonHotspot buttons[3];
  bool present[3] = {};
  uint32_t order[3] = {};  // button ids in keyboard order: button 1, button 3, button 2
  int orderCount = 0;
  bool armed = false;
  bool releaseLatch = false;
  bool answered = false;
  bool cursorShown = false;  // the arrow replaced a hidden or wait cursor
  WindowHandle window = kNoWindow;
};

Resources g_resources;
Dialog* g_dialog = nullptr;
TBMessageDialogHooks g_hooks;
bool g_lastShown = false;

bool Quitting() {
  if (g_hooks.quitting && g_hooks.quitting()) return true;
  const WindowHandle main = TBWindow::MainWindow();
  return main == kNoWindow || !IsWindow(main);
}

void LoadResources() {
  if (g_resources.loaded) return;
  g_resources.loaded = true;
  g_resources.pictures = TBBitmapTable::Open("DIALOG.BMP", TBBitmapTable::kLoadAll);
  g_resources.font = TBFont::Load("GENERIC.TBF");
  auto palette = std::make_unique<TBPalette>();
  if (palette->Load("DIALOG.PAL")) g_resources.palette = std::move(palette);
}

bool AnyMouseButtonDown(const TBInputState& input) {
  return ((input.left | input.right | input.middle) & kTBButtonDown) != 0;
}

int ButtonCount() { return g_dialog->present[0] + g_dialog->present[1] + g_dialog->present[2]; }

void EndWith(int result) {
  if (!g_dialog || g_dialog->answered) return;
  g_dialog->answered = true;
  EndDialog(g_dialog->window, result);
}

// ---- Drawing -------------------------------------------------------------------------------

void DrawText(TBBuffer& buffer, const char* text, const TBRect& rect, uint32_t flags, int color) {
  DialogText control(g_resources.font);
  if (!control.font) return;
  control.text = text;
  control.rect = rect;
  control.flags = flags;
  const TBColor previous = buffer.SetColor(TBColor(color));
  control.Draw();
  buffer.SetColor(previous);
}

void BackgroundHotspot::Draw() {
  TBBuffer* b = buffer;
  if (!b || !g_dialog) return;
  const TBMessageDialogLayout& layout = g_dialog->layout;
  const TBBitmap* panel = g_resources.pictures ? g_resources.pictures->GetBitmap(kBackgroundPicture) : nullptr;
  if (panel) {
    b->Draw(panel, (layout.width - panel->width) / 2, (layout.height - panel->height) / 2, 0);
  } else {
    b->Clear(TBColor(kButtonFill[2]));
  }
  DrawFrame(b, g_resources.pictures, kFramePictures, -1, {0, 0, layout.width, layout.height});
  const uint32_t textFlags = kTBTextWrap | kTBTextCentreBlockH | kTBTextCentreBlockV | kTBTextCentreLines;
  TBRect shadow = layout.text;
  shadow.x += 2;
  shadow.y += 2;
  DrawText(*b, g_dialog->text, shadow, textFlags, kTextShadowColor);
  DrawText(*b, g_dialog->text, layout.text, textFlags, kTextColor);
}

// Without buttons a click anywhere closes the notice: pressed over it, released anywhere.
uint32_t BackgroundHotspot::Process(uint32_t input) {
  if (!g_dialog || ButtonCount() > 0) return 0;
  const TBInputState& frame = TBWindow::Input();
  if (CapturedHotspot() == this) {
    if (AnyMouseButtonDown(frame)) return kTBResultBusy;
    CaptureHotspot(nullptr);
    return kTBResultActivated;
  }
  if ((input & kTBInputOver) && (frame.left & (kTBButtonPressed | kTBButtonDouble))) {
    // Released within the same frame, the click is over already.
    if (!AnyMouseButtonDown(frame)) return kTBResultActivated;
    CaptureHotspot(this);
    return kTBResultBusy;
  }
  return 0;
}

void ButtonHotspot::Draw() {
  if (!buffer) return;
  DrawFrame(buffer, g_resources.pictures, kButtonPictures + 8 * state, kButtonFill[state], rect);
  const TBRect inside{rect.x + kLabelMarginX, rect.y + kLabelMarginY, rect.w - 2 * kLabelMarginX, rect.h - 2 * kLabelMarginY};
  DrawText(*buffer, label, inside,
           kTBTextCentreBlockH | kTBTextCentreBlockV | kTBTextCentreLines, kLabelColor[state]);
}

uint32_t ButtonHotspot::Process(uint32_t) {
  Dialog& d = *g_dialog;
  const TBInputState& frame = TBWindow::Input();
  const bool down = AnyMouseButtonDown(frame);
  const bool pressed = (frame.left & (kTBButtonPressed | kTBButtonDouble)) != 0;
  // The click that opened the dialog chooses nothing: wait until every button has been up.
  if (!d.armed) {
    if (down) return 0;
    d.armed = true;
  }
  const bool captured = CapturedHotspot() == this;
  bool over = PointerOverHotspot(*this);
  if (!down) {
    if (over && captured) d.releaseLatch = true;
    if (captured && !over) over = d.releaseLatch;
  } else {
    d.releaseLatch = false;
  }
  const int before = state;
  uint32_t result = 0;
  if (!over) {
    state = 0;
    if (captured && !down) CaptureHotspot(nullptr);
  } else if (captured) {
    state = 2;
    if (!down) {
      state = 0;
      CaptureHotspot(nullptr);
      result = kTBResultActivated;
    }
  } else if (!down) {
    // A press released within the frame (a tap, a quick click) is a whole click.
    state = pressed ? 0 : 1;
    if (pressed) result = kTBResultActivated;
  } else if (pressed) {
    CaptureHotspot(this);
    state = 2;
  }
  if (state != before) redraw = 1;
  if (CapturedHotspot() == this) result |= kTBResultBusy;
  return result;
}

// ---- The dialog procedure ------------------------------------------------------------------

// Centred over the main window's client area, or on the screen when it does not fit there.
void CentreDialog(WindowHandle window) {
  TBRect rect = GetWindowRect(window);
  const WindowHandle main = TBWindow::MainWindow();
  TBRect area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (main && IsWindow(main)) {
    const TBRect client = GetClientRect(main);
    const TBPoint origin = ClientToScreen(main, {0, 0});
    if (rect.w <= client.w && rect.h <= client.h) area = {origin.x, origin.y, client.w, client.h};
  }
  rect.x = area.x + (area.w - rect.w) / 2;
  rect.y = area.y + (area.h - rect.h) / 2;
  MoveWindow(window, rect, true);
}

// The pointer onto the centre of the first button, so that Enter chooses it unless the player
// moves away.
void PointAtFirstButton(WindowHandle window) {
  if (g_dialog->orderCount == 0) return;
  const TBHotspot* first = FindHotspot(g_dialog->order[0], 0);
  if (!first) return;
  int32_t ox = 0, oy = 0;
  g_dialog->buffer->GetOrigin(ox, oy);
  const TBPoint client{first->rect.x + first->rect.w / 2 - ox, first->rect.y + first->rect.h / 2 - oy};
  SetCursorPos(ClientToScreen(window, client));
  TBWindow::RecordInput(window, WM_MOUSEMOVE, 0, MakeLParam(client.x, client.y));
}

int EnterResult(const bool present[3]) {
  if (!present[0] && !present[1]) return -1;
  return present[0] ? 1 : 0;
}
int EscapeResult(const bool present[3]) {
  if (!present[0] && !present[1]) return -1;
  return present[1] ? 0 : 1;
}

void Enter() {
  for (int i = 0; i < g_dialog->orderCount; ++i) {
    const TBHotspot* button = FindHotspot(g_dialog->order[i], 0);
    if (button && !(button->flags & kTBHotspotDisabled) && PointerOverHotspot(*button)) {
      PostMessage(g_dialog->window, kTBMsgRequest, button->id, 0);
      return;
    }
  }
  EndWith(EnterResult(g_dialog->present));
}

void Escape() { EndWith(EscapeResult(g_dialog->present)); }

// A host that answers message boxes itself (a scripted run) answers this one too: OK or Yes as
// Enter would, Cancel or No as Escape would, any other button as button 3 where there is one.
bool HostAnswer(const char* text, const bool present[3], int& result) {
  Host* host = CurrentHost();
  if (!host) return false;
  const int button = host->AnswerMessageBox(text, GetWindowTitle(TBWindow::MainWindow()), 0);
  if (button < 0) return false;
  if (button == kIdOk || button == kIdYes) result = EnterResult(present);
  else if (button == kIdCancel || button == kIdNo || !present[2]) result = EscapeResult(present);
  else result = 2;
  return true;
}

LResult MessageDialogProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  Dialog& d = *g_dialog;
  switch (message) {
    case WM_INITDIALOG: {
      TBWindow::ProcessDialog(window, message, wParam, lParam);
      d.window = window;
      CentreDialog(window);
      d.buffer->SetFlags(kTBTrackDirty);
      d.buffer->AddDirtyRect(0, 0, d.layout.width, d.layout.height, false);
      DrawHotspots(0, kTBMessageDialogId);
      // The player needs a pointer to answer with.
      if (const int cursor = TBWindow::RequestCursor(kTBCursorQuery, 0);
          cursor == kTBCursorNone || cursor == kTBCursorWait) {
        d.cursorShown = true;
        TBWindow::RequestCursor(kTBCursorArrow, 0x7FFF);
        TBWindow::RequestCursor(kTBCursorPending, -1);
      }
      for (int i = 0; i < d.orderCount; ++i) {
        SetHotspotFlags(kTBHotspotNavigable, d.order[i], 0);
        if (TBHotspot* h = FindHotspot(d.order[i], 0)) h->order = uint32_t(i);
      }
      PointAtFirstButton(window);
      TBWindow::LatchInput();
      return 1;
    }
    case WM_ENTERIDLE:
      TBWindow::ProcessDialog(window, message, wParam, lParam);
      if (Quitting()) EndDialog(window, 1);
      return 1;
    case kTBMsgDialogIdle:
      if (d.answered) return 1;
      if (g_hooks.idle) g_hooks.idle();
      ButtonKeyStep();
      MoveFocusByArrow(TBWindow::Input().virtual_key);
      if (TBWindow::Input().virtual_key == VK_RETURN) Enter();
      else if (TBWindow::Input().virtual_key == VK_ESCAPE) Escape();
      if (d.answered) return 1;
      return TBWindow::ProcessDialog(window, message, wParam, lParam);
    case kTBMsgRequest:
      switch (wParam) {
        case kTBMessageDialogButton1: EndWith(1); break;
        case kTBMessageDialogButton2: EndWith(0); break;
        case kTBMessageDialogButton3: EndWith(2); break;
        case 1: Enter(); break;
        case 2: Escape(); break;
        case kTBMessageDialogId:
          if (ButtonCount() == 0) EndWith(-1);
          break;
        default: break;
      }
      return 1;
    default:
      return TBWindow::ProcessDialog(window, message, wParam, lParam);
  }
}

}  // namespace

void ForgetClosingInput() {
  TBInputState& live = TBWindow::LiveInput();
  live.key = 0;
  live.click = 0;
  for (uint8_t* state : {&live.left, &live.right, &live.middle}) {
    *state &= uint8_t(~(kTBButtonPressed | kTBButtonDouble));
  }
  TBWindow::LatchInput();
}

// ---- Layout --------------------------------------------------------------------------------

TBMessageDialogLayout LayoutMessageDialog(const char* text, const char* const labels[3], TBFont* font) {
  TBMessageDialogLayout out;
  if (!text) return out;
  DialogText measure(font);
  const bool present[3] = {labels[0] != nullptr, labels[1] != nullptr,
                           labels[0] != nullptr && labels[1] != nullptr && labels[2] != nullptr};

  // A block about four times as wide as high: the text's area as one line, with room to spare.
  uint64_t a = uint64_t(std::max(0, measure.TextWidth(text))) * uint64_t(std::max(0, measure.TextHeight(text)));
  a = std::min<uint64_t>(a * 8 / 5, UINT32_MAX);
  const int32_t s = IntegerSquareRoot(uint32_t(a / 4));
  measure.text = text;
  measure.flags = kTBTextWrap;
  measure.rect = {0, 0, 4 * s, 99999};
  int32_t tw = 0, th = 0;
  measure.MeasureText(tw, th);
  if (present[2] && tw < 256) tw = 256;
  int32_t w = tw + 64, h = th + 64;
  const int32_t bh = measure.MaxHeight() + 2 * kLabelMarginY;
  const int32_t buttonRow = (present[0] || present[1]) ? bh + kButtonBottom : 0;
  h += buttonRow;

  int32_t bw[3] = {};
  for (int i = 0; i < 3; ++i) {
    if (present[i]) bw[i] = std::max(measure.TextWidth(labels[i]) + 2 * kLabelMarginX, kMinButtonWidth);
  }
  // Wide enough that the buttons keep clear of the sides and of each other.
  int32_t needed = 0;
  if (present[2]) {
    // Buttons 1 and 2 move 12 outward and button 3 sits halfway between them (a few pixels
    // spare for the halves rounded down).
    needed = std::max({2 * (bw[0] + 2 * kEdgeMargin + 24), 2 * (bw[1] + 2 * kEdgeMargin + 24),
                       bw[0] + bw[1] + 2 * bw[2] + 4 * kButtonGap - 48 + 4});
  } else if (present[0] && present[1]) {
    needed = 2 * (std::max(bw[0], bw[1]) + 2 * kEdgeMargin);
  } else if (present[0] || present[1]) {
    needed = std::max(bw[0], bw[1]) + 2 * kEdgeMargin;
  }
  w = std::max(w, needed);

  // Whole dialog base units of the interface font.
  const int32_t unitX = std::max(1, (plat::TextWidth("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2);
  const int32_t unitY = std::max(1, plat::TextHeight());
  w = (w + unitX - 1) / unitX * unitX;
  h = (h + unitY - 1) / unitY * unitY;
  tw = w - 64;
  th = h - 64 - buttonRow;

  out.width = w;
  out.height = h;
  out.text = {31, 31, tw, th};
  const int32_t top = h - bh - kButtonBottom;
  int32_t x[3] = {};
  if (present[0]) x[0] = present[1] ? (w / 2 - bw[0]) / 2 : (w - bw[0]) / 2;
  if (present[1]) x[1] = present[0] ? w / 2 + (w / 2 - bw[1]) / 2 : (w - bw[1]) / 2;
  if (present[2]) {
    x[0] -= 12;
    x[1] += 12;
    x[2] = (x[0] + bw[0] + x[1] - bw[2]) / 2;
  }
  for (int i = 0; i < 3; ++i) {
    if (present[i]) out.buttons[i] = {x[i], top, bw[i], bh};
  }
  return out;
}

// ---- Showing -------------------------------------------------------------------------------

int MessageDialog(const char* text, const char* label1, const char* label2, const char* label3) {
  g_lastShown = false;
  if (!text) return -1;
  if (g_dialog || FindHotspot(kTBMessageDialogId, 0) || Quitting()) return 1;
  LoadResources();

  Dialog d;
  const char* const labels[3] = {label1, label2, label3};
  d.text = text;
  d.layout = LayoutMessageDialog(text, labels, g_resources.font);
  for (int i = 0; i < 3; ++i) d.present[i] = !d.layout.buttons[i].Empty();
  if (int answer = 0; HostAnswer(text, d.present, answer)) {
    g_lastShown = true;
    return answer;
  }
  d.buffer = std::make_unique<TBWinBuffer>(d.layout.width, d.layout.height, true, 8);
  if (!d.buffer->Bits()) {
    TBDebugReport("generic_interface()\nUnable to create buffer for generic interfce.");
    return 1;
  }
  TBBuffer* previousBuffer = TBBuffer::SetCurrent(d.buffer.get());
  if (g_resources.palette) d.buffer->SetPalette(g_resources.palette.get());

  d.background.id = kTBMessageDialogId;
  d.background.group = kTBMessageDialogId;
  d.background.rect = {0, 0, d.layout.width, d.layout.height};
  d.background.buffer = d.buffer.get();
  d.background.flags = kTBHotspotProcess;
  RegisterHotspot(&d.background);
  for (int i = 0; i < 3; ++i) {
    if (!d.present[i]) continue;
    ButtonHotspot& b = d.buttons[i];
    b.id = kTBMessageDialogButton1 + uint32_t(i);
    b.group = kTBMessageDialogId;
    b.rect = d.layout.buttons[i];
    b.buffer = d.buffer.get();
    b.flags = kTBHotspotProcess;
    b.label = labels[i];
    RegisterHotspot(&b);
  }
  for (int i : {0, 2, 1}) {
    if (d.present[i]) d.order[d.orderCount++] = kTBMessageDialogButton1 + uint32_t(i);
  }
  // The descriptor the modal dialog shows: the dialog's buffer under the dialog's id.
  TBInterface descriptor;
  descriptor.SetId(int(kTBMessageDialogId));
  descriptor.SetBuffer(d.buffer.get());
  TBHotspot* previousCapture = CapturedHotspot();
  CaptureHotspot(nullptr);
  g_dialog = &d;

  // The click that led here must not choose a button.
  while (AnyMouseButtonDown(TBWindow::LiveInput()) && !Quitting()) {
    if (!TBWindow::Wait(16, false)) break;
    TBWindow::LatchInput();
  }

  const int previousCursor = TBWindow::RequestCursor(kTBCursorQuery, 0);
  int result = 1;
  if (!Quitting()) {
    const intptr_t answer = TBWindow::DialogFromBuffer(&descriptor, MessageDialogProc, WS_POPUP, kTBCentre, kTBCentre);
    if (d.answered) result = int(answer);
  }
  g_lastShown = d.answered;

  if (d.cursorShown) {
    TBWindow::RequestCursor(previousCursor, 0x7FFF);
    TBWindow::RequestCursor(kTBCursorPending, -1);
  }
  CaptureHotspot(previousCapture);
  TBBuffer::SetCurrent(previousBuffer);
  RemoveHotspots(0, kTBMessageDialogId);
  g_dialog = nullptr;
  if (d.answered) ForgetClosingInput();
  return d.answered ? result : 1;
}

bool MessageDialogWasShown() { return g_lastShown; }

void ReleaseMessageDialog() {
  if (g_resources.pictures) g_resources.pictures->Release();
  if (g_resources.font) g_resources.font->Release();
  g_resources = Resources{};
}

void SetMessageDialogHooks(const TBMessageDialogHooks& hooks) { g_hooks = hooks; }
