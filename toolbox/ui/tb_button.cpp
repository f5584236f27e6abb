// The parts every button shares: its record in interface files, drawing its frame, moving, and
// telling its window. The state machines are in tb_button_process.cpp.
//
// "BTN:" fields after the type, by the version of the file (a version marks the first file
// version that has the field): id 16-bit; flags 32-bit (2001); cursor, x, y signed 16-bit; w, h
// 16-bit; keyboard order 16-bit (2002); two spare bytes (1103 to 1999 only); sequence 16-bit;
// frame offset dx, dy signed 16-bit (1102; before, -x and -y); state signed 16-bit (2000).
#include "toolbox/ui/tb_button.h"

#include <vector>

#include "platform/window_system.h"
#include "toolbox/graphics/tb_anim.h"
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/resources/tb_file.h"
#include "toolbox/ui/tb_interface.h"
#include "toolbox/ui/tb_window.h"

namespace {

constexpr int kFlagsVersion = 2001;
constexpr int kOrderVersion = 2002;
constexpr int kSpareFirstVersion = 1103;
constexpr int kSpareLastVersion = 1999;
constexpr int kOffsetVersion = 1102;
constexpr int kStateVersion = 2000;

// The cast through int16_t extends the sign: a stored 0xFFFE becomes -2, where ReadUnsigned16
// gives 65534. A failed read leaves value alone.
bool ReadSigned16(TBFile& file, int32_t& value) {
  uint16_t raw = 0;
  if (!file.Read16(raw)) return false;
  value = int16_t(raw);
  return true;
}

bool ReadUnsigned16(TBFile& file, uint32_t& value) {
  uint16_t raw = 0;
  if (!file.Read16(raw)) return false;
  value = raw;
  return true;
}

// Touching the area at its left or top edge counts as overlapping it.
bool Overlaps(const TBRect& r, const TBRect& area) {
  return r.x < area.Right() && r.Right() >= area.x && r.y < area.Bottom() && r.Bottom() >= area.y;
}

}  // namespace

// Takes the fields strictly in file order, since one skipped or extra field would shift those
// after it. A false return can leave the button partly filled.
bool TBIButton::Read(TBInterface& owner, TBFile& file) {
  const int version = owner.FileVersion();
  interface = &owner;
  int32_t x = 0, y = 0, value = 0;
  uint32_t w = 0, h = 0;
  if (!ReadUnsigned16(file, id)) return false;
  if (version >= kFlagsVersion && !file.Read32(flags)) return false;
  if (!ReadSigned16(file, cursor) || !ReadSigned16(file, x) || !ReadSigned16(file, y) || !ReadUnsigned16(file, w) ||
      !ReadUnsigned16(file, h)) {
    return false;
  }
  rect = {x, y, int32_t(w), int32_t(h)};
  if (version >= kOrderVersion && !ReadUnsigned16(file, order)) return false;
  if (version >= kSpareFirstVersion && version <= kSpareLastVersion) {
    uint16_t spare = 0;
    if (!file.Read16(spare)) return false;
  }
  if (!ReadUnsigned16(file, w)) return false;
  sequence = int32_t(w);
  if (version >= kOffsetVersion) {
    if (!ReadSigned16(file, dx) || !ReadSigned16(file, dy)) return false;
  } else {
    // These offsets cancel the corner in Draw: with x 40, dx is -40 and the frame is drawn at 40 -
    // 40 = 0, so its place comes from the frame's own coordinates.
    dx = -x;
    dy = -y;
  }
  if (version >= kStateVersion) {
    if (!ReadSigned16(file, value)) return false;
    state = value;
  }
  const TBAnim* anim = owner.Animation();
  first_frame = anim ? anim->FirstFrame(sequence) : 0;
  frame_count = anim ? anim->FrameCount(sequence) : 0;
  // A non-zero state opens on the last frame: with first_frame 12 and four frames that is 15.
  // Without an animation the frame is 0 either way.
  frame = state ? LastFrame() : first_frame;
  last_drawn = -1;
  redraw = 1;
  return true;
}

bool TBIButton::Save(TBFile& file) const {
  const uint32_t stored_flags = flags & ~uint32_t(kTBHotspotNew | kTBHotspotInterface);
  // The casts keep the low 16 bits, so -2 is written as 0xFFFE and ReadSigned16 gets -2 back. The
  // first failed write stops the chain.
  return file.Write16(uint16_t(id)) && file.Write32(stored_flags) && file.Write16(uint16_t(cursor)) &&
         file.Write16(uint16_t(rect.x)) && file.Write16(uint16_t(rect.y)) && file.Write16(uint16_t(rect.w)) &&
         file.Write16(uint16_t(rect.h)) && file.Write16(uint16_t(order)) && file.Write16(uint16_t(sequence)) &&
         file.Write16(uint16_t(dx)) && file.Write16(uint16_t(dy)) && file.Write16(uint16_t(state));
}

void TBIButton::ShowFrame(int32_t to) {
  if (to == frame) return;
  frame = to;
  redraw = 1;
}

uint32_t TBIButton::WithClick(uint32_t input) const {
  const TBInputState& in = TBWindow::Input();
  if (!in.click) return input;
  const bool clicked = buffer && in.click_buffer == buffer && rect.Contains(in.click_x, in.click_y);
  return (input & kTBInputOver) | (clicked ? kTBInputOver : 0);
}

void TBIButton::Draw() {
  TBAnim* anim = interface ? interface->Animation() : nullptr;
  if ((flags & kTBHotspotHidden) || !buffer || !anim) return;
  TBBuffer* const saved = TBBuffer::SetCurrent(buffer);
  // Has to come before the new frame is drawn: it needs the old last_drawn and would otherwise
  // paint over the new picture.
  if ((flags & kTBHotspotRestore) && last_drawn >= 0) RestorePreviousFrame();
  // The returned value is taken as the earlier checker setting and put back after drawing, so
  // other users of the buffer see no change.
  const uint32_t checker = (flags & kTBHotspotDisabled) ? buffer->SetFlags(kTBChecker) : buffer->ClearFlags(kTBChecker);
  // Frame 0 of sequence 0 stands for no picture, so nothing is drawn.
  if (frame != 0 || sequence != 0) {
    anim->DrawAnimFrame(frame, rect.x + dx, rect.y + dy, 0);
    last_drawn = frame;
  }
  if (checker) buffer->SetFlags(kTBChecker);
  else buffer->ClearFlags(kTBChecker);
  TBBuffer::SetCurrent(saved);
}

void TBIButton::RestorePreviousFrame() {
  const TBAnim* anim = interface->Animation();
  TBRect area = rect;
  // A frame's rectangle is relative to where the frame is drawn: covered.x 3, rect.x 40 and dx -5
  // give 38.
  if (sequence != 0) {
    const TBRect covered = anim->GetFrameRect(last_drawn);
    area = {covered.x + rect.x + dx, covered.y + rect.y + dy, covered.w, covered.h};
  }
  last_drawn = -1;
  const TBRect clip = buffer->GetClipRect();
  TBRect part = TBIntersect(area, clip);
  if (part.Empty()) return;
  // The hotspots below this one, lowest first; looked up again before each draw, since a
  // drawing may remove hotspots.
  std::vector<uint32_t> below;
  // Stops at the first hotspot of another group, so a group's hotspots have to be adjacent in the
  // chain.
  for (TBHotspot* h = Next(); h && h->group == group; h = h->Next()) {
    if (h->buffer == buffer && Overlaps(h->rect, part)) below.push_back(h->id);
  }
  buffer->SetClipRect(&part);
  // The list was gathered nearest first, hence the reverse walk: lower pictures have to go down
  // before those covering them.
  for (auto it = below.rbegin(); it != below.rend(); ++it) {
    TBHotspot* h = FindHotspot(*it, 0);
    if (!h) continue;
    if (h->draw_function) h->draw_function(h);
    else h->Draw();
    // The drawing may have left another buffer current.
    TBBuffer::SetCurrent(buffer);
  }
  TBRect restored = clip;
  buffer->SetClipRect(&restored);
}

uint32_t TBIButton::Process(uint32_t input) {
  const uint8_t left = TBWindow::Input().left;
  uint32_t result = input;
  if ((input & kTBInputOver) && (left & (kTBButtonPressed | kTBButtonDouble))) result |= kTBResultBusy | kTBResultActivated;
  if (frame_count >= 2) {
    // With first_frame 12 and four frames this runs 12, 13, 14, 15 and back to 12.
    frame = frame >= LastFrame() ? first_frame : frame + 1;
    ++redraw;
  }
  return result;
}

uint32_t TBIButton::Notify(uint32_t result) {
  plat::WindowHandle window = HotspotBufferWindow(buffer);
  if (!window) window = TBWindow::MainWindow();
  if (!window || !plat::IsWindow(window)) return result;
  return uint32_t(plat::SendMessage(window, kTBMsgRequest, id, plat::LParam(result)));
}

void TBIButton::Move(int32_t move_x, int32_t move_y, bool keep_frame) {
  rect.x += move_x;
  rect.y += move_y;
  // Draw adds corner and offset, so rect.x 40 and dx -5 moved by 10 become 50 and -15, and the
  // frame stays at 35. With keep_frame the offset is unchanged and the picture moves to 45.
  if (!keep_frame) {
    dx -= move_x;
    dy -= move_y;
  }
}

// Changes the button's area alone; Draw passes no size on, so the picture is not stretched.
void TBIButton::Resize(int32_t grow_w, int32_t grow_h) {
  rect.w += grow_w;
  rect.h += grow_h;
}
