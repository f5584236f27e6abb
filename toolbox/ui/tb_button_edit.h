// Edit buttons: a button that puts a window-system edit control over its rectangle. Editing
// starts with a click on it or when the keyboard focus arrives, and ends with a press elsewhere,
// a focus move, Enter or Escape, or when the control loses the keyboard focus; each end calls the
// button's logic once. The control's keys are also recorded in the Toolbox input state, and Tab,
// Enter and Escape are left to keyboard navigation.
#pragma once

#include <cstdint>

#include "platform/canvas.h"
#include "toolbox/ui/tb_button.h"

class TBIEditButton : public TBIButton {
 public:
  TBIEditButton() = default;
  ~TBIEditButton() override;  // destroys the control

  // After the common fields: the control's style (signed 16-bit) and the text and background
  // colours (32-bit each) from version 2000 on; older files have 18 bytes there instead.
  bool Read(TBInterface& owner, TBFile& file) override;
  bool Save(TBFile& file) const override;

  void Draw() override;
  uint32_t Process(uint32_t input) override;
  void Move(int32_t move_x, int32_t move_y, bool keep_frame) override;
  void Resize(int32_t grow_w, int32_t grow_h) override;
  void Enable(bool on) override;

  // The game's text buffer of limit bytes (its zero included); the control shows and edits it.
  void SetText(char* text, int limit);
  char* Text() const { return text_; }
  int Limit() const { return limit_; }
  // The control's current text (up to 1023 bytes) in one buffer shared by all edit buttons.
  const char* ControlText() const;
  void SetColors(uint32_t text_color, uint32_t background_color);
  uint32_t TextColor() const { return text_color_; }
  uint32_t BackgroundColor() const { return background_color_; }
  // Takes effect when the control is created; returns the old style.
  int32_t SetStyle(int32_t style);
  int32_t Style() const { return style_; }
  void SetFont(plat::UiFont font);
  plat::WindowHandle Control() const { return control_; }

  // The messages of the window holding the controls; non-zero when an edit button took it.
  static plat::LResult ProcessMessage(plat::WindowHandle window, uint32_t message, plat::WParam wParam,
                                      plat::LParam lParam);

 private:
  void CreateControl();
  // Takes the keyboard focus out of the control.
  void LeaveControl();
  // The colours as the window system shows them (0x00RRGGBB), from the buffer's depth.
  uint32_t ShownColor(uint32_t color) const;

  plat::WindowHandle control_ = plat::kNoWindow;
  bool control_created_ = false;  // the control is made once
  char* text_ = nullptr;          // the game's
  int limit_ = 0;
  int32_t style_ = 0;
  uint32_t text_color_ = 0;
  uint32_t background_color_ = 0;
  plat::UiFont font_ = plat::UiFont::kNormal;
};
