// The single-line edit control: a child window of class "Edit" that shows and edits one line of
// 8-bit text. It keeps a caret and a selection, scrolls the text sideways to keep the caret in
// view, and tells its parent what happens with WM_COMMAND (the control id in the low word of
// wParam, the notification code in the high word, the control in lParam).
//
// Keys: Left, Right, Home and End move the caret (with Shift they extend the selection),
// Backspace and Delete remove, printable characters (32 and above) are typed over the
// selection. Tab, Enter and Escape are not the control's: their key and character messages go on
// to the parent, which does the keyboard navigation. A click places the caret, a drag selects, a
// double-click selects everything.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/window_types.h"
#include "toolbox/core/tb_types.h"

namespace plat {

// Style bits of the low word.
constexpr uint32_t ES_READONLY = 0x0800;  // shown and selectable, not editable

// Notification codes.
constexpr uint16_t EN_SETFOCUS = 0x0100;
constexpr uint16_t EN_KILLFOCUS = 0x0200;
constexpr uint16_t EN_CHANGE = 0x0300;  // the text changed and is shown
constexpr uint16_t EN_UPDATE = 0x0400;  // the text changed and is about to be shown
constexpr uint16_t EN_MAXTEXT = 0x0501;  // typing stopped at the limit

constexpr const char* kEditClassName = "Edit";
constexpr int kEditDefaultLimit = 32767;

// Before painting, an enabled control sends WM_CTLCOLOREDIT to its parent with wParam pointing at
// this record (holding the default colours, 0x00RRGGBB) and lParam the control; the parent may
// change the colours and returns non-zero when it did.
struct EditColors {
  uint32_t text = ui_color::kText;
  uint32_t background = ui_color::kWindow;
};

// Creates the control in parent's client area at rect (the window rectangle) with the style
// (WS_CHILD is always added) and the control id; none when the parent does not exist.
WindowHandle CreateEditControl(WindowHandle parent, const TBRect& rect, uint32_t style, uint16_t id,
                               std::string_view text);
bool IsEditControl(WindowHandle window);
uint16_t GetEditControlId(WindowHandle window);

// Setting the text puts the caret at its end and sends no notification. Text longer than the
// limit is cut to it.
std::string GetEditText(WindowHandle window);
void SetEditText(WindowHandle window, std::string_view text);
// The most characters the player may type; 0 or below restores the default.
void SetEditLimit(WindowHandle window, int limit);
int GetEditLimit(WindowHandle window);
// A selection from start to end (end -1: to the end of the text); the caret goes to end.
void SetEditSelection(WindowHandle window, int start, int end);
void GetEditSelection(WindowHandle window, int& start, int& end);
void SetEditReadOnly(WindowHandle window, bool read_only);
void SetEditFont(WindowHandle window, UiFont font);
// The rectangle the text is laid out in, in client coordinates: one line high.
TBRect GetEditFormatRect(WindowHandle window);
// The caret's position in characters.
int GetEditCaret(WindowHandle window);

}  // namespace plat
