#include "toolbox/ui/tb_help_bubble.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/window_system.h"
#include "toolbox/core/tb_debug.h"
#include "toolbox/graphics/tb_font.h"
#include "toolbox/graphics/tb_truetype.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/resources/tb_text.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_text_control.h"
#include "toolbox/ui/tb_window.h"

using namespace plat;

namespace {

constexpr const char* kFontFile = "DESCRIPT.tbf";
constexpr size_t kHelpTextPrefix = 7;  // the id and its separator
constexpr int kBubbleBackground = 7;   // palette indices of the device's standard colours
constexpr int kBubbleText = 4;
constexpr int kBubbleEdge = 0;

struct HelpText {
  int id;
  const char* text;
};

struct Bubble {
  int useCount = 0;
  bool (*enabled)() = nullptr;
  TBFont* font = nullptr;
  TBText* table = nullptr;
  std::vector<HelpText> texts;
  TBHotspot hotspot;
  TBHotspot* target = nullptr;
  uint32_t targetId = 0;
  const char* text = nullptr;
  uint32_t start = 0;
  bool pending = false;
  WindowHandle window = kNoWindow;
  TBWinBuffer* buffer = nullptr;  // owned by the window
};

Bubble& B() {
  static Bubble bubble;
  return bubble;
}

uint32_t Elapsed(uint32_t now, uint32_t since) { return uint32_t(std::abs(int64_t(int32_t(now - since)))); }

TBFont* LoadBubbleFont() {
  if (TBFont* font = TBFont::Load(kFontFile)) return font;
  // Built from the face and kept as a file for the next start; when the file cannot be written
  // or read back, the built font serves this run.
  TBTrueTypeFont face("Garamond", 18, kTBFontWeightNormal);
  TBFont* built = TBFont::Add(face);
  if (built && built->Save(kFontFile)) {
    if (TBFont* saved = TBFont::Load(kFontFile)) {
      built->Release();
      return saved;
    }
  }
  if (!built) TBDebugReport("Couldn't load BUBBLE HELP FONT font");
  return built;
}

void LoadHelpTexts(Bubble& b) {
  b.table = TBText::Load(kTBHelpTextFirst, "DESCRIPT.RES");
  b.texts.clear();
  for (int n = kTBHelpTextFirst;; ++n) {
    const char* entry = TBText::Get(n);
    if (!entry) break;
    int id = 0;
    // An entry cut short has nothing to show.
    if (TBParseHelpText(entry, id) && *TBHelpTextBody(entry)) b.texts.push_back({id, TBHelpTextBody(entry)});
  }
}

const char* HelpTextOf(const Bubble& b, uint32_t id) {
  for (const HelpText& t : b.texts) {
    if (uint32_t(t.id) == id) return t.text;
  }
  return nullptr;
}

// The pointer in the coordinates of a buffer, from the live cursor when the buffer is a window
// buffer bound to a window.
TBPoint PointerIn(const TBBuffer* buffer, const TBInputState& frame) {
  if (buffer && buffer->Kind() == TBBuffer::kWindow) {
    const auto* windowBuffer = static_cast<const TBWinBuffer*>(buffer);
    if (windowBuffer->Window() != kNoWindow && IsWindow(windowBuffer->Window())) {
      const TBPoint p = ScreenToClient(windowBuffer->Window(), GetCursorPos());
      int32_t ox = 0, oy = 0;
      buffer->GetOrigin(ox, oy);
      return {p.x + ox, p.y + oy};
    }
  }
  return {frame.x, frame.y};
}

// A window that came up under a pointer at rest (the previews over the play window, say) gets
// no mouse message until the pointer moves, so the frame still names the buffer below it: the
// buffer counts only while its window, or the bubble, is what the pointer is over.
bool PointerReaches(const Bubble& b, const TBBuffer* buffer) {
  if (!buffer || buffer->Kind() != TBBuffer::kWindow) return true;
  const WindowHandle window = static_cast<const TBWinBuffer*>(buffer)->Window();
  if (window == kNoWindow || !IsWindow(window)) return true;
  const WindowHandle under = WindowFromPoint(GetCursorPos());
  return under == window || (under != kNoWindow && under == b.window);
}

// The first hotspot under the pointer that has a help text, with the text.
TBHotspot* Candidate(Bubble& b, const char*& text) {
  text = nullptr;
  const TBInputState& frame = TBWindow::Input();
  if (CapturedHotspot() || frame.left || frame.right) return nullptr;
  const TBBuffer* pointerBuffer = frame.buffer;
  TBPoint p{frame.x, frame.y};
  if (!pointerBuffer && b.target && FindHotspot(b.targetId, 0) == b.target) {
    // Outside the game's buffers (over the bubble, say): where the pointer is for the target.
    pointerBuffer = b.target->buffer;
    p = PointerIn(pointerBuffer, frame);
  } else if (pointerBuffer) {
    p = PointerIn(pointerBuffer, frame);
  }
  if (!pointerBuffer || !PointerReaches(b, pointerBuffer)) return nullptr;
  for (TBHotspot* h = FirstHotspot(); h; h = h->Next()) {
    if (h == &b.hotspot || (h->flags & kTBHotspotDisabled) || h->buffer != pointerBuffer) continue;
    if (!h->rect.Contains(p.x, p.y)) continue;
    if (const char* found = HelpTextOf(b, h->id)) {
      text = found;
      return h;
    }
  }
  return nullptr;
}

uint32_t BubbleProcess(TBHotspot*, uint32_t) {
  Bubble& b = B();
  if (b.enabled && !b.enabled()) {
    BubbleHide();
    b.target = nullptr;
    b.pending = false;
    return 0;
  }
  const char* text = nullptr;
  TBHotspot* candidate = Candidate(b, text);
  const uint32_t now = GetTick();
  if (b.target && candidate != b.target) {
    b.target = nullptr;
    b.targetId = 0;
    b.text = nullptr;
    BubbleHide();
    b.pending = false;
    return 0;
  }
  if (candidate != b.target) {
    b.target = candidate;
    b.targetId = candidate->id;
    b.text = text;
    b.start = now;
    b.pending = true;
    return 0;
  }
  if (b.window != kNoWindow && Elapsed(now, b.start) >= kTBBubbleLifeMs) {
    BubbleHide();
  } else if (b.pending && Elapsed(now, b.start) >= kTBBubbleDelayMs) {
    b.pending = false;
    b.start = now;
    DrawHotspots(kTBBubbleHotspotId, 0);
  }
  return 0;
}

// Lines after the first add a font height each.
int32_t LineFeeds(const char* text) { return int32_t(std::count(text, text + std::strlen(text), '\n')); }

void BubbleDraw(TBHotspot* hotspot) {
  Bubble& b = B();
  if (!b.targetId || !b.text || b.window != kNoWindow) return;
  TBHotspot* target = FindHotspot(b.targetId, 0);
  if (!target || target != b.target) return;

  TBFontTextControl control(b.font);
  control.text = b.text;
  const int32_t fontHeight = b.font ? b.font->MaxHeight() : 0;
  const uint64_t area = uint64_t(std::max(0, control.TextWidth(b.text))) * uint64_t(std::max(0, control.TextHeight(b.text)));
  int32_t h = int32_t(std::sqrt(double(std::min<uint64_t>(area * 21 / 10 / 4, UINT32_MAX))));
  h = std::max(h, fontHeight + 2);
  const int32_t w = 4 * h;
  h += fontHeight * LineFeeds(b.text);

  // Beside the pointer, in the client coordinates of the target's window; turned to the other
  // side of the pointer where the screen ends.
  const TBInputState& frame = TBWindow::Input();
  WindowHandle targetWindow = kNoWindow;
  int32_t ox = 0, oy = 0;
  if (target->buffer) {
    target->buffer->GetOrigin(ox, oy);
    if (target->buffer->Kind() == TBBuffer::kWindow) targetWindow = static_cast<TBWinBuffer*>(target->buffer)->Window();
  }
  if (targetWindow == kNoWindow) targetWindow = TBWindow::MainWindow();
  TBPoint p{frame.x - ox + 10, frame.y - oy + 20};
  const TBPoint origin = ClientToScreen(targetWindow, {0, 0});
  if (origin.x + p.x + w > GetSystemMetrics(SM_CXSCREEN)) p.x -= w + 20;
  if (origin.y + p.y + h > GetSystemMetrics(SM_CYSCREEN)) p.y -= h + 40;
  const TBPoint screen = ClientToScreen(targetWindow, p);
  const TBRect rect{std::max(0, screen.x), std::max(0, screen.y), w, h};

  const WindowHandle active = GetActiveWindow();
  WindowCreate create;
  create.kind = WindowKind::kOwned;
  create.class_name = "description";
  create.proc = description_proc;
  create.style = WS_POPUP;
  create.client = rect;
  create.parent = TBWindow::MainWindow();
  create.no_activate = true;
  const WindowHandle window = CreateWindow(create);
  if (window == kNoWindow) return;
  auto* buffer = new TBWinBuffer(window, 8, true);
  if (!buffer->Bits()) {
    delete buffer;
    DestroyWindow(window);
    return;
  }
  b.window = window;
  b.buffer = buffer;
  hotspot->rect = rect;
  hotspot->buffer = buffer;

  TBBuffer* previous = TBBuffer::SetCurrent(buffer);
  buffer->SetFlags(kTBTrackDirty);
  buffer->Clear(kBubbleBackground);
  buffer->SetColor(kBubbleEdge);
  buffer->DrawRect({0, 0, w, h});
  buffer->SetColor(kBubbleText);
  control.rect = {0, -2, w, h};
  control.flags = kTBTextWrap | kTBTextCentreBlockH | kTBTextCentreBlockV;
  control.Draw();
  buffer->AddDirtyRect(0, 0, w, h, false);
  TBBuffer::SetCurrent(previous);

  ShowWindow(window, SW_SHOW);
  if (targetWindow != TBWindow::ModelessDialog()) {
    BringWindowToTop(window);
    if (active != kNoWindow && IsWindow(active)) SetActiveWindow(active);
  }
}

}  // namespace

bool TBParseHelpText(const char* entry, int& id) {
  if (!entry) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(entry);
  while (*p && *p < 33) ++p;
  const bool negative = *p == '-';
  if (negative) ++p;
  if (*p < '0' || *p > '9') return false;
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) value = std::min<int64_t>(value * 10 + (*p - '0'), INT32_MAX);
  id = int(negative ? -value : value);
  return true;
}

const char* TBHelpTextBody(const char* entry) {
  if (!entry) return "";
  return std::strlen(entry) > kHelpTextPrefix ? entry + kHelpTextPrefix : "";
}

void BubbleInit(bool (*enabled)()) {
  Bubble& b = B();
  if (b.useCount++ > 0) return;
  b.enabled = enabled;
  b.font = LoadBubbleFont();
  LoadHelpTexts(b);
  b.hotspot.id = kTBBubbleHotspotId;
  b.hotspot.group = kTBBubbleGroup;
  b.hotspot.flags = kTBHotspotProcess;
  b.hotspot.draw_function = BubbleDraw;
  b.hotspot.process_function = BubbleProcess;
  RegisterHotspot(&b.hotspot);
}

void BubbleExit() {
  Bubble& b = B();
  if (b.useCount == 0 || --b.useCount > 0) return;
  BubbleHide();
  RemoveHotspots(kTBBubbleHotspotId, 0);
  if (b.table) b.table->Release();
  if (b.font) b.font->Release();
  b.table = nullptr;
  b.font = nullptr;
  b.texts.clear();
  b.target = nullptr;
  b.targetId = 0;
  b.text = nullptr;
  b.pending = false;
}

void BubbleHide() {
  Bubble& b = B();
  if (b.window != kNoWindow && IsWindow(b.window)) TBWindow::Destroy(b.window);
  b.window = kNoWindow;
  b.buffer = nullptr;
  b.hotspot.buffer = nullptr;
}

WindowHandle BubbleWindow() { return B().window; }

LResult description_proc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  switch (message) {
    case WM_DESTROY:
      DestroyWindowBuffers(window);
      if (window == B().window) {
        B().window = kNoWindow;
        B().buffer = nullptr;
        B().hotspot.buffer = nullptr;
      }
      return DefWindowProc(window, message, wParam, lParam);
    // The bubble takes no part in activation, and the pointer over it is over no game buffer.
    case WM_ACTIVATE:
    case WM_NCACTIVATE:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      return DefWindowProc(window, message, wParam, lParam);
    default:
      return TBWindow::ProcessChild(window, message, wParam, lParam);
  }
}
