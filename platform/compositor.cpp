// Composes the windows into the desktop image: frames and captions of pop-ups, the main window's
// menu strip, client areas, then open menus on top. Only what changed is composed and presented.
#include <png.h>

#include <algorithm>
#include <cstdio>

#include "platform/canvas.h"
#include "platform/menu.h"
#include "platform/window_internal.h"

namespace plat {

using namespace internal;

namespace internal {
void MenuDrawBar(Canvas& canvas, const TBRect& strip);
void MenuDrawPopups(Canvas& canvas);
}  // namespace internal

namespace {

constexpr uint32_t kDesktopColor = 0x204050;

// Draws what lies around the client area. The main window has only its menu strip, from its top
// edge down to the client; others get a frame according to their insets, and a caption if their
// style asks for it.
void DrawNonClient(Canvas& canvas, const Window& w) {
  const TBRect outer = WindowOnScreen(w);
  const TBRect client = ClientOnScreen(w);
  if (w.kind == WindowKind::kMain) {
    MenuDrawBar(canvas, {outer.x, outer.y, outer.w, client.y - outer.y});
    return;
  }
  const Insets& in = w.insets;
  if (in.left == 0 && in.top == 0) return;
  if (in.left == 1) {
    FrameRect(canvas, outer, ui_color::kDark);
  } else {
    FillRect(canvas, outer, ui_color::kFace);
    DrawBevel(canvas, outer, true, 2);
  }
  // WS_CAPTION is made of more than one bit, so the whole mask is compared; a window with just a
  // border must not match.
  if ((w.style & WS_CAPTION) == WS_CAPTION) {
    const int frame = in.left;
    // One row is left between caption and client: with outer.y 100, a frame of 3 and client.y 122,
    // the caption covers rows 103 to 120.
    const TBRect caption{outer.x + frame, outer.y + frame, outer.w - 2 * frame, client.y - outer.y - frame - 1};
    FillRect(canvas, caption, w.active_caption ? ui_color::kActiveCaption : ui_color::kInactiveCaption);
    Canvas title = canvas;
    // Keeps a long title out of the 20 pixels at the right, where the box goes.
    title.clip = TBIntersect(canvas.clip, {caption.x, caption.y, caption.w - 20, caption.h});
    DrawText(title, caption.x + 4, caption.y + (caption.h - TextHeight(UiFont::kBold)) / 2, w.title,
             ui_color::kCaptionText, UiFont::kBold);
    if (w.style & WS_SYSMENU) {
      // In a caption 18 high the box is 15 wide and 14 high, starting 17 pixels from the right
      // end.
      const TBRect box{caption.Right() - caption.h + 1, caption.y + 2, caption.h - 3, caption.h - 4};
      FillRect(canvas, box, ui_color::kFace);
      DrawBevel(canvas, box, true, 1);
      for (int i = 3; i < box.w - 3; ++i) {
        // The two pixels of each step share a row and mirror each other, which makes the two
        // strokes of a cross.
        FillRect(canvas, {box.x + i, box.y + 2 + i * (box.h - 5) / box.w, 1, 1}, ui_color::kDark);
        FillRect(canvas, {box.Right() - 1 - i, box.y + 2 + i * (box.h - 5) / box.w, 1, 1}, ui_color::kDark);
      }
    }
  }
}

bool Shown(const Window& w) { return w.visible && !w.minimized; }

// Windows paint all of their rectangle, so one that holds the area hides what lies below it.
bool Holds(const Window& w, const TBRect& area) { return Shown(w) && TBUnion(WindowOnScreen(w), area) == WindowOnScreen(w); }

// Draws a window and then its children, recursively. Each level narrows the clip to the visible
// client, so a child cannot draw outside its parent, and later children cover earlier ones.
void ComposeWindow(Canvas& canvas, const Window& w, const TBRect& clip) {
  if (!Shown(w)) return;
  const TBRect area = TBIntersect(clip, WindowOnScreen(w));
  if (area.Empty()) return;
  Canvas here = canvas;
  here.clip = area;
  DrawNonClient(here, w);
  const TBRect client = ClientOnScreen(w);
  const TBRect visible = TBIntersect(area, client);
  // If a single child covers the whole visible part, copying the window's own pixels would be
  // wasted work.
  const bool hidden_by_a_child = std::any_of(w.children.begin(), w.children.end(), [&](WindowHandle h) {
    const Window* c = Find(h);
    return c && Holds(*c, visible);
  });
  for (int y = visible.y; y < visible.Bottom() && !hidden_by_a_child; ++y) {
    const uint32_t* src = w.pixels.data() + size_t(y - client.y) * client.w + (visible.x - client.x);
    std::copy_n(src, visible.w, canvas.pixels + size_t(y) * canvas.width + visible.x);
  }
  for (WindowHandle child : w.children) {
    if (const Window* c = Find(child)) ComposeWindow(canvas, *c, visible);
  }
}

bool CoveredByATopLevelWindow(const TBRect& area) {
  for (WindowHandle h : S().top_level) {
    const Window* w = Find(h);
    if (w && Holds(*w, area)) return true;
  }
  return false;
}

// Whether a screen area of a window's client shows exactly its own pixels: no window above it
// (its own children, later siblings of it or of an ancestor) and no open menu reaches into it.
bool Uncovered(const Window& window, const TBRect& area) {
  // An open menu rules out direct drawing everywhere, without checking where it lies.
  if (MenuTracking()) return false;
  auto reaches = [&](WindowHandle h) {
    const Window* w = Find(h);
    return w && Shown(*w) && !TBIntersect(WindowOnScreen(*w), area).Empty();
  };
  for (WindowHandle child : window.children) {
    if (reaches(child)) return false;
  }
  // Climbs from the window to its top-level ancestor. At each level the windows later in the list
  // are drawn on top, so just those are tested; a window missing from its list, or a child without
  // a parent, counts as covered.
  for (const Window* w = &window; w;) {
    if (!Shown(*w)) return false;
    const bool child = w->kind == WindowKind::kChild;
    const Window* parent = child ? Find(w->parent) : nullptr;
    const std::vector<WindowHandle>& siblings = parent ? parent->children : S().top_level;
    auto it = std::find(siblings.begin(), siblings.end(), w->handle);
    if (it == siblings.end()) return false;
    for (++it; it != siblings.end(); ++it) {
      if (reaches(*it)) return false;
    }
    w = parent;
    if (child && !w) return false;
  }
  return true;
}

}  // namespace

namespace internal {

// Lets a caller paint into the desktop image instead of the window's own pixels. It succeeds only
// when the whole area is visible and uncovered; the caller then paints relative to client_origin.
// From then on the desktop holds the newer pixels for in_desktop, until KeepDesktopPixels copies
// them back.
bool PaintStraightIntoDesktop(Window& w, const TBRect& client_rect, TBPoint& client_origin) {
  State& s = S();
  const TBRect client = ClientOnScreen(w);
  const TBRect area{client_rect.x + client.x, client_rect.y + client.y, client_rect.w, client_rect.h};
  if (area.Empty() || TBIntersect(area, VisibleClientOnScreen(w)) != area || !Uncovered(w, area)) return false;
  // One rectangle per window: a new one that neither holds nor lies in it takes its place.
  const TBRect both = TBUnion(w.in_desktop, client_rect);
  // The union equals one of the two just when one holds the other. With 0..10 and 20..30 across it
  // is 0..30, which would claim pixels never painted, so the old part is saved first.
  if (both != w.in_desktop && both != client_rect) KeepDesktopPixels(w);
  // Added only when in_desktop was empty, so a window is listed once.
  if (w.in_desktop.Empty()) s.painted_in_desktop.push_back(w.handle);
  w.in_desktop = TBUnion(w.in_desktop, client_rect);
  s.desktop_direct = TBUnion(s.desktop_direct, area);
  client_origin = {client.x, client.y};
  return true;
}

// Copies the part painted on the desktop back into the window's own pixels. It finds that part by
// the window's present position, so it has to run before the window moves or changes size.
void KeepDesktopPixels(Window& w) {
  if (w.in_desktop.Empty()) return;
  State& s = S();
  const TBRect client = ClientOnScreen(w);
  const TBRect r = w.in_desktop;
  w.in_desktop = {};
  s.painted_in_desktop.erase(std::remove(s.painted_in_desktop.begin(), s.painted_in_desktop.end(), w.handle),
                             s.painted_in_desktop.end());
  for (int y = r.y; y < r.Bottom(); ++y) {
    std::copy_n(s.desktop.data() + size_t(client.y + y) * s.width + (client.x + r.x), r.w,
                w.pixels.data() + size_t(y) * client.w + r.x);
  }
}

void KeepAllDesktopPixels() {
  State& s = S();
  // Each round must shorten the list: KeepDesktopPixels takes its window off, and handles of
  // windows that are gone are dropped here. This relies on listed windows having a non-empty
  // in_desktop.
  while (!s.painted_in_desktop.empty()) {
    Window* w = Find(s.painted_in_desktop.back());
    if (!w) {
      s.painted_in_desktop.pop_back();
      continue;
    }
    KeepDesktopPixels(*w);
  }
}

// Goes the other way from KeepDesktopPixels: the window's pixels are copied to the desktop at once
// if nothing covers them, and otherwise the area is marked for composing.
void ShowClientArea(const Window& w, const TBRect& client_rect) {
  State& s = S();
  const TBRect client = ClientOnScreen(w);
  const TBRect area = TBIntersect({client_rect.x + client.x, client_rect.y + client.y, client_rect.w, client_rect.h},
                                  VisibleClientOnScreen(w));
  if (area.Empty()) return;
  if (!Uncovered(w, area)) {
    DirtyScreen(area);
    return;
  }
  for (int y = area.y; y < area.Bottom(); ++y) {
    const uint32_t* from = w.pixels.data() + size_t(y - client.y) * client.w + (area.x - client.x);
    std::copy_n(from, area.w, s.desktop.data() + size_t(y) * s.width + area.x);
  }
  s.desktop_direct = TBUnion(s.desktop_direct, area);
}

void ComposeRect(const TBRect& rect) {
  State& s = S();
  Canvas canvas{s.desktop.data(), s.width, s.height, TBIntersect(rect, {0, 0, s.width, s.height})};
  if (canvas.clip.Empty()) return;
  // Has to come before any drawing: composing copies each window's own pixels over the desktop and
  // would replace newer ones painted there directly.
  KeepAllDesktopPixels();
  // Windows paint all of themselves: the desktop shows only where none is.
  if (!CoveredByATopLevelWindow(canvas.clip)) FillRect(canvas, canvas.clip, kDesktopColor);
  // The list runs from bottom to top, so later windows paint over earlier ones; open menus follow
  // last.
  for (WindowHandle h : s.top_level) {
    if (const Window* w = Find(h)) ComposeWindow(canvas, *w, canvas.clip);
  }
  MenuDrawPopups(canvas);
}

}  // namespace internal

void Present() {
  State& s = S();
  if (!s.host) return;
  if (s.composed_menu_generation != MenuBarGeneration()) {
    s.composed_menu_generation = MenuBarGeneration();
    // A changed menu bar dirties the strip above the main window's client across the full width.
    if (const Window* main = Find(s.main)) {
      DirtyScreen({0, 0, s.width, ClientOnScreen(*main).y});
    }
  }
  if (!s.desktop_dirty.Empty() || !s.desktop_direct.Empty()) {
    const TBRect dirty = s.desktop_dirty;
    // Directly painted areas are already right on the desktop, so they are shown but not composed
    // again; one rectangle around both goes to the host.
    const TBRect shown = TBUnion(dirty, s.desktop_direct);
    s.desktop_dirty = s.desktop_direct = {};
    if (!dirty.Empty()) ComposeRect(dirty);
    s.host->Present(s.desktop.data(), s.width, s.height, {shown});
  }
  // Called even when nothing has changed.
  s.host->AfterPresent();
}

const std::vector<uint32_t>& DesktopPixels() { return S().desktop; }
int DesktopWidth() { return S().width; }
int DesktopHeight() { return S().height; }

bool WriteDesktopPng(const std::string& path) {
  State& s = S();
  if (!s.desktop_dirty.Empty()) {
    // The dirty area is not cleared, so the next Present still composes it and shows it to the
    // host.
    ComposeRect(s.desktop_dirty);
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back to this setjmp, so a failed write further down also ends
  // in this cleanup.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(s.width), png_uint_32(s.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(size_t(s.width) * 3);
  for (int y = 0; y < s.height; ++y) {
    const uint32_t* src = s.desktop.data() + size_t(y) * s.width;
    for (int x = 0; x < s.width; ++x) {
      // Pixels are 0x00RRGGBB and PNG wants red, green, blue: 0x204050 becomes the bytes 20 40 50.
      row[size_t(x) * 3] = uint8_t(src[x] >> 16);
      row[size_t(x) * 3 + 1] = uint8_t(src[x] >> 8);
      row[size_t(x) * 3 + 2] = uint8_t(src[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes the last buffered bytes, so a full disk may show up only here.
  return std::fclose(f) == 0;
}

}  // namespace plat
