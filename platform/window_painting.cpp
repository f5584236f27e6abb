// Invalid areas, WM_PAINT, and copying pictures into a window's client area.
#include <algorithm>

#include "platform/window_internal.h"

namespace plat {

using namespace internal;

// The invalid area is a single rectangle, so two small areas in opposite corners grow into one
// that spans both. An erase request sticks until BeginPaint or a full validation clears it.
void InvalidateRect(WindowHandle window, const TBRect* rect, bool erase) {
  Window* w = Find(window);
  if (!w) return;
  const TBRect client = GetClientRect(window);
  const TBRect area = rect ? TBIntersect(*rect, client) : client;
  if (area.Empty()) return;
  w->invalid = TBUnion(w->invalid, area);
  w->erase_pending = w->erase_pending || erase;
}

void InvalidateTree(WindowHandle window, bool erase) {
  InvalidateRect(window, nullptr, erase);
  for (WindowHandle child : GetChildren(window)) InvalidateTree(child, erase);
}

// Only a rectangle that covers the whole invalid area clears it. A partial one changes nothing,
// since one rectangle cannot record a hole.
void ValidateRect(WindowHandle window, const TBRect* rect) {
  Window* w = Find(window);
  if (!w) return;
  if (!rect || TBUnion(w->invalid, *rect) == *rect) {
    w->invalid = {};
    w->erase_pending = false;
  }
}

// Paints at once, without the queue. The in_paint test stops a window from being asked to paint
// again from inside its own painting.
void UpdateWindow(WindowHandle window) {
  const Window* w = Find(window);
  if (w && w->visible && !w->invalid.Empty() && !w->in_paint) {
    SendMessage(window, WM_PAINT, 0, 0);
    ValidateRect(window, nullptr);
  }
}

TBRect BeginPaint(WindowHandle window) {
  Window* w = Find(window);
  if (!w) return {};
  w->in_paint = true;
  if (w->erase_pending) {
    // Cleared before the message, while invalid is kept, so the erase handler can still see which
    // area to fill.
    w->erase_pending = false;
    SendMessage(window, WM_ERASEBKGND, 0, 0);
  }
  // The erase handler may have destroyed the window, so the earlier pointer is not reused.
  w = Find(window);
  return w ? w->invalid : TBRect{};
}

void EndPaint(WindowHandle window) {
  if (Window* w = Find(window)) {
    w->invalid = {};
    w->in_paint = false;
  }
}

namespace {

void ConvertRun(const uint8_t* __restrict in, uint32_t* __restrict to, int64_t n, const uint32_t* __restrict table) {
  for (int64_t i = 0; i < n; ++i) to[i] = table[in[i]];
}

// Widens each 5-bit channel to 8 bits by repeating its top bits, so 31 becomes 248 | 7 = 255 and
// 16 becomes 128 | 4 = 132.
inline uint32_t Rgb555(uint16_t p) {
  const uint32_t r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
  return ((r << 3 | r >> 2) << 16) | ((g << 3 | g >> 2) << 8) | (b << 3 | b >> 2);
}

}  // namespace

// Copies or stretches an 8-bit or 16-bit picture into the client area. Destination pixels whose
// source falls outside the picture keep their old contents.
void BlitToWindow(WindowHandle window, const PixelView& picture, const TBRect& src_rect, const TBRect& dst_rect) {
  Window* w = Find(window);
  if (!w || !picture.pixels || src_rect.Empty() || dst_rect.Empty()) return;
  if (picture.bits != 8 && picture.bits != 16) return;
  const TBRect client = GetClientRect(window);
  const TBRect dst = TBIntersect(dst_rect, client);
  if (dst.Empty()) return;
  uint32_t table[256];
  if (picture.bits == 8) {
    for (int i = 0; i < 256; ++i) {
      const PaletteEntry e = picture.colors ? picture.colors[i] : PaletteEntry{uint8_t(i), uint8_t(i), uint8_t(i), 0};
      table[i] = uint32_t(e.red) << 16 | uint32_t(e.green) << 8 | e.blue;
    }
  }
  const bool stretch = src_rect.w != dst_rect.w || src_rect.h != dst_rect.h;
  // The usual frame: an 8-bit picture on an uncovered window is coloured into the desktop once,
  // and neither copied nor composed.
  TBPoint origin;
  const bool straight = picture.bits == 8 && !stretch && PaintStraightIntoDesktop(*w, dst, origin);
  // Older pixels that exist only in the desktop must be fetched first, or a later fetch would
  // overwrite what is written here.
  if (!straight) KeepDesktopPixels(*w);
  for (int y = dst.y; y < dst.Bottom(); ++y) {
    // Measured from the unclipped dst_rect, so clipping does not shift the scaling: 100 source
    // rows over 200 put offset 51 at source row 25.
    const int64_t sy = stretch ? src_rect.y + (int64_t(y - dst_rect.y) * src_rect.h) / dst_rect.h
                               : int64_t(src_rect.y) + (y - dst_rect.y);
    if (sy < 0 || sy >= picture.height) continue;
    const uint8_t* row = picture.pixels + sy * picture.stride;
    uint32_t* out = straight ? S().desktop.data() + size_t(origin.y + y) * S().width + origin.x
                             : w->pixels.data() + size_t(y) * client.w;
    if (!stretch) {
      // The usual case: one run of source pixels, clipped once.
      const int64_t first = std::max<int64_t>(dst.x, int64_t(dst_rect.x) - src_rect.x);
      const int64_t last = std::min<int64_t>(dst.Right(), int64_t(dst_rect.x) - src_rect.x + picture.width);
      // Turns a destination column into a source column: with source x 4 and destination x 10 the
      // shift is -6, so column 10 reads 4.
      const int64_t shift = int64_t(src_rect.x) - dst_rect.x;
      if (picture.bits == 8) {
        ConvertRun(row + first + shift, out + first, last - first, table);
      } else {
        for (int64_t x = first; x < last; ++x) {
          // Joining two bytes, low one first, needs no 16-bit alignment of the row.
          const uint8_t* p = row + (x + shift) * 2;
          out[x] = Rgb555(uint16_t(p[0] | (p[1] << 8)));
        }
      }
      continue;
    }
    for (int x = dst.x; x < dst.Right(); ++x) {
      const int64_t sx = src_rect.x + (int64_t(x - dst_rect.x) * src_rect.w) / dst_rect.w;
      if (sx < 0 || sx >= picture.width) continue;
      out[x] = picture.bits == 8 ? table[row[sx]] : Rgb555(uint16_t(row[sx * 2] | (row[sx * 2 + 1] << 8)));
    }
  }
  if (!straight) ShowClientArea(*w, dst);
}

void FillClientRect(WindowHandle window, const TBRect& rect, uint32_t rgb) {
  Window* w = Find(window);
  if (!w) return;
  const TBRect client = GetClientRect(window);
  const TBRect area = TBIntersect(rect, client);
  KeepDesktopPixels(*w);
  for (int y = area.y; y < area.Bottom(); ++y) {
    std::fill_n(w->pixels.data() + size_t(y) * client.w + area.x, area.w, rgb);
  }
  ShowClientArea(*w, area);
}

std::vector<uint32_t> ReadClientPixels(WindowHandle window) {
  Window* w = Find(window);
  if (!w) return {};
  // Without this the copy would miss whatever was painted straight into the desktop.
  KeepDesktopPixels(*w);
  return w->pixels;
}

}  // namespace plat
