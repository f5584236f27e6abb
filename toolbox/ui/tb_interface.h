// Interfaces: the layouts of buttons that screens are made of. An ITF file names one animation
// that holds every picture of the screen's controls and lists the buttons with their
// rectangles, sequences, cursors, keyboard order and types. Loading creates one button per entry
// and registers them as hotspots in the interface's group (its id, a multiple of 100 handed out
// by the interface counter).
//
// ITF file (a chunk file, little-endian). Versions 2000 to 2002: an "ITF:" chunk holding an
// "INF:" chunk (16-bit version, the animation's name zero-terminated in at most 300 bytes,
// 16-bit button count) and one "BTN:" chunk per button (16-bit type, then the button's fields,
// tb_button.cpp). Older files: the "ITF:" data is "TB", the "INF:" fields, count 16-bit values
// that are skipped, then the button records one after another.
//
// User-interface thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/window_types.h"
#include "toolbox/core/tb_types.h"
#include "toolbox/ui/tb_button.h"

class TBAnim;
class TBBuffer;
class TBBFile;
class TBFile;
class TBWinBuffer;

// The newest interface file version, the one Save writes.
constexpr int kTBInterfaceVersion = 2002;

// One entry of an AdjustButtons table: mask 1 and 2 move the button by dx and dy, 4 and 8
// widen and heighten it by them. The table ends with id 0.
struct TBButtonAdjust {
  uint32_t id = 0;
  uint32_t mask = 0;
};

class TBInterface {
 public:
  TBInterface();
  TBInterface(const TBInterface&) = delete;
  TBInterface& operator=(const TBInterface&) = delete;
  virtual ~TBInterface();

  // Loads the file (a loaded interface is unloaded first) and returns the new id, or 0 with the
  // Toolbox status: 2 missing file, chunk or field, 11 unsupported button type, 12 a version
  // above 2002. Flags 1 or 2 move the buttons so that their bounds start at (0, 0). A failed
  // load leaves no button behind and the counter as it was.
  int Load(const std::string& name, int flags);
  // Destroys the buttons and lets the animation go; the id goes back to the counter when it
  // was the last one handed out.
  void Unload();
  // Writes the interface in the newest layout; false when the file cannot take it (or the
  // animation's name is 300 bytes or longer, or there are more than 32767 buttons).
  bool Save(TBFile& file) const;
  // Design time: an interface composed to be saved, without loading one. Buttons are kept in
  // file order and not registered.
  void SetAnimationName(std::string name) { animation_name_ = std::move(name); }
  TBIButton* AddButton(std::unique_ptr<TBIButton> button);

  // Moves every hotspot of the group to the new group and returns the old id; 0 changes nothing.
  int SetId(int new_id);
  // The interface's id: a multiple of 100, the group of all its buttons.
  int Id() const { return id_; }
  // Binds every hotspot of the group to the buffer.
  void SetBuffer(TBWinBuffer* buffer);
  TBWinBuffer* Buffer() const { return buffer_; }
  TBAnim* Animation() const { return animation_; }
  const std::string& AnimationName() const { return animation_name_; }
  const TBRect& Bounds() const { return bounds_; }
  // The buttons in file order.
  const std::vector<std::unique_ptr<TBIButton>>& Buttons() const { return buttons_; }
  // The version of the file being read, for the buttons' readers.
  int FileVersion() const { return file_version_; }

  // Every button moves with its picture.
  void Move(int32_t dx, int32_t dy);
  void AdjustButtons(const TBButtonAdjust* table, int32_t dx, int32_t dy);

  // A new button of the type that has read its fields from the file, or none (status 11 for a
  // type this class does not know, 2 for a record cut short). Subclasses add their own types.
  virtual std::unique_ptr<TBIButton> CreateButton(int type, TBFile& file);
  virtual const char* GetButtonTypeName(int type) const;
  // The name, a line break and what the type does; none for other types.
  virtual const char* GetButtonTypeHelp(int type) const;

  // A buffer going away: no interface stays bound to it.
  static void ForgetBuffer(const TBBuffer* buffer);

  // The id most recently handed out; the dispatcher's minimum group.
  static int Counter();
  static void SetCounter(int value);

  // Access to buttons by hotspot id; each does nothing and gives 0 (or none) unless the id is
  // an interface button's.
  static TBInterface* FindInterface(uint32_t id, uint32_t group);
  static TBAnim* GetButtonAnimation(uint32_t id);
  static int GetButtonSequence(uint32_t id);
  static int GetButtonFirstFrame(uint32_t id);
  static int GetButtonFrame(uint32_t id);
  static int GetButtonFrameIndex(uint32_t id);
  // Each returns the old value.
  static int SetButtonSequence(uint32_t id, int sequence);
  static int SetButtonFirstFrame(uint32_t id, int frame);
  static int SetButtonFrame(uint32_t id, int frame);
  static int SetButtonFrameIndex(uint32_t id, int index);
  static void SetToggleState(uint32_t id, bool on);
  // Edit buttons: the game's text buffer of limit bytes (its zero included), kept up to date.
  static void SetEditText(uint32_t id, char* text, int limit);
  static const char* GetEditText(uint32_t id);
  static void SetEditColors(uint32_t id, uint32_t text_color, uint32_t background_color);
  static int32_t SetEditStyle(uint32_t id, int32_t style);
  static void SetEditFont(uint32_t id, plat::UiFont font);

  // Messages of edit buttons (WM_COMMAND, WM_CTLCOLOREDIT); non-zero when one handled it.
  static plat::LResult HandleEditMessage(plat::WindowHandle window, uint32_t message, plat::WParam wParam,
                                         plat::LParam lParam);

 protected:
  int id_ = 0;
  TBWinBuffer* buffer_ = nullptr;

 private:
  bool ReadButtons(TBBFile& file, bool old_layout, int count, int64_t old_layout_end);
  void ComputeBounds(int flags);

  TBAnim* animation_ = nullptr;
  std::string animation_name_;
  TBRect bounds_;
  int file_version_ = kTBInterfaceVersion;
  std::vector<std::unique_ptr<TBIButton>> buttons_;
  bool loaded_ = false;
};
