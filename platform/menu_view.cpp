// Drawing and driving the menu bar: the strip, drop-down menus and their submenus, with the
// mouse, Alt or F10 and mnemonics, the arrow keys, Enter and Escape.
#include <algorithm>

#include "platform/canvas.h"
#include "platform/menu.h"
#include "platform/window_internal.h"

namespace plat::internal {
namespace {

constexpr int kStripHeight = 20;
constexpr int kBarLeft = 4;
constexpr int kBarPadding = 8;
constexpr int kItemHeight = 18;
constexpr int kSeparatorHeight = 8;
constexpr int kPopupFrame = 2;

// One open popup. items points into the menu model, so a level must not outlive the model it was
// opened from; MenuModelReplaced takes care of that.
struct Level {
  const std::vector<MenuItem>* items = nullptr;
  int selected = -1;
  TBRect rect;  // on the screen
};

// While active, bar_open tells whether the selection merely walks along the bar or opens items as
// it goes. bar_open can be true with no levels, when the selected bar item is grayed or has no
// submenu.
struct Tracking {
  bool active = false;
  int bar_selected = -1;
  bool bar_open = false;  // the selected bar item's popup is showing
  std::vector<Level> levels;  // open popups, outermost first
  TBRect drawn;               // screen area of everything drawn last time
} g_menu;

// Adds up the widths from the left on each call. Drawing and hit testing both use this, so they
// agree without a stored layout. An index past the end gives an empty rectangle.
TBRect BarItemRect(size_t index) {
  int x = kBarLeft;
  const auto& bar = MenuBar();
  for (size_t i = 0; i < bar.size(); ++i) {
    const int w = MnemonicTextWidth(bar[i].text) + 2 * kBarPadding;
    if (i == index) return {x, 1, w, kStripHeight - 2};
    x += w;
  }
  return {};
}

int ItemHeight(const MenuItem& item) { return item.separator ? kSeparatorHeight : kItemHeight; }

std::string AcceleratorLabel(const std::string& text) {
  const size_t tab = text.find('\t');
  return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

// Sizes a popup to its widest text, with an extra column if some item has an accelerator label,
// then shifts it to fit the screen. Two commands and a separator give a height of 4 + 18 + 18 + 8
// = 48.
TBRect PopupRect(const std::vector<MenuItem>& items, int x, int y) {
  int width = 80, accel = 0, height = 2 * kPopupFrame;
  for (const MenuItem& item : items) {
    width = std::max(width, MnemonicTextWidth(item.text) + 44);
    accel = std::max(accel, TextWidth(AcceleratorLabel(item.text)));
    height += ItemHeight(item);
  }
  width += accel ? accel + 16 : 0;
  const State& s = S();
  // The inner max keeps the upper bound from dropping below 0 for a popup wider than the screen;
  // clamp requires ordered bounds.
  x = std::clamp(x, 0, std::max(0, s.width - width));
  y = std::clamp(y, 0, std::max(0, s.height - height));
  return {x, y, width, height};
}

// Sums the heights of the items above, as separators are lower than commands. With the popup at y
// 20, the item after one command and one separator starts at 20 + 2 + 18 + 8 = 48.
TBRect ItemRect(const Level& level, int index) {
  int y = level.rect.y + kPopupFrame;
  for (int i = 0; i < index; ++i) y += ItemHeight((*level.items)[size_t(i)]);
  return {level.rect.x + kPopupFrame, y, level.rect.w - 2 * kPopupFrame, ItemHeight((*level.items)[size_t(index)])};
}

// Grayed items can be selected too; Choose and OpenSubmenu are what refuse to act on them.
bool Selectable(const MenuItem& item) { return !item.separator; }

void Redraw() {
  // Includes the area drawn last time, so that the screen under a popup that has just closed is
  // painted again.
  TBRect area = TBUnion(g_menu.drawn, {0, 0, S().width, kStripHeight});
  g_menu.drawn = {};
  for (const Level& level : g_menu.levels) g_menu.drawn = TBUnion(g_menu.drawn, level.rect);
  DirtyScreen(TBUnion(area, g_menu.drawn));
}

// Keeps the outermost depth levels and drops the rest; 0 closes them all and takes the bar out of
// its open state.
void CloseFrom(size_t depth) {
  if (g_menu.levels.size() > depth) g_menu.levels.resize(depth);
  if (depth == 0) g_menu.bar_open = false;
}

void OpenBarItem(int index, bool select_first) {
  const auto& bar = MenuBar();
  if (index < 0 || size_t(index) >= bar.size()) return;
  CloseFrom(0);
  g_menu.bar_selected = index;
  g_menu.bar_open = true;
  const MenuItem& item = bar[size_t(index)];
  // A grayed or plain bar item still becomes the selected one, but opens no level.
  if (item.IsPopup() && !item.grayed) {
    const TBRect r = BarItemRect(size_t(index));
    Level level{&item.items, -1, PopupRect(item.items, r.x, kStripHeight)};
    if (select_first) {
      for (size_t i = 0; i < item.items.size(); ++i) {
        if (Selectable(item.items[i])) {
          level.selected = int(i);
          break;
        }
      }
    }
    g_menu.levels.push_back(level);
  }
  Redraw();
}

void OpenSubmenu(size_t depth, bool select_first) {
  // This reference stays valid through CloseFrom, because shrinking a vector does not move the
  // elements that remain.
  Level& level = g_menu.levels[depth];
  CloseFrom(depth + 1);
  if (level.selected < 0) return;
  const MenuItem& item = (*level.items)[size_t(level.selected)];
  if (!item.IsPopup() || item.grayed) return;
  const TBRect r = ItemRect(level, level.selected);
  // Overlaps the parent by 3 pixels and is raised by the frame height, so the first entry lines up
  // with the item it opens from, unless the screen edge shifts it.
  Level sub{&item.items, -1, PopupRect(item.items, level.rect.Right() - 3, r.y - kPopupFrame)};
  if (select_first) {
    for (size_t i = 0; i < item.items.size(); ++i) {
      if (Selectable(item.items[i])) {
        sub.selected = int(i);
        break;
      }
    }
  }
  // May move the levels to new memory, so level must not be used after this.
  g_menu.levels.push_back(sub);
}

void EndTracking() {
  g_menu.active = false;
  g_menu.bar_selected = -1;
  CloseFrom(0);
  Redraw();
}

void Choose(const MenuItem& item) {
  if (item.grayed || item.separator) return;
  // Popups are opened by pointing at them or by key and have no command to send.
  if (item.IsPopup()) return;
  const uint32_t id = item.id;
  EndTracking();
  PostMessage(S().main, WM_COMMAND, id, 0);
}

// The level and item under a screen point; false when the point is on no open popup.
bool ItemAt(TBPoint p, size_t& depth, int& index) {
  // Goes from the innermost popup outwards, since a submenu covers part of its parent and must win
  // there. On the frame the result is true with index -1.
  for (size_t d = g_menu.levels.size(); d-- > 0;) {
    const Level& level = g_menu.levels[d];
    if (!level.rect.Contains(p.x, p.y)) continue;
    depth = d;
    index = -1;
    for (size_t i = 0; i < level.items->size(); ++i) {
      if (ItemRect(level, int(i)).Contains(p.x, p.y)) index = int(i);
    }
    return true;
  }
  return false;
}

int BarItemAt(TBPoint p) {
  if (p.y < 0 || p.y >= kStripHeight) return -1;
  for (size_t i = 0; i < MenuBar().size(); ++i) {
    if (BarItemRect(i).Contains(p.x, p.y)) return int(i);
  }
  return -1;
}

void MoveSelection(Level& level, int step) {
  const int n = int(level.items->size());
  if (n == 0) return;
  int i = level.selected;
  // At most n tries, so a popup made up of separators leaves the selection alone instead of
  // looping forever. With 4 items, a step of -1 from item 0 wraps to (0 - 1 + 4) % 4 = 3.
  for (int tries = 0; tries < n; ++tries) {
    i = (i + step + n) % n;
    if (Selectable((*level.items)[size_t(i)])) {
      level.selected = i;
      return;
    }
  }
}

bool HandleKey(const HostEvent& e) {
  // Releases are swallowed without effect; otherwise letting go of Alt would act like a second
  // press and end the menu.
  if (!e.down) return true;
  const auto& bar = MenuBar();
  switch (e.key) {
    case VK_ESCAPE:
      // Escape goes back one stage at a time: the innermost submenu, then the bar's popup, then
      // tracking itself.
      if (g_menu.levels.size() > 1) {
        CloseFrom(g_menu.levels.size() - 1);
      } else if (g_menu.bar_open) {
        CloseFrom(0);
      } else {
        EndTracking();
        return true;
      }
      break;
    case VK_MENU:
    case VK_F10:
      EndTracking();
      return true;
    case VK_LEFT:
      if (g_menu.levels.size() > 1) {
        CloseFrom(g_menu.levels.size() - 1);
      } else if (!bar.empty()) {
        // The size is added before the remainder because % keeps a negative sign in C++: from item
        // 0 of 3 this gives 2.
        const int next = (g_menu.bar_selected - 1 + int(bar.size())) % int(bar.size());
        if (g_menu.bar_open) OpenBarItem(next, true);
        else g_menu.bar_selected = next;
      }
      break;
    case VK_RIGHT: {
      // Right enters a submenu if the innermost selection has one. Otherwise it moves to the next
      // bar item, which also closes any submenus that are open.
      const bool on_popup = !g_menu.levels.empty() && g_menu.levels.back().selected >= 0 &&
                            (*g_menu.levels.back().items)[size_t(g_menu.levels.back().selected)].IsPopup();
      if (on_popup) {
        OpenSubmenu(g_menu.levels.size() - 1, true);
      } else if (!bar.empty()) {
        const int next = (g_menu.bar_selected + 1) % int(bar.size());
        if (g_menu.bar_open) OpenBarItem(next, true);
        else g_menu.bar_selected = next;
      }
      break;
    }
    case VK_UP:
    case VK_DOWN:
      if (g_menu.levels.empty()) {
        // bar_selected can be -1, in which case the first bar item opens.
        OpenBarItem(std::max(0, g_menu.bar_selected), true);
      } else {
        MoveSelection(g_menu.levels.back(), e.key == VK_UP ? -1 : 1);
      }
      break;
    case VK_RETURN:
      if (g_menu.levels.empty()) {
        OpenBarItem(std::max(0, g_menu.bar_selected), true);
      } else if (Level& level = g_menu.levels.back(); level.selected >= 0) {
        const MenuItem& item = (*level.items)[size_t(level.selected)];
        if (item.IsPopup()) OpenSubmenu(g_menu.levels.size() - 1, true);
        else Choose(item);
        return true;
      }
      break;
    default:
      break;
  }
  Redraw();
  return true;
}

bool HandleChar(const HostEvent& e) {
  const uint8_t c = uint8_t(std::tolower(e.character));
  // With no popup open the letter picks a bar item, otherwise an item of the innermost popup. The
  // first match wins, and a letter without a match is consumed as well.
  if (g_menu.levels.empty()) {
    const auto& bar = MenuBar();
    for (size_t i = 0; i < bar.size(); ++i) {
      if (MnemonicOf(bar[i].text) == c) {
        OpenBarItem(int(i), true);
        return true;
      }
    }
    return true;
  }
  Level& level = g_menu.levels.back();
  for (size_t i = 0; i < level.items->size(); ++i) {
    const MenuItem& item = (*level.items)[i];
    if (!item.separator && MnemonicOf(item.text) == c) {
      level.selected = int(i);
      if (item.IsPopup()) {
        OpenSubmenu(g_menu.levels.size() - 1, true);
        Redraw();
      } else {
        Choose(item);
      }
      return true;
    }
  }
  return true;
}

bool HandleMouse(const HostEvent& e) {
  const TBPoint p{e.x, e.y};
  size_t depth = 0;
  int index = -1;
  const int bar_index = BarItemAt(p);
  const bool on_popup = ItemAt(p, depth, index);
  if (e.kind == HostEvent::Kind::kMouseMove) {
    if (on_popup) {
      Level& level = g_menu.levels[depth];
      // Acts only when the item under the pointer changes, so moving within one item does not
      // reopen its submenu, and coming back from the submenu to its parent item leaves it open.
      if (level.selected != index) {
        level.selected = index;
        if (index >= 0 && (*level.items)[size_t(index)].IsPopup()) OpenSubmenu(depth, false);
        else CloseFrom(depth + 1);
        Redraw();
      }
    } else if (bar_index >= 0 && bar_index != g_menu.bar_selected && g_menu.bar_open) {
      // Pointing at another bar item switches popups only once one is open; before that it takes a
      // press.
      OpenBarItem(bar_index, false);
    }
    return true;
  }
  if (e.kind != HostEvent::Kind::kMouseButton) return false;
  if (e.down) {
    if (bar_index >= 0) {
      // A press on the bar item that is already open closes the menu again.
      if (g_menu.bar_open && bar_index == g_menu.bar_selected) EndTracking();
      else OpenBarItem(bar_index, false);
    } else if (!on_popup) {
      EndTracking();
    }
    return true;
  }
  // Items are chosen on release, so both pressing on the bar and dragging to an item, and clicking
  // twice, work. A release anywhere else leaves the menu as it is.
  if (on_popup && index >= 0) Choose((*g_menu.levels[depth].items)[size_t(index)]);
  return true;
}

void DrawItem(Canvas& canvas, const MenuItem& item, const TBRect& r, bool selected) {
  if (item.separator) {
    FillRect(canvas, {r.x + 2, r.y + 3, r.w - 4, 1}, ui_color::kShadow);
    FillRect(canvas, {r.x + 2, r.y + 4, r.w - 4, 1}, ui_color::kLight);
    return;
  }
  if (selected) FillRect(canvas, r, ui_color::kHighlight);
  const uint32_t color = item.grayed ? ui_color::kGrayText : selected ? ui_color::kHighlightText : ui_color::kText;
  const int ty = r.y + (r.h - TextHeight()) / 2;
  // A light copy one pixel to the right and below, drawn first, gives the gray text an engraved
  // look.
  if (item.grayed && !selected) DrawMnemonicText(canvas, r.x + 21, ty + 1, item.text, ui_color::kLight);
  DrawMnemonicText(canvas, r.x + 20, ty, item.text, color);
  const std::string accel = AcceleratorLabel(item.text);
  if (!accel.empty()) DrawText(canvas, r.Right() - 12 - TextWidth(accel), ty, accel, color);
  if (item.checked) {
    // A tick: two strokes.
    const int cx = r.x + 6, cy = r.y + r.h / 2;
    // The first stroke steps down over three columns, with tops from cy - 1 to cy + 1; the second
    // climbs over five, from cy + 1 to cy - 3.
    for (int i = 0; i < 3; ++i) FillRect(canvas, {cx + i, cy - 1 + i, 1, 3}, color);
    for (int i = 0; i < 5; ++i) FillRect(canvas, {cx + 3 + i, cy + 1 - i, 1, 3}, color);
  }
  if (item.IsPopup()) {
    const int ax = r.Right() - 10, ay = r.y + r.h / 2;
    // Four columns of heights 7, 5, 3 and 1, each centred on ay, form an arrow pointing right.
    for (int i = 0; i < 4; ++i) FillRect(canvas, {ax + i, ay - 3 + i, 1, 7 - 2 * i}, color);
  }
}

}  // namespace

int MenuBarHeight() { return kStripHeight; }
bool MenuTracking() { return g_menu.active; }

bool MenuHandleEvent(const HostEvent& e) {
  if (!g_menu.active) {
    // While no menu is tracked, only a mouse press with a bar present is taken; other events go
    // back as unhandled.
    if (e.kind != HostEvent::Kind::kMouseButton || !e.down || MenuBar().empty()) return false;
    g_menu.active = true;
    g_menu.bar_selected = -1;
    // Goes out before a popup opens, while the main window can still update ticks and grayed
    // items.
    SendMessage(S().main, WM_INITMENU, 0, 0);
  }
  switch (e.kind) {
    case HostEvent::Kind::kMouseMove:
    case HostEvent::Kind::kMouseButton:
      return HandleMouse(e);
    case HostEvent::Kind::kKey:
      return HandleKey(e);
    case HostEvent::Kind::kChar:
      return HandleChar(e);
    case HostEvent::Kind::kFocus:
      // Returns false even when this ends the menu, so the caller still gets to handle the focus
      // change.
      if (!e.down) EndTracking();
      return false;
    default:
      return false;
  }
}

void MenuModelReplaced() {
  // The open levels point into the model that is about to go, so they have to be dropped now.
  if (g_menu.active) EndTracking();
}

// Starts on the first bar item with nothing open. A mnemonic of 0 stops there; any other value
// goes on to open the matching bar item.
void MenuStartKeyboard(uint8_t mnemonic) {
  if (MenuBar().empty()) return;
  g_menu.active = true;
  SendMessage(S().main, WM_INITMENU, 0, 0);
  g_menu.bar_selected = 0;
  CloseFrom(0);
  if (mnemonic) {
    HostEvent e;
    e.kind = HostEvent::Kind::kChar;
    e.character = mnemonic;
    // CloseFrom(0) has emptied the levels, so HandleChar searches the bar. If nothing matches,
    // bar_open is still false and tracking ends at once.
    HandleChar(e);
    if (!g_menu.bar_open) EndTracking();
  }
  Redraw();
}

void MenuDrawBar(Canvas& canvas, const TBRect& strip) {
  FillRect(canvas, strip, ui_color::kFace);
  FillRect(canvas, {strip.x, strip.Bottom() - 1, strip.w, 1}, ui_color::kShadow);
  const auto& bar = MenuBar();
  for (size_t i = 0; i < bar.size(); ++i) {
    const TBRect r = BarItemRect(i);
    const bool selected = g_menu.active && int(i) == g_menu.bar_selected;
    if (selected) DrawBevel(canvas, r, !g_menu.bar_open, 1);
    const uint32_t color = bar[i].grayed ? ui_color::kGrayText : ui_color::kText;
    DrawMnemonicText(canvas, r.x + kBarPadding, r.y + (r.h - TextHeight()) / 2, bar[i].text, color);
  }
}

void MenuDrawPopups(Canvas& canvas) {
  // Outermost first, so that a submenu is painted over the edge of its parent; ItemAt searches in
  // the opposite order to match.
  for (const Level& level : g_menu.levels) {
    if (TBIntersect(level.rect, canvas.clip).Empty()) continue;
    FillRect(canvas, level.rect, ui_color::kFace);
    DrawBevel(canvas, level.rect, true, 2);
    for (size_t i = 0; i < level.items->size(); ++i) {
      DrawItem(canvas, (*level.items)[i], ItemRect(level, int(i)), int(i) == level.selected);
    }
  }
}

}  // namespace plat::internal
