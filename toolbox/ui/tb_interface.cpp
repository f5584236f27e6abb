/*
 * Reads a layout file into live buttons, keeps them, changes them and writes them back. Load
 * parses the header, takes an id from the shared counter and fetches the animation; ReadButtons
 * then makes each button through the virtual CreateButton, puts it in the group and registers it,
 * and ComputeBounds measures the result. Version, animation and id are set before the buttons are
 * read, because reading draws on them. Unload undoes all this and also clears up after a load that
 * fails halfway. The id counter and the list of live interfaces are shared by all instances.
 */
#include "toolbox/ui/tb_interface.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "toolbox/core/tb_debug.h"
#include "toolbox/core/tb_status.h"
#include "toolbox/graphics/tb_anim.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/resources/tb_bfile.h"
#include "toolbox/ui/tb_button.h"
#include "toolbox/ui/tb_button_edit.h"

namespace {

int g_counter = 0;

// Every interface alive, so that a buffer going away can be taken from them.
std::vector<TBInterface*>& LiveInterfaces() {
  // A local static is built on first use, so an interface constructed during static initialisation
  // already finds the list.
  static std::vector<TBInterface*> live;
  return live;
}

constexpr int kIdStep = 100;
constexpr size_t kMaxAnimationName = 300;  // bytes, the zero included
// The minimum search in ComputeBounds starts here, so left and top come out as at most 7777.
constexpr int32_t kBoundsStart = 7777;
constexpr int kButtonTypeCount = 7;

// Indexed by button type, so the order has to follow the type numbers 0 to 6.
constexpr const char* kTypeNames[kButtonTypeCount] = {
    "Toolbox: User button",           "Toolbox: Default push button", "Toolbox: Animating push button",
    "Toolbox: Toggle button",         "Toolbox: Edit button",         "Toolbox: AutoRepeat push button",
    "Toolbox: Rollover push button",
};

// Same order as kTypeNames; the first line of each text repeats the name found there.
constexpr const char* kTypeHelp[kButtonTypeCount] = {
    "Toolbox: User button\n"
    "Plays its sequence over and over while it is processed every frame, and activates when it is "
    "clicked.",
    "Toolbox: Default push button\n"
    "Plays its press while the mouse button is held over it and returns to its first frame when "
    "the pointer leaves. Activates when the mouse button is released over it.",
    "Toolbox: Animating push button\n"
    "Cycles through its frames after the first while the pointer rests on it and shows its first "
    "frame otherwise. Activates as soon as it is pressed.",
    "Toolbox: Toggle button\n"
    "A click switches it on or off; it then plays toward its last frame (on) or back to its first "
    "(off) and activates when it arrives. Clicks while it moves are not taken.",
    "Toolbox: Edit button\n"
    "A line of text the player can edit. A click or the keyboard focus starts editing; a click "
    "elsewhere, Tab, Enter or Escape ends it and activates the button.",
    "Toolbox: AutoRepeat push button\n"
    "Plays its sequence while pressed and activates each time the sequence completes while the "
    "mouse button is held, going on from its second frame.",
    "Toolbox: Rollover push button\n"
    "Shows its second frame while the pointer rests on it. A click plays the whole sequence and "
    "activates the button at its end.",
};

template <class T>
std::unique_ptr<TBIButton> Make() {
  return std::make_unique<T>();
}

}  // namespace

TBInterface::TBInterface() { LiveInterfaces().push_back(this); }

// An interface that was only composed with AddButton has no id or registered group to give back,
// so it skips Unload and its members clean up. The constructor put this object in the list and
// copying is disabled, so the search finds it.
TBInterface::~TBInterface() {
  if (loaded_) Unload();
  auto& live = LiveInterfaces();
  live.erase(std::find(live.begin(), live.end(), this));
}

void TBInterface::ForgetBuffer(const TBBuffer* buffer) {
  for (TBInterface* i : LiveInterfaces()) {
    // Only the interface's own pointer is cleared here; the buffer pointers held by hotspots are
    // not touched.
    if (i->buffer_ == buffer) i->buffer_ = nullptr;
  }
}

int TBInterface::Counter() { return g_counter; }
void TBInterface::SetCounter(int value) { g_counter = value; }

// ---- Loading -------------------------------------------------------------------------------

int TBInterface::Load(const std::string& name, int flags) {
  if (loaded_) Unload();
  TBBFile file;
  if (!file.Open(name, "rb")) {
    TBSetStatus(kTBBadData);
    return 0;
  }
  // The old layout is raw data that starts with "TB"; the current one holds chunks.
  bool old_layout = false;
  int64_t end = 0;
  if (file.FindChunk("ITF:", 1)) {
    // The end of the chunk's data bounds the later reads, so a field that runs into what follows
    // is noticed.
    end = file.Tell() + file.ChunkLength();
    char signature[2] = {};
    // Reading the signature leaves the file just behind "TB", which is where the old layout's
    // version field starts. In the current layout the position no longer matters, as the info
    // chunk is searched for next.
    old_layout = file.ChunkLength() >= 2 && file.Read(signature, 2) == 2 && signature[0] == 'T' && signature[1] == 'B';
  }
  if (!old_layout) {
    if (!file.FindChunk("ITF:INF:", 1)) {
      TBSetStatus(kTBBadData);
      return 0;
    }
    end = file.Tell() + file.ChunkLength();
  }
  uint16_t version = 0, raw_count = 0;
  std::string animation_name;
  // The fields are read first and the position checked afterwards: reads that succeed but end
  // beyond the chunk still count as bad data.
  if (!file.Read16(version) || file.ReadString(animation_name, kMaxAnimationName) == 0 || !file.Read16(raw_count) ||
      file.Tell() > end) {
    TBSetStatus(kTBBadData);
    return 0;
  }
  if (version > kTBInterfaceVersion) {
    TBSetStatus(kTBInterfaceTooNew);
    return 0;
  }
  // The count is signed in the file: 0xFFFF becomes -1 and is refused.
  const int count = int16_t(raw_count);
  if (count < 0) {
    TBSetStatus(kTBBadData);
    return 0;
  }

  // Members change only from here on, after the header has passed, so the earlier returns have
  // nothing to undo.
  file_version_ = version;
  animation_name_ = animation_name;
  // Without its animation the interface still works; its buttons draw nothing.
  const int status = TBGetStatus();
  // The status is put back after this call, so a missing animation does not look like a failed
  // load to the caller.
  animation_ = TBAnim::Load(animation_name);
  if (!animation_) TBDebugReport("TBInterface::Load : %s has no animation %s.", name.c_str(), animation_name.c_str());
  TBSetStatus(status);
  const int previous_counter = g_counter;
  g_counter += kIdStep;
  id_ = g_counter;
  loaded_ = true;

  bool read = true;
  if (old_layout) {
    // Skips one 16-bit value per button: a count of 3 moves on 6 bytes. A target beyond the chunk
    // is refused before seeking.
    const int64_t buttons = file.Tell() + 2 * int64_t(count);
    read = buttons <= end && file.Seek(buttons, 0) == buttons;
    if (!read) TBSetStatus(kTBBadData);
  }
  if (!read || !ReadButtons(file, old_layout, count, end)) {
    // Unload destroys the buttons read so far and returns the id; setting the counter afterwards
    // brings back its exact value from before the load.
    Unload();
    g_counter = previous_counter;
    return 0;
  }
  ComputeBounds(flags);
  return id_;
}

bool TBInterface::ReadButtons(TBBFile& file, bool old_layout, int count, int64_t old_layout_end) {
  for (int i = 0; i < count; ++i) {
    int64_t end = old_layout_end;
    if (!old_layout) {
      // Each pass moves on to the next button chunk. Running out of them ends the loop as a
      // success, while a damaged record fails the whole load.
      if (!file.FindChunk("ITF:BTN:", -1)) return true;  // fewer buttons than counted
      end = file.Tell() + file.ChunkLength();
    }
    uint16_t type = 0;
    if (!file.Read16(type) || file.Tell() > end) {
      TBSetStatus(kTBBadData);
      return false;
    }
    std::unique_ptr<TBIButton> button = CreateButton(type, file);
    if (!button) return false;
    if (file.Tell() > end) {  // the record ran on past its chunk
      TBSetStatus(kTBBadData);
      return false;
    }
    // The group is set before registering, so the hotspot enters the list as a member of this
    // interface.
    button->group = uint32_t(id_);
    button->interface = this;
    button->flags |= kTBHotspotInterface;
    // A buffer set before the first load reaches the buttons here. Loading over a loaded interface
    // drops it, since Unload clears the pointer.
    if (buffer_) button->buffer = buffer_;
    // CreateButton can be overridden, and a button that comes back already registered is not
    // registered twice.
    if (!button->Registered()) RegisterHotspot(button.get());
    buttons_.push_back(std::move(button));
  }
  return true;
}

void TBInterface::ComputeBounds(int flags) {
  if (buttons_.empty()) {
    bounds_ = {};
    return;
  }
  // Right and bottom start at 0, so they never come out negative. Buttons spanning x 40 to 50 and
  // 190 to 200 give left 40 and right 200.
  int32_t left = kBoundsStart, top = kBoundsStart, right = 0, bottom = 0;
  for (const auto& b : buttons_) {
    left = std::min(left, b->rect.x);
    top = std::min(top, b->rect.y);
    right = std::max(right, b->rect.Right());
    bottom = std::max(bottom, b->rect.Bottom());
  }
  // Shifts every rectangle by the corner found above: with left 40 and right 200, the buttons move
  // 40 to the left and the bounds become 0 to 160.
  if (flags & 3) {
    for (const auto& b : buttons_) {
      b->rect.x -= left;
      b->rect.y -= top;
    }
    right -= left;
    bottom -= top;
    left = top = 0;
  }
  bounds_ = {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

std::unique_ptr<TBIButton> TBInterface::CreateButton(int type, TBFile& file) {
  std::unique_ptr<TBIButton> button;
  switch (type) {
    case kTBButtonUser: button = Make<TBIUserButton>(); break;
    case kTBButtonDefaultPush:
    // One class serves four types, so the type number stored below is what tells these buttons
    // apart.
    case kTBButtonAnimatingPush:
    case kTBButtonAutoRepeat:
    case kTBButtonRollover: button = Make<TBIPushButton>(); break;
    case kTBButtonToggle: button = Make<TBIToggleButton>(); break;
    case kTBButtonEdit: button = Make<TBIEditButton>(); break;
    default:
      TBDebugReport("TBInterface::CreateButton()\nButton type %d is unsupported.", type);
      TBSetStatus(kTBUnsupportedButton);
      return nullptr;
  }
  button->type = uint32_t(type);
  if (!button->Read(*this, file)) {
    TBSetStatus(kTBBadData);
    return nullptr;
  }
  // Added after Read, because flags can also come from the file.
  if (type == kTBButtonAnimatingPush || type == kTBButtonRollover) button->flags |= kTBHotspotProcess;
  return button;
}

const char* TBInterface::GetButtonTypeName(int type) const {
  return type >= 0 && type < kButtonTypeCount ? kTypeNames[type] : nullptr;
}

const char* TBInterface::GetButtonTypeHelp(int type) const {
  return type >= 0 && type < kButtonTypeCount ? kTypeHelp[type] : nullptr;
}

void TBInterface::Unload() {
  // The buttons go before the animation is released, as they reach it through this interface.
  buttons_.clear();  // a destroyed button leaves the list
  // Hotspots others added to the group leave it too, or they would join the next interface
  // given the id. Each is taken out alone, so that none drags another along when registered
  // again.
  if (id_ != 0) {
    while (const TBHotspot* h = FindHotspot(0, uint32_t(id_))) RemoveHotspots(h->id, 0);
  }
  if (animation_) animation_->Release();
  animation_ = nullptr;
  // Only the latest id can be taken back. With 100 and 200 loaded, unloading 100 leaves the
  // counter at 200, so the next load gets 300 and not an id in use.
  if (id_ != 0 && id_ == g_counter) g_counter -= kIdStep;
  id_ = 0;
  buffer_ = nullptr;
  bounds_ = {};
  animation_name_.clear();
  file_version_ = kTBInterfaceVersion;
  loaded_ = false;
}

// ---- Saving --------------------------------------------------------------------------------

bool TBInterface::Save(TBFile& file) const {
  // The name must leave room for its zero, and Load reads the count as a signed 16-bit value,
  // hence these limits.
  if (animation_name_.size() >= kMaxAnimationName || buttons_.size() > size_t(INT16_MAX)) return false;
  // The outer chunk stays open around the info and button chunks until the last EndChunk. The
  // chain stops at the first failure, and ok keeps later writes from being tried.
  bool ok = file.BeginChunk("ITF:") && file.BeginChunk("INF:") && file.Write16(uint16_t(kTBInterfaceVersion)) &&
            file.WriteString(animation_name_) == animation_name_.size() + 1 &&
            file.Write16(uint16_t(buttons_.size())) && file.EndChunk();
  for (const auto& b : buttons_) {
    ok = ok && file.BeginChunk("BTN:") && file.Write16(uint16_t(b->type)) && b->Save(file) && file.EndChunk();
  }
  return ok && file.EndChunk();
}

TBIButton* TBInterface::AddButton(std::unique_ptr<TBIButton> button) {
  if (!button) return nullptr;
  button->interface = this;
  buttons_.push_back(std::move(button));
  // The list holds pointers, so the returned one stays valid when more buttons are added.
  return buttons_.back().get();
}

// ---- Changing a loaded interface -----------------------------------------------------------

int TBInterface::SetId(int new_id) {
  if (new_id == 0) return id_;
  const int old = id_;
  // With an old id of 0 there is no group to move; hotspots in group 0 are not this interface's.
  if (old != 0) MoveHotspots(0, uint32_t(old), uint32_t(new_id));
  for (const auto& b : buttons_) b->group = uint32_t(new_id);
  // Giving up the latest id frees it: going from 100 to 51000 drops the counter to 0, and the next
  // load gets 100.
  if (old != 0 && old == g_counter) g_counter -= kIdStep;
  id_ = new_id;
  return old;
}

void TBInterface::SetBuffer(TBWinBuffer* buffer) {
  // Stored even without an id, so that ReadButtons can pass it on.
  buffer_ = buffer;
  if (id_ == 0) return;
  // The whole hotspot list is walked because others may have added hotspots to the group. The
  // buttons are set separately below, which also covers unregistered ones.
  for (TBHotspot* h = FirstHotspot(); h; h = h->Next()) {
    if (h->group == uint32_t(id_)) h->buffer = buffer;
  }
  for (const auto& b : buttons_) b->buffer = buffer;
}

void TBInterface::Move(int32_t dx, int32_t dy) {
  if (dx == 0 && dy == 0) return;
  for (const auto& b : buttons_) b->Move(dx, dy, true);
  // All buttons shift alike, so the bounds shift with them and need no new measuring.
  bounds_.x += dx;
  bounds_.y += dy;
}

void TBInterface::AdjustButtons(const TBButtonAdjust* table, int32_t dx, int32_t dy) {
  // The mask bits combine: 2 and 4 with dx 3 and dy 4 move a button down 4 and widen it by 3. Ids
  // matching no button are skipped, and a null table does nothing.
  for (const TBButtonAdjust* entry = table; entry && entry->id != 0; ++entry) {
    for (const auto& b : buttons_) {
      if (b->id != entry->id) continue;
      if (entry->mask & 1) b->Move(dx, 0, true);
      if (entry->mask & 2) b->Move(0, dy, true);
      if (entry->mask & 4) b->Resize(dx, 0);
      if (entry->mask & 8) b->Resize(0, dy);
    }
  }
}

plat::LResult TBInterface::HandleEditMessage(plat::WindowHandle window, uint32_t message, plat::WParam wParam,
                                             plat::LParam lParam) {
  return TBIEditButton::ProcessMessage(window, message, wParam, lParam);
}
