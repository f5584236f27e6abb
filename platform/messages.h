// Message numbers, virtual keys, styles and metrics of the window system. The numbers are the
// classic desktop ones, because the game and its engine are written in terms of them.
#pragma once

#include <cstdint>

namespace plat {

// Messages.
enum : uint32_t {
  // Each value is written out, so the order of the entries carries no meaning; the range tests
  // below depend on the numbers alone.
  WM_NULL = 0x0000,
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_MOVE = 0x0003,
  WM_SIZE = 0x0005,
  WM_ACTIVATE = 0x0006,
  WM_SETFOCUS = 0x0007,
  WM_KILLFOCUS = 0x0008,
  WM_ENABLE = 0x000A,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_ERASEBKGND = 0x0014,
  WM_SHOWWINDOW = 0x0018,
  WM_ACTIVATEAPP = 0x001C,
  WM_SETCURSOR = 0x0020,
  WM_GETMINMAXINFO = 0x0024,
  WM_NCHITTEST = 0x0084,
  WM_NCACTIVATE = 0x0086,
  WM_GETDLGCODE = 0x0087,
  // Lower bound of IsNonClientMouseMessage. The ten numbers up to 0x00A9 must stay contiguous.
  WM_NCMOUSEMOVE = 0x00A0,
  WM_NCLBUTTONDOWN = 0x00A1,
  WM_NCLBUTTONUP = 0x00A2,
  WM_NCLBUTTONDBLCLK = 0x00A3,
  WM_NCRBUTTONDOWN = 0x00A4,
  WM_NCRBUTTONUP = 0x00A5,
  WM_NCRBUTTONDBLCLK = 0x00A6,
  WM_NCMBUTTONDOWN = 0x00A7,
  WM_NCMBUTTONUP = 0x00A8,
  WM_NCMBUTTONDBLCLK = 0x00A9,
  // Lower bound of IsKeyMessage, which ends at WM_SYSCHAR.
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_SYSCHAR = 0x0106,
  WM_INITDIALOG = 0x0110,
  WM_COMMAND = 0x0111,
  WM_SYSCOMMAND = 0x0112,
  WM_TIMER = 0x0113,
  WM_HSCROLL = 0x0114,
  WM_INITMENU = 0x0116,
  WM_VSCROLL = 0x0115,
  WM_ENTERIDLE = 0x0121,
  WM_CTLCOLOREDIT = 0x0133,
  // Lower bound of IsMouseMessage, which ends at WM_MBUTTONDBLCLK.
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209,
  WM_MOUSEWHEEL = 0x020A,  // high word of wParam: the turn, kWheelDelta a notch away from the player
  WM_QUERYNEWPALETTE = 0x030F,
  WM_PALETTECHANGED = 0x0311,
  // By the Windows convention, numbers from here up are free for a program's own messages.
  WM_USER = 0x0400,
};

// Covers 0x0200 to 0x0209. WM_MOUSEWHEEL is 0x020A and falls outside, so callers must handle the
// wheel separately.
constexpr bool IsMouseMessage(uint32_t m) { return m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK; }
constexpr int kWheelDelta = 120;
// Covers 0x00A0 to 0x00A9; WM_NCHITTEST and WM_NCACTIVATE lie below and do not count.
constexpr bool IsNonClientMouseMessage(uint32_t m) { return m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK; }
// Covers 0x0100 to 0x0106, so translated characters count as well as key presses and releases.
constexpr bool IsKeyMessage(uint32_t m) { return m >= WM_KEYDOWN && m <= WM_SYSCHAR; }

// Mouse message wParam bits.
enum : uint32_t { MK_LBUTTON = 1, MK_RBUTTON = 2, MK_SHIFT = 4, MK_CONTROL = 8, MK_MBUTTON = 0x10 };

// WM_ACTIVATE states.
enum : uint32_t { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };

// WM_SIZE kinds.
enum : uint32_t { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };

// WM_SYSCOMMAND codes.
enum : uint32_t { SC_SIZE = 0xF000, SC_MOVE = 0xF010, SC_MINIMIZE = 0xF020, SC_MAXIMIZE = 0xF030,
                  // The codes are multiples of 0x10, which leaves the low four bits clear.
                  SC_CLOSE = 0xF060, SC_KEYMENU = 0xF100, SC_RESTORE = 0xF120 };

// Hit-test results.
enum : int32_t { HTERROR = -2, HTTRANSPARENT = -1, HTNOWHERE = 0, HTCLIENT = 1, HTCAPTION = 2,
                 HTSYSMENU = 3, HTMENU = 5, HTHSCROLL = 6, HTVSCROLL = 7, HTMINBUTTON = 8,
                 // The eight resize edges and corners run from 10 to 17 without a gap.
                 HTMAXBUTTON = 9, HTLEFT = 10, HTRIGHT = 11, HTTOP = 12, HTTOPLEFT = 13,
                 HTTOPRIGHT = 14, HTBOTTOM = 15, HTBOTTOMLEFT = 16, HTBOTTOMRIGHT = 17,
                 HTBORDER = 18, HTCLOSE = 20 };

// Scroll bars and scroll requests.
enum : int { SB_HORZ = 0, SB_VERT = 1 };
enum : uint32_t { SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3, SB_THUMBPOSITION = 4,
                  SB_THUMBTRACK = 5, SB_TOP = 6, SB_BOTTOM = 7, SB_ENDSCROLL = 8 };

// Show commands.
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3,
             // The numbers skip 4, 7 and 8, so they cannot serve as indexes into a dense table.
             SW_SHOW = 5, SW_MINIMIZE = 6, SW_RESTORE = 9 };

// Window styles.
enum : uint32_t {
  // Zero has no bit to test: it describes a window with neither WS_CHILD nor WS_POPUP.
  WS_OVERLAPPED = 0x00000000,
  WS_MAXIMIZEBOX = 0x00010000,
  WS_MINIMIZEBOX = 0x00020000,
  WS_THICKFRAME = 0x00040000,
  WS_SYSMENU = 0x00080000,
  WS_HSCROLL = 0x00100000,
  WS_VSCROLL = 0x00200000,
  WS_DLGFRAME = 0x00400000,
  WS_BORDER = 0x00800000,
  // This is WS_BORDER and WS_DLGFRAME together (0x00800000 | 0x00400000). A caption test must
  // compare both bits, since a nonzero result of the mask alone can come from a plain border.
  WS_CAPTION = 0x00C00000,
  WS_MAXIMIZE = 0x01000000,
  WS_CLIPCHILDREN = 0x02000000,
  WS_CLIPSIBLINGS = 0x04000000,
  WS_DISABLED = 0x08000000,
  WS_VISIBLE = 0x10000000,
  WS_MINIMIZE = 0x20000000,
  WS_CHILD = 0x40000000,
  // The top bit, which needs the unsigned type of this enum.
  WS_POPUP = 0x80000000,
};

// Virtual keys.
enum : uint16_t {
  VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_CANCEL = 0x03, VK_MBUTTON = 0x04,
  // VK_SHIFT, VK_CONTROL and VK_MENU stand for either side of the keyboard; the SDL host reports
  // these and not the left and right codes below.
  VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
  VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
  VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26,
  VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E,
  // '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A.
  VK_NUMPAD0 = 0x60, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E,
  // Function keys are consecutive, so VK_F1 + 9 is VK_F10 (0x79); the SDL host computes them this
  // way.
  VK_DIVIDE = 0x6F, VK_F1 = 0x70, VK_F10 = 0x79, VK_F12 = 0x7B,
  VK_LSHIFT = 0xA0, VK_RSHIFT = 0xA1, VK_LCONTROL = 0xA2, VK_RCONTROL = 0xA3, VK_LMENU = 0xA4,
  VK_RMENU = 0xA5,
};

// Bits of a key message's lParam.
constexpr uint32_t kKeyContextAlt = 1u << 29;
// Set when the key was already down before this message.
constexpr uint32_t kKeyPreviousDown = 1u << 30;  // the repeat bit
// Set for a release. The shift needs an unsigned one, because bit 31 is the sign bit of a 32-bit
// int.
constexpr uint32_t kKeyTransitionUp = 1u << 31;

// System metrics.
enum : int {
  // These are indexes to pass to GetSystemMetrics, not sizes.
  SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3, SM_CYCAPTION = 4,
  SM_CXBORDER = 5, SM_CYBORDER = 6, SM_CXDLGFRAME = 7, SM_CYDLGFRAME = 8, SM_CYMENU = 15,
  SM_CXFRAME = 32, SM_CYFRAME = 33, SM_CXDOUBLECLK = 36, SM_CYDOUBLECLK = 37,
};

}  // namespace plat
