/*
 * Stores the menu bar model and its accelerators in file-level state and counts changes to them.
 * Items are looked up by command id through a depth-first search, and the state setters raise the
 * counter only when a flag really changes.
 */
#include "platform/menu.h"

#include "platform/window_internal.h"

namespace plat {
namespace {

std::vector<MenuItem> g_bar;
std::vector<Accelerator> g_accelerators;
uint32_t g_generation = 0;

MenuItem* Find(std::vector<MenuItem>& items, uint32_t id) {
  for (MenuItem& item : items) {
    if (!item.IsPopup() && !item.separator && item.id == id) return &item;
    if (MenuItem* found = Find(item.items, id)) return found;
  }
  return nullptr;
}

}  // namespace

void SetMenuBar(std::vector<MenuItem> bar, std::vector<Accelerator> accelerators) {
  // Must come before the assignment: open popups point into the old items, which the assignment
  // destroys.
  internal::MenuModelReplaced();
  g_bar = std::move(bar);
  g_accelerators = std::move(accelerators);
  ++g_generation;
}

void ClearMenuBar() { SetMenuBar({}, {}); }
bool HasMenuBar() { return !g_bar.empty(); }

MenuItem* FindMenuItem(uint32_t id) { return id ? Find(g_bar, id) : nullptr; }
MenuItem* MenuBarItem(size_t index) { return index < g_bar.size() ? &g_bar[index] : nullptr; }
size_t MenuBarItemCount() { return g_bar.size(); }

bool CheckMenuItem(uint32_t id, bool checked) {
  MenuItem* item = FindMenuItem(id);
  if (!item) return false;
  if (item->checked != checked) {
    item->checked = checked;
    ++g_generation;
  }
  return true;
}

bool EnableMenuItem(uint32_t id, bool enabled) {
  MenuItem* item = FindMenuItem(id);
  if (!item) return false;
  // grayed is the opposite of enabled, so equal values mean that the state has to change.
  if (item->grayed == enabled) {
    item->grayed = !enabled;
    ++g_generation;
  }
  return true;
}

void RedrawMenuBar() { ++g_generation; }

const std::vector<MenuItem>& MenuBar() { return g_bar; }
const std::vector<Accelerator>& MenuAccelerators() { return g_accelerators; }
uint32_t MenuBarGeneration() { return g_generation; }

}  // namespace plat
