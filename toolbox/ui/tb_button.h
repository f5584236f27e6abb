// Interface buttons: hotspots whose pictures are frames of their interface's animation and whose
// Process is a state machine per button type (user, push, toggle). The edit button is in
// tb_button_edit.h. Buttons belong to the interface that created them.
#pragma once

#include <cstdint>

#include "toolbox/ui/tb_hotspot.h"

class TBFile;
class TBInterface;

// Button types as interface files store them.
enum TBButtonType : uint32_t {
  kTBButtonUser = 0,          // ambient animation, activates on a click
  kTBButtonDefaultPush = 1,   // press animation, activates on release over the button
  kTBButtonAnimatingPush = 2, // animates while hovered, activates on a press
  kTBButtonToggle = 3,        // on and off, activates when its animation arrives
  kTBButtonEdit = 4,          // a window-system edit control
  kTBButtonAutoRepeat = 5,    // activates repeatedly while held
  kTBButtonRollover = 6,      // second frame on hover, plays and activates after a click
};

class TBIButton : public TBHotspot {
 public:
  TBIButton() = default;

  // The fields of a "BTN:" record after its type, as the version of the owner's file being
  // read has them; the frames come from the owner's animation. False when the file ends first.
  virtual bool Read(TBInterface& owner, TBFile& file);
  // Writes those fields in the newest version's layout (the type is the interface's to write).
  virtual bool Save(TBFile& file) const;

  void Draw() override;
  // The user-button behaviour: activates on a click, and an animation of two frames or more
  // steps on by one frame each time.
  uint32_t Process(uint32_t input) override;
  // Sends 9216 (id, result) to the window of the buffer, else to the main window; the reply, or
  // the result without any window.
  uint32_t Notify(uint32_t result) override;

  // Moves the rectangle; unless keep_frame, the frame offset moves the other way, so the picture
  // stays where it was.
  virtual void Move(int32_t move_x, int32_t move_y, bool keep_frame);
  virtual void Resize(int32_t grow_w, int32_t grow_h);
  virtual void Enable(bool on) {}

  // The last frame of the sequence.
  int32_t LastFrame() const { return first_frame + (frame_count > 0 ? frame_count - 1 : 0); }
  // Shows another frame; a change asks for one redraw.
  void ShowFrame(int32_t to);
  // The frame's pointer click (not only the pointer) lies in the button: a quick click still
  // counts when the pointer has moved away since.
  uint32_t WithClick(uint32_t input) const;
  bool Captured() const { return CapturedHotspot() == this; }

  TBInterface* interface = nullptr;
  int32_t sequence = 0;
  int32_t first_frame = 0;
  int32_t frame_count = 0;
  int32_t last_drawn = -1;  // -1 when none
  int32_t frame = 0;        // absolute frame number of the animation
  int32_t dx = 0;           // frame position relative to the rectangle's corner
  int32_t dy = 0;
  int32_t state = 0;  // toggle state; at load, start at the last frame

 protected:
  // Draws the hotspots of the group and buffer below this one again inside the area the last
  // frame covered.
  void RestorePreviousFrame();
};

using TBIUserButton = TBIButton;

// Types 1, 2, 5 and 6.
class TBIPushButton : public TBIButton {
 public:
  uint32_t Process(uint32_t input) override;

 private:
  uint32_t ProcessDefault(uint32_t input, uint8_t left);
  uint32_t ProcessAnimating(uint32_t input, uint8_t left);
  uint32_t ProcessAutoRepeat(uint32_t input, uint8_t left);
  uint32_t ProcessRollover(uint32_t input, uint8_t left);

  bool repeated_ = false;  // the autorepeat button activated during this press
};

class TBIToggleButton : public TBIButton {
 public:
  uint32_t Process(uint32_t input) override;
};
