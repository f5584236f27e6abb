/*
 * Runs the tackle window, where rod, line, lure or fly are picked from lettered buttons drawn over
 * artwork. CommandOf turns a button id into a menu command, which is checked against the
 * tournament's rules and passed to Choose to change tackle, menu and settings; TackleWindowLabel
 * gives the text and state for the same ids. After a choice ShowTab hides the buttons left without
 * text and redraws. One WindowState serves the single window, and ForgetWindow frees its contents
 * on WM_DESTROY.
 */
#include "fishing/tackle_window.h"

#include <memory>
#include <optional>
#include <string>

#include "app/app_state.h"
#include "app/program_menu.h"
#include "app/settings.h"
#include "fishing/tackle_catalogue.h"
#include "fishing/tackle_window_keys.h"
#include "platform/window_system.h"
#include "toolbox/core/tb_debug.h"
#include "toolbox/graphics/tb_anim.h"
#include "toolbox/graphics/tb_bitmap_table.h"
#include "toolbox/graphics/tb_font.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/audio/tb_sound.h"
#include "toolbox/ui/tb_interface.h"
#include "toolbox/ui/tb_keyboard_focus.h"
#include "toolbox/ui/tb_message_dialog.h"
#include "toolbox/resources/tb_text.h"
#include "toolbox/ui/tb_window.h"

using namespace tackle;
namespace tw = tackle_window;

namespace {

// Palette indices in the window's 8-bit buffer, so the colours seen depend on the palette read
// from rodlure.pal.
constexpr uint8_t kInk = 79, kInkSelected = 55, kInkHover = 77, kInkSelectedHover = 64;
// Indexed by tw::Panel, as WindowState::panels is, so the order must follow that enumeration.
constexpr uint32_t kPanelGroups[] = {tw::kFrameGroup, tw::kRodGroup, tw::kLureGroup, tw::kFlyGroup};

// Outlives the window: the tab stays as it was after closing, while the handles, fonts and
// pictures are cleared.
struct WindowState {
  plat::WindowHandle window = plat::kNoWindow;
  TBWinBuffer* buffer = nullptr;  // the window's: it goes with the window
  TBPalette palette;
  std::unique_ptr<TBInterface> panels[4];
  TBFont* lure_font = nullptr;
  TBFont* rod_font = nullptr;
  TBBitmapTable* lure_pictures = nullptr;
  TBBitmapTable* fly_pictures = nullptr;
  uint32_t tab = tw::kLuresTab;
  uint32_t hovered = 0;  // the lettered button under the pointer, 0 none
};

WindowState& W() {
  static WindowState state;
  return state;
}

bool FlyRod() { return CurrentRod().rod_type == uint32_t(kFlyRodType); }
bool FlyOn() { return IsFlyCategory(CurrentLure().category); }

// The lures tab shows flies or lures by what is on the line, not by the rod.
tw::Panel ActivePanel() {
  if (W().tab == tw::kRodsTab) return tw::kRods;
  return FlyOn() ? tw::kFlies : tw::kLures;
}

// The rod number of (type, action, line) counted through the current catalogue.
std::optional<uint32_t> RodNumberOf(uint32_t type, uint32_t action, uint32_t line) {
  const RodCatalogue& rods = CurrentRodCatalogue();
  // The order of the tests matters: each count is an array element whose index the test before it
  // has checked.
  if (type >= uint32_t(kRodTypes) || action >= uint32_t(rods.action_count[type]) ||
      line >= uint32_t(rods.line_count[type][action])) {
    return std::nullopt;
  }
  uint32_t number = 0;
  for (uint32_t t = 0; t <= type; ++t) {
    for (uint32_t a = 0; a < uint32_t(rods.action_count[t]); ++a) {
      if (t == type && a == action) return number + line;
      number += uint32_t(rods.line_count[t][a]);
    }
  }
  return std::nullopt;
}

// Null past the end, which stands for no label. The pointer leads into the catalogue's own string
// and is good only until that catalogue is replaced.
const char* Text(const std::vector<std::string>& names, uint32_t index) {
  return index < names.size() ? names[index].c_str() : nullptr;
}

// The command a button stands for, 0 for none.
uint32_t CommandOf(uint32_t id) {
  const RodSelection& rod = CurrentRod();
  const LureSelection& lure = CurrentLure();
  const LureCatalogue& lures = CurrentLureCatalogue();
  const auto rod_command = [](std::optional<uint32_t> number) { return number ? RodCommand(*number) : 0u; };
  // A choice at one level starts the levels below at their first entry: with the fixed counts the
  // button for type 1 gives rod 9, its first action and line. The lure and fly buttons follow the
  // same rule.
  if (id >= tw::kRodTypeFirst && id < tw::kRodTypeFirst + 3) return rod_command(RodNumberOf(id - tw::kRodTypeFirst, 0, 0));
  if (id >= tw::kActionFirst && id < tw::kActionFirst + 9) return rod_command(RodNumberOf(rod.rod_type, id - tw::kActionFirst, 0));
  if (id >= tw::kLineFirst && id < tw::kLineFirst + 5) return rod_command(RodNumberOf(rod.rod_type, rod.action, id - tw::kLineFirst));
  if (id == tw::kLineTypeFirst || id == tw::kLineTypeFirst + 1) return kCmdFloatingLine + (id - tw::kLineTypeFirst);
  if (id >= tw::kLureCategoryFirst && id < tw::kLureCategoryFirst + 5) return LureCommand(id - tw::kLureCategoryFirst, 0, 0);
  if (id >= tw::kLureTypeFirst && id < tw::kLureTypeFirst + 3) return LureCommand(lure.category, id - tw::kLureTypeFirst, 0);
  if (id >= tw::kLurePatternFirst && id < tw::kLurePatternFirst + 8) {
    return LureCommand(lure.category, lure.type, id - tw::kLurePatternFirst);
  }
  if (id >= tw::kLureSizeFirst && id < tw::kLureSizeFirst + 3) return kCmdFirstLureSize + (id - tw::kLureSizeFirst);
  if (id >= tw::kFlyCategoryFirst && id < tw::kFlyCategoryFirst + 4) {
    return LureCommand(kFirstFlyCategory + (id - tw::kFlyCategoryFirst), 0, 0);
  }
  if (id >= tw::kFlyTypeFirst && id < tw::kFlyTypeFirst + 8) return LureCommand(lure.category, id - tw::kFlyTypeFirst, 0);
  if (id >= tw::kFlyPatternFirst && id < tw::kFlyPatternFirst + 8) {
    return LureCommand(lure.category, lure.type, id - tw::kFlyPatternFirst);
  }
  if (id >= tw::kFlySizeFirst && id < tw::kFlySizeFirst + 6) {
    // Size buttons are places in the pattern's list, not size indices: if the list is 6, 8, the
    // second button gives kCmdFirstFlySize + 8.
    const uint32_t k = id - tw::kFlySizeFirst;
    return k < lures.fly_sizes.size() ? kCmdFirstFlySize + lures.fly_sizes[k] : 0;
  }
  return 0;
}

bool IsPicture(uint32_t id) { return id == tw::kRodPicture || id == tw::kLurePicture || id == tw::kFlyPicture; }

uint8_t InkOf(uint32_t id, bool selected) {
  if (id == W().hovered) return selected ? kInkSelectedHover : kInkHover;
  return selected ? kInkSelected : kInk;
}

// Hides and disables the buttons of the inactive panels and, on the active one, those without a
// label at present. Labels depend on the tackle, so this has to run again after each change.
// Buttons of order 0 and pictures need no label, and the frame's buttons are not touched.
void ShowOnly(tw::Panel active) {
  constexpr uint32_t kOff = kTBHotspotHidden | kTBHotspotDisabled;
  for (tw::Panel panel : {tw::kRods, tw::kLures, tw::kFlies}) {
    for (const tw::Button& b : tw::Buttons(panel)) {
      const bool shown = panel == active && (b.order == 0 || IsPicture(b.id) || TackleWindowLabel(b.id).text);
      if (shown) ClearHotspotFlags(kOff, b.id, 0);
      else SetHotspotFlags(kOff, b.id, 0);
    }
  }
}

void DrawPicture(TBBuffer& buffer, const TBRect& rect) {
  const LureSelection& lure = CurrentLure();
  TBBitmapTable* table = FlyOn() ? W().fly_pictures : W().lure_pictures;
  // A fly's picture_number is the frame itself. A lure's counts from 1 and belongs to its first
  // pattern, so 9 with pattern 2 gives 9 + 2 - 1 = 10. A frame outside the table draws nothing.
  const int frame = FlyOn() ? int(lure.picture_number) : int(lure.picture_number + lure.pattern) - 1;
  const TBBitmap* picture = table && frame >= 0 && frame < table->GetCount() ? table->GetBitmap(frame) : nullptr;
  if (picture) buffer.Draw(picture, rect.x + (rect.w - picture->width) / 2, rect.y + (rect.h - picture->height) / 2, 0);
}

// Paints everything anew: the artwork first, which also covers the old letters, then the labels of
// the frame and the active panel. The window's buffer is made current only for the drawing, and
// the one before it is put back.
void Redraw() {
  WindowState& w = W();
  if (!w.buffer) return;
  TBBuffer* const saved = TBBuffer::SetCurrent(w.buffer);
  w.buffer->SetClipRect(0, 0, w.buffer->Width(), w.buffer->Height());
  if (TBAnim* art = w.panels[tw::kFrame] ? w.panels[tw::kFrame]->Animation() : nullptr) art->DrawAnimFrame(0, 0, 0, 0);
  else w.buffer->Clear(0);
  const tw::Panel active = ActivePanel();
  for (tw::Panel panel : {tw::kFrame, active}) {
    TBFont* font = panel == tw::kRods || panel == tw::kFrame ? w.rod_font : w.lure_font;
    // A missing font is replaced by the other; with neither, pictures are still drawn and labels
    // left out.
    if (!font) font = w.lure_font ? w.lure_font : w.rod_font;
    w.buffer->SetFont(font);
    for (const tw::Button& b : tw::Buttons(panel)) {
      if (IsPicture(b.id)) {
        if (b.id != tw::kRodPicture) DrawPicture(*w.buffer, b.rect);
        continue;
      }
      const TackleLabel label = TackleWindowLabel(b.id);
      if (!label.text || !font) continue;
      w.buffer->SetColor(InkOf(b.id, label.selected));
      const int height = font->MaxHeight();
      w.buffer->DrawText(label.text, b.rect.x + 6, b.rect.y + (b.rect.h - height) / 2);
    }
  }
  w.buffer->SetFont(nullptr);
  w.buffer->AddDirtyRect(0, 0, w.buffer->Width(), w.buffer->Height(), false);
  TBBuffer::SetCurrent(saved);
  plat::InvalidateRect(w.window, nullptr, false);
}

// The lettered button of the frame or the shown panel under the point (window coordinates).
uint32_t LabelledButtonAt(TBPoint point) {
  // The frame is searched first and wins where rectangles overlap. Right and bottom edges count as
  // outside, so of two touching buttons only one matches.
  for (tw::Panel panel : {tw::kFrame, ActivePanel()}) {
    for (const tw::Button& b : tw::Buttons(panel)) {
      const TBRect& r = b.rect;
      const bool inside = point.x >= r.x && point.x < r.x + r.w && point.y >= r.y && point.y < r.y + r.h;
      if (inside && b.order != 0 && !IsPicture(b.id) && TackleWindowLabel(b.id).text) return b.id;
    }
  }
  return 0;
}

// The pointer moved (by the mouse or by the keyboard focus): letter the button under it anew.
void FollowPointer() {
  WindowState& w = W();
  if (!w.window) return;
  const uint32_t hovered = LabelledButtonAt(plat::ScreenToClient(w.window, plat::GetCursorPos()));
  // Mouse messages come in a stream, so only a change of button is worth a full redraw.
  if (hovered == w.hovered) return;
  w.hovered = hovered;
  Redraw();
}

// A value other than kRodsTab counts as the lures tab. Calling it with the current tab brings the
// window up to date after a choice, since a change of rod can turn the lures panel into the flies
// panel.
void ShowTab(uint32_t tab) {
  W().tab = tab == tw::kRodsTab ? tw::kRodsTab : tw::kLuresTab;
  ShowOnly(ActivePanel());
  Redraw();
}

// The corner is kept relative to the main window's client area, the measure StartPlace compares
// with.
void SavePlace() {
  const WindowState& w = W();
  const plat::WindowHandle main = App().main_window;
  if (!w.window || !main) return;
  const TBPoint corner = plat::ScreenToClient(main, plat::ClientToScreen(w.window, {0, 0}));
  WriteSetting("MainSelWinStartX", corner.x);
  WriteSetting("MainSelWinStartY", corner.y);
}

// Stored and on the screen, or centred across and an eighth of the free height down.
TBPoint StartPlace() {
  const TBRect client = plat::GetClientRect(App().main_window);
  const int x = ReadSetting("MainSelWinStartX", -1), y = ReadSetting("MainSelWinStartY", -1);
  // -1 stands for a place never stored. A stored place where the window would not fit whole is
  // passed over too.
  if (x >= 0 && y >= 0 && x + tw::kWidth <= client.w && y + tw::kHeight <= client.h) return {x, y};
  // With 160 rows free the window stands 20 down; max holds it at 0 when the main window is the
  // smaller.
  return {std::max(0, (client.w - tw::kWidth) / 2), std::max(0, (client.h - tw::kHeight) / 8)};
}

constexpr int kCloseSound = 3108;

bool TackleKeyStep(const TBKeyStep& step) {
  if (!TackleWindowOpen()) return false;
  const uint32_t panel_group = kPanelGroups[ActivePanel()];
  switch (TackleWindowKeyRule(step, panel_group)) {
    case TackleKeyOutcome::kNotOurs: return false;
    case TackleKeyOutcome::kMoved: FollowPointer(); return true;
    case TackleKeyOutcome::kClose:
      // The request goes to the window itself, which owns the close.
      SoundPlay(kCloseSound, 0, 0, 0, -1, 0);
      // Posted, so the window is not destroyed in the middle of the key step.
      plat::PostMessage(W().window, kTBMsgRequest, tw::kDone, 0);
      return true;
  }
  return false;
}

// SavePlace must come first, as it needs the window's handle. The buffer pointer is only dropped,
// never deleted, because the window owns it. RefreshMenu comes last, when TackleWindowOpen already
// answers false.
void ForgetWindow() {
  WindowState& w = W();
  SavePlace();
  for (auto& panel : w.panels) {
    if (panel) panel->Unload();
    panel.reset();
  }
  for (TBFont** font : {&w.lure_font, &w.rod_font}) {
    if (*font) (*font)->Release();
    *font = nullptr;
  }
  for (TBBitmapTable** table : {&w.lure_pictures, &w.fly_pictures}) {
    if (*table) (*table)->Release();
    *table = nullptr;
  }
  w.window = plat::kNoWindow;
  w.buffer = nullptr;
  w.hovered = 0;
  SetButtonKeyStepHook(nullptr);
  RefreshMenu();
}

// Button requests and the close posted by TackleKeyStep arrive as kTBMsgRequest with the button's
// id in wParam. Pointer messages are only watched here and go on to ProcessChild.
plat::LResult TackleWndProc(plat::WindowHandle window, uint32_t message, plat::WParam wParam, plat::LParam lParam) {
  if (message == kTBMsgRequest) {
    TackleWindowButton(uint32_t(wParam));
    return lParam;
  }
  if (message == plat::WM_MOUSEMOVE || message == plat::WM_SETCURSOR) FollowPointer();
  if (message == plat::WM_CLOSE) {
    CloseTackleWindow();
    return 0;
  }
  // However the window ends (closed, or with the main window), its place is kept and its
  // interfaces and pictures go with it.
  if (message == plat::WM_DESTROY && window == W().window) ForgetWindow();
  return TBWindow::ProcessChild(window, message, wParam, lParam);
}

constexpr int kTextOk = 3;

// The rod's kind is noted before the command is applied, for comparison afterwards. A change of
// kind swaps the lures and flies popups, so the whole bar is built again; otherwise fresh checks
// are enough. A choice that changes nothing ends before the menu, the notice and the save.
void Choose(uint32_t command) {
  if (!command) return;
  const bool was_fly_rod = FlyRod();
  const int changes = ApplyTackleCommand(command);
  if (!changes) return;
  if (FlyRod() != was_fly_rod) InstallProgramMenu();
  else RefreshMenu();
  NotifyTackleChange(changes);
  SaveOptionSettings(std::nullopt);
}

}  // namespace

// A null text means that the button has nothing to offer now: ShowOnly hides it, Redraw skips it
// and the pointer does not light it. Many texts belong to the current catalogues, so a label must
// be fetched again after a choice.
TackleLabel TackleWindowLabel(uint32_t id) {
  const RodSelection& rod = CurrentRod();
  const LureSelection& lure = CurrentLure();
  const RodCatalogue& rods = CurrentRodCatalogue();
  const LureCatalogue& lures = CurrentLureCatalogue();
  if (id == tw::kLuresTab) return {FlyRod() ? "Flies" : "Lures", W().tab == tw::kLuresTab};
  if (id == tw::kRodsTab) return {"Rods", W().tab == tw::kRodsTab};
  if (id == tw::kDone) return {"Done", false};
  if (id >= tw::kRodTypeFirst && id < tw::kRodTypeFirst + 3) {
    const uint32_t t = id - tw::kRodTypeFirst;
    return {RodTypes()[t].name.data(), t == rod.rod_type};
  }
  if (id >= tw::kActionFirst && id < tw::kActionFirst + 9) {
    const uint32_t a = id - tw::kActionFirst;
    return {Text(rods.action_names, a), a == rod.action};
  }
  if (id >= tw::kLineFirst && id < tw::kLineFirst + 5) {
    const uint32_t l = id - tw::kLineFirst;
    return {Text(rods.line_names, l), l == rod.line};
  }
  if (id == tw::kLineTypeFirst || id == tw::kLineTypeFirst + 1) {
    const uint32_t t = id - tw::kLineTypeFirst;
    return {FlyRod() ? Text(rods.line_type_names, t) : nullptr, t == rod.line_type};
  }
  const auto categories = LureCategories();
  if (id >= tw::kLureCategoryFirst && id < tw::kLureCategoryFirst + 5) {
    const uint32_t c = id - tw::kLureCategoryFirst;
    return {categories[c].name.data(), c == lure.category};
  }
  if (id == tw::kLureSingleType) {
    // A category with one type, such as Spoons or Jigs, shows it on this button, selected
    // throughout; the type buttons below serve categories with more.
    return {!FlyOn() && lures.type_count[lure.category] == 1 ? Text(lures.type_names, 0) : nullptr, true};
  }
  if (id >= tw::kLureTypeFirst && id < tw::kLureTypeFirst + 3) {
    const uint32_t t = id - tw::kLureTypeFirst;
    return {!FlyOn() && lures.type_count[lure.category] > 1 ? Text(lures.type_names, t) : nullptr, t == lure.type};
  }
  if (id >= tw::kFlyCategoryFirst && id < tw::kFlyCategoryFirst + 4) {
    const uint32_t c = kFirstFlyCategory + (id - tw::kFlyCategoryFirst);
    return {categories[c].name.data(), c == lure.category};
  }
  if (id >= tw::kFlyTypeFirst && id < tw::kFlyTypeFirst + 8) {
    const uint32_t t = id - tw::kFlyTypeFirst;
    return {FlyOn() ? Text(lures.type_names, t) : nullptr, t == lure.type};
  }
  const bool lure_pattern = id >= tw::kLurePatternFirst && id < tw::kLurePatternFirst + 8;
  const bool fly_pattern = id >= tw::kFlyPatternFirst && id < tw::kFlyPatternFirst + 8;
  if (lure_pattern || fly_pattern) {
    const uint32_t p = id - (lure_pattern ? tw::kLurePatternFirst : tw::kFlyPatternFirst);
    // The two sides differ just when button and tackle agree: a lure button with no fly on (true,
    // false) or a fly button with one (false, true).
    return {lure_pattern != FlyOn() ? Text(lures.pattern_names, p) : nullptr, p == lure.pattern};
  }
  if (id >= tw::kLureSizeFirst && id < tw::kLureSizeFirst + 3) {
    const uint32_t s = id - tw::kLureSizeFirst;
    return {FlyOn() ? nullptr : Text(lures.size_names, s), s == lure.size};
  }
  if (id >= tw::kFlySizeFirst && id < tw::kFlySizeFirst + 6) {
    const uint32_t k = id - tw::kFlySizeFirst;
    if (!FlyOn() || k >= lures.fly_sizes.size()) return {};
    return {FlySizeName(int(lures.fly_sizes[k])).data(), lures.fly_sizes[k] == lure.size};
  }
  return {};
}

void OpenTackleWindow(uint32_t tab) {
  WindowState& w = W();
  // There is one window at the most: an open one is raised and switched to the tab.
  if (w.window && plat::IsWindow(w.window)) {
    plat::BringWindowToTop(w.window);
    ShowTab(tab);
    return;
  }
  if (!App().main_window) return;
  const TBPoint place = StartPlace();
  // This call takes the height before the width and y before x.
  w.window = TBWindow::CreateChild("Tackle", TackleWndProc, 0, tw::kHeight, tw::kWidth, place.y, place.x);
  if (!w.window) return;
  w.buffer = new TBWinBuffer(w.window, 8, true);
  if (w.palette.Load("rodlure.pal")) w.buffer->SetPalette(&w.palette);
  w.buffer->SetFlags(kTBTrackDirty);
  for (tw::Panel panel : {tw::kFrame, tw::kRods, tw::kLures, tw::kFlies}) {
    auto& loaded = w.panels[panel];
    loaded = std::make_unique<TBInterface>();
    if (!loaded->Load(tw::InterfaceFile(panel), 0)) {
      TBDebugReport("The tackle window's \"%s\" could not be loaded.", tw::InterfaceFile(panel));
      // Destroying the window leads to ForgetWindow, which frees the panels loaded so far and
      // clears w, so the function must end here.
      CloseTackleWindow();
      return;
    }
    loaded->SetId(int(kPanelGroups[panel]));
    loaded->SetBuffer(w.buffer);
  }
  // Fonts and pictures are not required: Redraw and DrawPicture test them for null.
  w.lure_font = TBFont::Load("Luresel.tbf");
  w.rod_font = TBFont::Load("Rodsel.tbf");
  w.lure_pictures = TBBitmapTable::Open("lures.tbb", 0);
  w.fly_pictures = TBBitmapTable::Open("flys.tbb", 0);
  SetButtonKeyStepHook(TackleKeyStep);
  ShowTab(tab);
  RefreshMenu();
}

// Does nothing without a window. The cleaning up hangs on WM_DESTROY and not on this call, so it
// also happens when the main window takes this one with it.
void CloseTackleWindow() {
  if (W().window && plat::IsWindow(W().window)) TBWindow::Destroy(W().window);
}

bool TackleWindowOpen() { return W().window && plat::IsWindow(W().window); }
uint32_t TackleWindowTab() { return W().tab; }

// A refused command brings no message here, unlike a button, and the tab follows the command all
// the same.
void TackleWindowChoose(uint32_t command) {
  Choose(command);
  if (TackleWindowOpen()) ShowTab(IsRodCommand(command) ? tw::kRodsTab : tw::kLuresTab);
}

void TackleWindowButton(uint32_t id) {
  if (id == tw::kLuresTab || id == tw::kRodsTab) {
    ShowTab(id);
    return;
  }
  if (id == tw::kDone) {
    CloseTackleWindow();
    return;
  }
  // A button without a command gives 0, which is neither refused nor acted on by Choose.
  const uint32_t command = CommandOf(id);
  if (const int refusal = TackleRefusalText(command, CurrentTackleRules())) {
    MessageDialog(GameText(refusal), GameText(kTextOk), nullptr, nullptr);
    return;
  }
  Choose(command);
  // A new rod type starts from its first line type too.
  if (id >= tw::kRodTypeFirst && id < tw::kRodTypeFirst + 3 && FlyRod()) Choose(kCmdFloatingLine);
  // The same tab is shown again because labels, hidden buttons and the active panel can all depend
  // on the choice just made.
  if (TackleWindowOpen()) ShowTab(W().tab);
}
