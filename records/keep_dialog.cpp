/*
 * Runs the modal keep-or-release question for one landed fish. OfferCatch works out the verdict
 * and the text, prepares buffer and layout, and points g_dialog at its own local data; Draw and
 * the dialog procedure read their state through that pointer. Keys, button requests and a vanished
 * main window all lead to Answer, which accepts the first answer alone. The current buffer and the
 * captured hotspot are saved before the dialog and put back after it.
 */
#include "records/keep_dialog.h"

#include <memory>

#include "platform/window_system.h"
#include "records/live_well_art.h"
#include "records/live_well_layout.h"
#include "records/live_well_texts.h"
#include "records/log_book_list.h"
#include "toolbox/core/tb_debug.h"
#include "toolbox/graphics/tb_anim.h"
#include "toolbox/graphics/tb_font.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/resources/tb_text.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_interface.h"
#include "toolbox/ui/tb_message_dialog.h"
#include "toolbox/ui/tb_window.h"
#include "world/fish_classes.h"

namespace lw = live_well_layout;
using namespace plat;

namespace {

constexpr int kInk = 77, kNoteInk = 66, kLabelInk = 78;
constexpr intptr_t kAnswerKeep = 1, kAnswerRelease = 0;

// The pointers are borrowed from OfferCatch's locals and its caller's fish, so they hold good just
// while that call runs.
struct CatchDialog {
  const FishRecord* fish = nullptr;
  KeepChoice choice;
  std::string line;
  TBWinBuffer* buffer = nullptr;
  TBInterface* layout = nullptr;
  const LiveWellArt* art = nullptr;
  TBFont* font = nullptr;
  bool answered = false;
};
// Set from the wait for released buttons until the dialog has ended. While it is set, a second
// OfferCatch opens nothing and returns the verdict of the rules.
CatchDialog* g_dialog = nullptr;

const TBRect& RectOf(uint32_t id) {
  static const TBRect kNone{};
  for (const lw::Button& b : lw::CatchButtons()) {
    if (b.id == id) return b.rect;
  }
  // An unknown id gets a static rectangle, so the returned reference stays valid either way.
  return kNone;
}

bool Quitting() {
  const WindowHandle main = TBWindow::MainWindow();
  return main == kNoWindow || !IsWindow(main);
}

bool AnyMouseButtonDown(const TBInputState& input) {
  return ((input.left | input.right | input.middle) & kTBButtonDown) != 0;
}

void Draw() {
  CatchDialog& d = *g_dialog;
  TBWinBuffer& b = *d.buffer;
  b.SetClipRect(0, 0, b.Width(), b.Height());
  if (TBAnim* anim = d.layout->Animation()) anim->DrawAnimFrame(0, 0, 0, 0);
  else b.Clear(TBColor(52));
  int common = 0, prize = 0;
  SpeciesParameters(d.fish->species, common, prize);
  d.art->DrawFish(b, FishPictureOf(*d.fish, prize), RectOf(lw::kCatchPicture));
  TBRect text = RectOf(lw::kCatchText);
  // Without a font the 16 has no visible effect, as DrawTextCentred then draws nothing.
  const int line = d.font ? d.font->MaxHeight() + 4 : 16;
  DrawTextCentred(b, d.font, kInk, d.line, {text.x, text.y, text.w, line});
  if (const char* note = d.choice.note ? GameText(d.choice.note) : nullptr) {
    DrawTextCentred(b, d.font, kNoteInk, note, {text.x, text.y + line, text.w, line});
  }
  if (d.choice.keepable) DrawTextCentred(b, d.font, kLabelInk, GameText(kTextKeep) ? GameText(kTextKeep) : "", RectOf(lw::kKeep));
  DrawTextCentred(b, d.font, kLabelInk, GameText(kTextRelease) ? GameText(kTextRelease) : "", RectOf(lw::kLetGo));
  b.AddDirtyRect(0, 0, b.Width(), b.Height(), false);
}

// The flag keeps EndDialog from being called twice, and tells OfferCatch that the dialog's result
// is a real answer.
void Answer(WindowHandle window, intptr_t answer) {
  if (g_dialog->answered) return;
  g_dialog->answered = true;
  EndDialog(window, answer);
}

// Takes a button id, or 1 for Enter and 2 for Escape as the idle case passes them. When the fish
// may not be kept, Enter releases it and a request from the Keep button is ignored.
void Choose(WindowHandle window, uint32_t request) {
  const bool keepable = g_dialog->choice.keepable;
  // Enter keeps what can be kept; Escape lets the fish go.
  if ((request == lw::kKeep || request == 1) && keepable) Answer(window, kAnswerKeep);
  else if (request == lw::kLetGo || request == 2 || (request == 1 && !keepable)) Answer(window, kAnswerRelease);
}

LResult CatchDialogProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  switch (message) {
    case WM_INITDIALOG:
      TBWindow::ProcessDialog(window, message, wParam, lParam);
      g_dialog->buffer->SetFlags(kTBTrackDirty);
      Draw();
      TBWindow::LatchInput();
      return 1;
    case WM_ENTERIDLE:
      TBWindow::ProcessDialog(window, message, wParam, lParam);
      // The host window closing: the fish is kept when it may be, nothing is lost.
      if (Quitting()) Answer(window, g_dialog->choice.keepable ? kAnswerKeep : kAnswerRelease);
      return 1;
    case kTBMsgDialogIdle:
      if (g_dialog->answered) return 1;
      if (TBWindow::Input().virtual_key == VK_RETURN) Choose(window, 1);
      else if (TBWindow::Input().virtual_key == VK_ESCAPE) Choose(window, 2);
      // Choose may just have ended the dialog, and its idle work is skipped then.
      if (g_dialog->answered) return 1;
      return TBWindow::ProcessDialog(window, message, wParam, lParam);
    case kTBMsgRequest:
      Choose(window, uint32_t(wParam));
      return 1;
    default:
      return TBWindow::ProcessDialog(window, message, wParam, lParam);
  }
}

}  // namespace

bool OfferCatch(const FishRecord& fish) {
  const LiveWellRules rules = CurrentLiveWellRules();
  const KeepChoice choice = KeepChoiceFor(fish, rules, TackleWithinRules(CurrentTackleRules(), CurrentLure()),
                                          LiveWellCount());
  if (g_dialog || Quitting()) return choice.keepable;

  const LiveWellArt art;
  CatchDialog d;
  d.fish = &fish;
  d.choice = choice;
  d.line = CatchLine(fish, rules);
  d.art = &art;
  auto buffer = std::make_unique<TBWinBuffer>(lw::kCatchWidth, lw::kCatchHeight, true, 8);
  TBInterface layout;
  if (!buffer->Bits() || !layout.Load(lw::kCatchFile, 0)) {
    TBDebugReport("OfferCatch()\nUnable to load the keep-or-release dialog \"%s\".", lw::kCatchFile);
    return choice.keepable;
  }
  if (art.Palette()) buffer->SetPalette(art.Palette());
  layout.SetId(int(lw::kCatchGroup));
  layout.SetBuffer(buffer.get());
  // Hiding the button is the visible half of the rule; Choose ignores its request as well, and the
  // final return tests keepable once more.
  if (!choice.keepable) SetHotspotFlags(kTBHotspotHidden | kTBHotspotDisabled, lw::kKeep, 0);
  d.buffer = buffer.get();
  d.layout = &layout;
  d.font = TBFont::Load("Luresel.tbf");
  TBBuffer* const previousBuffer = TBBuffer::SetCurrent(buffer.get());
  TBHotspot* const previousCapture = CapturedHotspot();
  CaptureHotspot(nullptr);
  g_dialog = &d;

  // A button still held from the fight (the reel) must not answer.
  while (AnyMouseButtonDown(TBWindow::LiveInput()) && !Quitting()) {
    // A false result stops the waiting, but the dialog still opens unless the program is quitting.
    if (!TBWindow::Wait(16, false)) break;
    TBWindow::LatchInput();
  }
  // This default stands when the program quits before the dialog opens, or the dialog ends without
  // Answer. The dialog's result counts only with answered set; otherwise a 0 from a dialog that
  // never ran would read as Release.
  intptr_t answer = choice.keepable ? kAnswerKeep : kAnswerRelease;
  if (!Quitting()) {
    const intptr_t result = TBWindow::DialogFromBuffer(&layout, CatchDialogProc, WS_POPUP, kTBCentre, kTBCentre);
    if (d.answered) answer = result;
  }
  // Cleared before the clean-up, because d goes out of scope when this function returns.
  g_dialog = nullptr;
  CaptureHotspot(previousCapture);
  TBBuffer::SetCurrent(previousBuffer);
  layout.Unload();
  if (d.font) d.font->Release();
  if (d.answered) ForgetClosingInput();
  return answer == kAnswerKeep && choice.keepable;
}
