// Access to interface buttons by hotspot id: their interface, animation, sequence and frames,
// toggle state, and the text, colours, style and font of edit buttons.
#include <algorithm>

#include "toolbox/graphics/tb_anim.h"
#include "toolbox/ui/tb_button_edit.h"
#include "toolbox/ui/tb_interface.h"

namespace {

// The flag rules out ordinary hotspots and the cast confirms the class; both must hold before
// button fields are touched.
TBIButton* AsInterfaceButton(TBHotspot* hotspot) {
  if (!hotspot || !(hotspot->flags & kTBHotspotInterface)) return nullptr;
  return dynamic_cast<TBIButton*>(hotspot);
}

// FindHotspot takes an id of 0 as any id, so 0 is refused here; otherwise it could pick an
// unrelated hotspot.
TBIButton* InterfaceButton(uint32_t id) { return id ? AsInterfaceButton(FindHotspot(id, 0)) : nullptr; }

TBIEditButton* EditButton(uint32_t id) {
  TBIButton* button = InterfaceButton(id);
  return button && button->type == kTBButtonEdit ? dynamic_cast<TBIEditButton*>(button) : nullptr;
}

// Null both for a button without an interface and for an interface whose animation failed to load;
// the setters then use 0 for the frame data.
const TBAnim* AnimationOf(const TBIButton& button) {
  return button.interface ? button.interface->Animation() : nullptr;
}

// The frames from the given one up to the next frame that starts a sequence, or to the end.
int32_t RunFrom(const TBAnim& anim, int32_t frame) {
  // Takes the nearest start behind the frame, so the sequences need not be in frame order. With
  // starts at 0, 4 and 6 and ten frames, frame 1 gives 4 - 1 = 3 and frame 6 gives 10 - 6 = 4. A
  // frame past the end gives 0.
  int32_t end = anim.Count();
  for (int i = 0; i < anim.SequenceCount(); ++i) {
    const int32_t first = anim.GetSequence(i).first_frame;
    if (first > frame) end = std::min(end, first);
  }
  return std::max(0, end - frame);
}

}  // namespace

// Asks the hotspot itself first. One that is not an interface button, such as a hotspot a game
// added to the group, is traced through the first button sharing its group.
TBInterface* TBInterface::FindInterface(uint32_t id, uint32_t group) {
  TBHotspot* found = FindHotspot(id, group);
  if (!found) return nullptr;
  if (const TBIButton* button = AsInterfaceButton(found); button && button->interface) return button->interface;
  for (TBHotspot* h = FirstHotspot(); h; h = h->Next()) {
    if (h->group != found->group) continue;
    if (const TBIButton* button = AsInterfaceButton(h); button && button->interface) return button->interface;
  }
  return nullptr;
}

TBAnim* TBInterface::GetButtonAnimation(uint32_t id) {
  const TBIButton* button = InterfaceButton(id);
  return button && button->interface ? button->interface->Animation() : nullptr;
}

// A result of 0 does not prove that the button is missing: SetButtonFirstFrame stores sequence 0
// for a frame that starts none.
int TBInterface::GetButtonSequence(uint32_t id) {
  const TBIButton* button = InterfaceButton(id);
  return button ? button->sequence : 0;
}

int TBInterface::GetButtonFirstFrame(uint32_t id) {
  const TBIButton* button = InterfaceButton(id);
  return button ? button->first_frame : 0;
}

int TBInterface::GetButtonFrame(uint32_t id) {
  const TBIButton* button = InterfaceButton(id);
  return button ? button->frame : 0;
}

int TBInterface::GetButtonFrameIndex(uint32_t id) {
  const TBIButton* button = InterfaceButton(id);
  // Counted from the first frame: frame 8 in a run starting at 6 is index 2.
  return button ? button->frame - button->first_frame : 0;
}

int TBInterface::SetButtonSequence(uint32_t id, int sequence) {
  TBIButton* button = InterfaceButton(id);
  if (!button) return 0;
  const int old = button->sequence;
  // Choosing the current sequence again neither rewinds the button nor asks for a redraw.
  if (sequence == old) return old;
  const TBAnim* anim = AnimationOf(*button);
  button->sequence = sequence;
  // The frame fields change together, so the current frame lies at the start of the new run. A
  // sequence covering frames 6 to 9 gives first frame 6, count 4 and current frame 6.
  button->first_frame = anim ? anim->FirstFrame(sequence) : 0;
  button->frame_count = anim ? anim->FrameCount(sequence) : 0;
  button->frame = button->first_frame;
  button->redraw = 1;
  return old;
}

// Unlike SetButtonSequence this has no early return: passing the same frame again rewinds the
// button and redraws it.
int TBInterface::SetButtonFirstFrame(uint32_t id, int frame) {
  TBIButton* button = InterfaceButton(id);
  if (!button) return 0;
  const int old = button->first_frame;
  const TBAnim* anim = AnimationOf(*button);
  button->frame_count = anim ? RunFrom(*anim, frame) : 0;
  // A frame that starts no sequence is stored as sequence 0, with the run length coming from
  // RunFrom instead.
  button->sequence = anim ? std::max(0, anim->SequenceOfFrame(frame)) : 0;
  button->first_frame = frame;
  button->frame = frame;
  button->redraw = 1;
  return old;
}

int TBInterface::SetButtonFrame(uint32_t id, int frame) {
  TBIButton* button = InterfaceButton(id);
  if (!button) return 0;
  const int old = button->frame;
  // ShowFrame asks for a redraw only when the frame really changes.
  button->ShowFrame(frame);
  return old;
}

int TBInterface::SetButtonFrameIndex(uint32_t id, int index) {
  TBIButton* button = InterfaceButton(id);
  if (!button) return 0;
  const int old = button->frame - button->first_frame;
  // The index is added to the first frame without a range check here: first frame 6 and index 2
  // show frame 8.
  button->ShowFrame(button->first_frame + index);
  return old;
}

// Jumps straight to the end frame without playing those between: with frames 6 to 9, on shows 9
// and off shows 6. The button's type is not checked, so any interface button takes the state.
void TBInterface::SetToggleState(uint32_t id, bool on) {
  TBIButton* button = InterfaceButton(id);
  if (!button) return;
  button->state = on ? 1 : 0;
  button->ShowFrame(on ? button->LastFrame() : button->first_frame);
}

void TBInterface::SetEditText(uint32_t id, char* text, int limit) {
  if (TBIEditButton* button = EditButton(id)) button->SetText(text, limit);
}

const char* TBInterface::GetEditText(uint32_t id) {
  const TBIEditButton* button = EditButton(id);
  if (!button) return nullptr;
  // The game's own buffer comes first; without one the text is taken from the edit control. An
  // edit button with neither gives null, just like an id that is no edit button.
  if (button->Text()) return button->Text();
  return button->Control() ? button->ControlText() : nullptr;
}

void TBInterface::SetEditColors(uint32_t id, uint32_t text_color, uint32_t background_color) {
  if (TBIEditButton* button = EditButton(id)) button->SetColors(text_color, background_color);
}

int32_t TBInterface::SetEditStyle(uint32_t id, int32_t style) {
  TBIEditButton* button = EditButton(id);
  // The 0 for an id that is no edit button cannot be told from a style of 0.
  return button ? button->SetStyle(style) : 0;
}

void TBInterface::SetEditFont(uint32_t id, plat::UiFont font) {
  if (TBIEditButton* button = EditButton(id)) button->SetFont(font);
}
