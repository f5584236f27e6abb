/*
 * Runs the virtual desktop in one SDL window: it shows the pixels, sets the cursor and turns SDL
 * input into HostEvent records. Open must succeed before the other window calls, since they use
 * the window, renderer and texture it creates. Present copies changed rectangles into a streaming
 * texture and draws that texture scaled to the window. PollEvents drains SDL's queue through
 * Translate, which maps keys to Windows virtual keys and text to cp1252. UpdateScaling recomputes
 * the fit whenever the output may have changed, and Present then clears the borders.
 */
#include "platform/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/messages.h"
#include "platform/screen_fit.h"

namespace plat {
namespace {

// Unicode to the 8-bit character set (cp1252); 0 when it has no such character.
uint8_t ToCp1252(uint32_t code) {
  // ASCII and 0xA0 to 0xFF have the same numbers in both sets; just the block 0x80 to 0x9F needs
  // the table.
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return uint8_t(code);
  // Indexed by character minus 0x80, with 0 where the set has no character. Code 0 has already
  // returned above, so it cannot match such a gap.
  static constexpr uint16_t kHigh[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                         0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                         0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == code) return uint8_t(0x80 + i);
  }
  return 0;
}

// Returns 0 for a key without a mapping, and Translate then drops the event.
uint16_t VirtualKey(SDL_Keycode key, uint16_t mods) {
  // SDL names letter keys by their lowercase character, while virtual keys use the uppercase one:
  // SDLK_c becomes 'C', 0x43.
  if (key >= SDLK_a && key <= SDLK_z) return uint16_t('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return uint16_t('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return uint16_t(VK_F1 + (key - SDLK_F1));
  // SDL numbers the keypad 1 to 9 and then 0, so zero cannot join this range and is handled in the
  // switch.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return uint16_t(VK_NUMPAD0 + 1 + (key - SDLK_KP_1));
  switch (key) {
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_TAB: return VK_TAB;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    // Ctrl+Pause is the Break key, which has a virtual key of its own.
    case SDLK_PAUSE: return (mods & KMOD_CTRL) ? VK_CANCEL : VK_PAUSE;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    // The punctuation keys have no names in messages.h, so their virtual key numbers are written
    // directly.
    case SDLK_SEMICOLON: return 0xBA;
    case SDLK_EQUALS: return 0xBB;
    case SDLK_COMMA: return 0xBC;
    case SDLK_MINUS: return 0xBD;
    case SDLK_PERIOD: return 0xBE;
    case SDLK_SLASH: return 0xBF;
    case SDLK_BACKQUOTE: return 0xC0;
    case SDLK_LEFTBRACKET: return 0xDB;
    case SDLK_BACKSLASH: return 0xDC;
    case SDLK_RIGHTBRACKET: return 0xDD;
    case SDLK_QUOTE: return 0xDE;
    default: return 0;
  }
}

// Bits are 1 Ctrl, 2 Alt, 4 Shift and 8 right Alt. KMOD_ALT covers both sides, so right Alt alone
// gives 2 + 8 = 10.
uint8_t Modifiers(uint16_t mods) {
  uint8_t flags = 0;
  if (mods & KMOD_CTRL) flags |= 1;
  if (mods & KMOD_ALT) flags |= 2;
  if (mods & KMOD_SHIFT) flags |= 4;
  if (mods & KMOD_RALT) flags |= 8;
  return flags;
}

class SdlHost : public Host {
 public:
  // Releases in reverse order of dependence: the texture belongs to the renderer and the renderer
  // to the window. The null checks let this run after an Open that stopped halfway.
  ~SdlHost() override {
    for (SDL_Cursor* c : {arrow_, wait_, picture_}) {
      if (c) SDL_FreeCursor(c);
    }
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // On failure it reports to standard error and returns false; whatever was created by then is
  // left to the destructor.
  bool Open(int width, int height, const std::string& title) override {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "Cannot open a window: %s\n", SDL_GetError());
      return false;
    }
    width_ = width;
    height_ = height;
    int window_w = width, window_h = height;
    SDL_Rect usable;
    // Keeps 40 pixels of height free beyond the picture. For a 1024x768 screen on a usable area of
    // 1280x760 the scale is min(1.25, 720 / 768) = 0.9375, which gives a 960x720 window.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && (usable.w < width || usable.h < height + 40)) {
      const double scale = std::min(double(usable.w) / width, double(usable.h - 40) / height);
      window_w = std::max(320, int(width * scale));
      window_h = std::max(240, int(height * scale));
    }
    // A software renderer draws straight into the window, not through a GL texture of its own
    // (which would cost a software GL's threads and a hundred megabytes).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, window_w, window_h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      std::fprintf(stderr, "Cannot open a window: %s\n", SDL_GetError());
      return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    // Falls back to drawing in software when no renderer with vertical sync can be had.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      std::fprintf(stderr, "Cannot draw in the window: %s\n", SDL_GetError());
      return false;
    }
    // From here on, drawing and mouse events use virtual screen coordinates, whatever the size of
    // the window.
    SDL_RenderSetLogicalSize(renderer_, width, height);
    // Four bytes a pixel, matching the uint32_t pixels that Present uploads; the top byte is
    // ignored.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture_) {
      std::fprintf(stderr, "Cannot draw in the window: %s\n", SDL_GetError());
      return false;
    }
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    wait_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    // Must come after the renderer and texture exist, because it sets the scale mode on both.
    UpdateScaling();
    // SDL_TEXTINPUT events, the source of ordinary typed characters, arrive while text input is
    // on.
    SDL_StartTextInput();
    return true;
  }

  void SetTitle(const std::string& title) override { SDL_SetWindowTitle(window_, title.c_str()); }

  // Here width is the row length of desktop in pixels, and each dirty rectangle must lie inside
  // both the desktop and the texture.
  void Present(const uint32_t* desktop, int width, int height, const std::vector<TBRect>& dirty) override {
    for (const TBRect& r : dirty) {
      if (r.Empty()) continue;
      const SDL_Rect area{r.x, r.y, r.w, r.h};
      // The source starts at the rectangle's first pixel: (10, 2) on a desktop 1024 wide is offset
      // 2 * 1024 + 10 = 2058. The pitch stays that of the full row, in bytes.
      SDL_UpdateTexture(texture_, &area, desktop + size_t(r.y) * width + r.x, width * 4);
    }
    // The picture covers everything but the borders, and they stay black once every buffer the
    // renderer swaps between has been cleared.
    if (clears_left_ > 0) {
      --clears_left_;
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
    }
    // The whole texture is drawn even when little or nothing was dirty, because a swapped buffer
    // need not still hold the last picture.
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  // Appends to out without clearing it. The wait applies to the first event alone; after that it
  // takes what is queued and returns.
  void PollEvents(std::vector<HostEvent>& out, int wait_ms) override {
    SDL_Event event;
    bool have = wait_ms > 0 ? SDL_WaitEventTimeout(&event, wait_ms) != 0 : SDL_PollEvent(&event) != 0;
    while (have) {
      Translate(event, out);
      have = SDL_PollEvent(&event) != 0;
    }
  }

  uint32_t Tick() override { return SDL_GetTicks(); }

  void SetCursor(CursorShape shape, const CursorPicture* picture) override {
    switch (shape) {
      case CursorShape::kNone:
        SDL_ShowCursor(SDL_DISABLE);
        // Returns early, since the end of the function makes the cursor visible again.
        return;
      case CursorShape::kWait:
        SDL_SetCursor(wait_);
        break;
      case CursorShape::kPicture:
        if (picture && picture->width > 0 && picture->height > 0) {
          SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture->width, picture->height, 32, SDL_PIXELFORMAT_ARGB8888);
          if (surface) {
            auto* pixels = static_cast<uint32_t*>(surface->pixels);
            for (int y = 0; y < picture->height; ++y) {
              for (int x = 0; x < picture->width; ++x) {
                const size_t i = size_t(y) * picture->width + x;
                // A mask shorter than the picture leaves the remaining pixels transparent. The
                // pixels array has no such check and must hold width * height entries.
                const bool opaque = i < picture->opaque.size() && picture->opaque[i];
                // Surface rows may be padded, so the row step comes from the pitch, in bytes, and
                // not from the width.
                pixels[size_t(y) * (surface->pitch / 4) + x] = (opaque ? 0xFF000000u : 0) | (picture->pixels[i] & 0xFFFFFF);
              }
            }
            SDL_Cursor* made = SDL_CreateColorCursor(surface, picture->hot_x, picture->hot_y);
            // SDL keeps its own copy of the image in the cursor, so the surface can go whether or
            // not the cursor was made.
            SDL_FreeSurface(surface);
            if (made) {
              // The new cursor is set before the old one is freed, so the cursor in use is never
              // the one destroyed.
              SDL_SetCursor(made);
              if (picture_) SDL_FreeCursor(picture_);
              picture_ = made;
              break;
            }
          }
        }
        // Reached when the picture is missing or empty, or when SDL could not build a cursor from
        // it.
        SDL_SetCursor(arrow_);
        break;
      case CursorShape::kArrow:
        SDL_SetCursor(arrow_);
        break;
    }
    SDL_ShowCursor(SDL_ENABLE);
  }

  void WarpPointer(int x, int y) override {
    int wx = x, wy = y;
    // SDL warps in window coordinates, so the virtual position goes through the logical scaling
    // first.
    SDL_RenderLogicalToWindow(renderer_, float(x), float(y), &wx, &wy);
    SDL_WarpMouseInWindow(window_, wx, wy);
  }

  void Raise() override {
    // Raising alone would not bring back a minimized window.
    SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
  }

  void ToggleFullScreen() override {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateScaling();
  }

  // Has no scripted answer, so -1 makes MessageBox draw its own box.
  int AnswerMessageBox(const std::string&, const std::string&, uint32_t) override { return -1; }

 private:
  // The logical size keeps the aspect and maps the mouse back; the fit decides between whole
  // multiples and smooth scaling.
  void UpdateScaling() {
    int w = 0, h = 0;
    // Asks for output pixels, which on a high-DPI display can outnumber the window's own units.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const ScreenFit fit = FitScreen(width_, height_, w, h);
    SDL_RenderSetIntegerScale(renderer_, fit.sharp ? SDL_TRUE : SDL_FALSE);
    SDL_SetTextureScaleMode(texture_, fit.sharp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // Example: 1024x768 on 2560x1600 could grow 2.083 times; 2 is within a tenth of that, so it is
    // drawn sharp at 2048x1536, and the borders get cleared for the next three presents.
    clears_left_ = fit.borders ? kSwapBuffers : 0;
  }

  // Appends zero or more events for one SDL event; a key or a text event can give several.
  void Translate(const SDL_Event& event, std::vector<HostEvent>& out) {
    HostEvent e;
    switch (event.type) {
      case SDL_QUIT:
        e.kind = HostEvent::Kind::kClose;
        out.push_back(e);
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            e.kind = HostEvent::Kind::kClose;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_FOCUS_LOST:
            e.kind = HostEvent::Kind::kFocus;
            // For focus events, down means gained; for minimize events below, it means minimized
            // and not restored.
            e.down = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_RESTORED:
            e.kind = HostEvent::Kind::kMinimize;
            e.down = event.window.event == SDL_WINDOWEVENT_MINIMIZED;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The scale must be right before the program answers the expose event with a new
            // picture.
            UpdateScaling();
            e.kind = HostEvent::Kind::kExpose;
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            UpdateScaling();
            e.kind = HostEvent::Kind::kExpose;
            break;
          default:
            // Leaves without the push below, or an event with no kind set would go out.
            return;
        }
        out.push_back(e);
        break;
      case SDL_MOUSEMOTION:
        e.kind = HostEvent::Kind::kMouseMove;
        // A position off the picture is pulled to its nearest edge: x 1030 on a screen 1024 wide
        // becomes 1023.
        e.x = std::clamp(event.motion.x, 0, width_ - 1);
        e.y = std::clamp(event.motion.y, 0, height_ - 1);
        out.push_back(e);
        break;
      case SDL_MOUSEWHEEL:
        e.kind = HostEvent::Kind::kMouseWheel;
        e.wheel = event.wheel.y;
        // A purely sideways turn has y equal to 0 and is not reported.
        if (e.wheel != 0) out.push_back(e);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        e.kind = HostEvent::Kind::kMouseButton;
        e.down = event.type == SDL_MOUSEBUTTONDOWN;
        // The program's numbers are 0 left, 1 right and 2 middle, which differ from SDL's.
        e.button = event.button.button == SDL_BUTTON_RIGHT ? 1 : event.button.button == SDL_BUTTON_MIDDLE ? 2 : 0;
        e.x = std::clamp(event.button.x, 0, width_ - 1);
        e.y = std::clamp(event.button.y, 0, height_ - 1);
        out.push_back(e);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const uint16_t mods = event.key.keysym.mod;
        e.kind = HostEvent::Kind::kKey;
        e.key = VirtualKey(event.key.keysym.sym, mods);
        if (!e.key) return;
        e.down = event.type == SDL_KEYDOWN;
        e.repeat = event.key.repeat != 0;
        e.modifiers = Modifiers(mods);
        out.push_back(e);
        // With Alt held no text arrives, but a letter still names a menu.
        if (e.down && (mods & KMOD_ALT) && !(mods & KMOD_CTRL) && std::isalnum(e.key)) {
          HostEvent ch;
          ch.kind = HostEvent::Kind::kChar;
          // Alt+F sends the key 'F' first and then the character 'f'.
          ch.character = uint8_t(std::tolower(e.key));
          ch.modifiers = e.modifiers;
          out.push_back(ch);
        }
        break;
      }
      case SDL_TEXTINPUT: {
        // Left Alt with a letter was already sent as a character by the key branch, so its text is
        // dropped here. Right Alt is let through, because many layouts type characters with it.
        if (SDL_GetModState() & KMOD_ALT && !(SDL_GetModState() & KMOD_RALT)) return;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(event.text.text);
        while (*p) {
          uint32_t code = *p++;
          // The lead byte tells how many continuation bytes follow in UTF-8.
          int extra = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : code >= 0xC0 ? 1 : 0;
          // Strips the length marker, keeping 5, 4 or 3 bits of the lead byte. For C3 A9, 0xC3 &
          // 0x1F is 3, and (3 << 6) | 0x29 gives 0xE9.
          if (extra) code &= (0x3F >> extra);
          // Stops at the first byte that is not a continuation; the closing zero is not one, so a
          // sequence cut short cannot run past the end of the text.
          for (; extra > 0 && (*p & 0xC0) == 0x80; --extra) code = (code << 6) | (*p++ & 0x3F);
          // Characters that cp1252 lacks are skipped, and the rest of the text still goes through.
          if (const uint8_t c = ToCp1252(code)) {
            HostEvent ch;
            ch.kind = HostEvent::Kind::kChar;
            ch.character = c;
            ch.modifiers = Modifiers(uint16_t(SDL_GetModState()));
            out.push_back(ch);
          }
        }
        break;
      }
      default:
        break;
    }
  }

  // Double or triple buffering: this many presents after a change clear the borders.
  static constexpr int kSwapBuffers = 3;

  // Size of the virtual screen as given to Open, not of the window; mouse positions are clamped to
  // it.
  int width_ = 0;
  int height_ = 0;
  // Presents that still have to clear the borders; UpdateScaling sets it and Present counts it
  // down.
  int clears_left_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* wait_ = nullptr;
  // The last cursor built from a picture, kept because SDL needs it alive while it is shown.
  SDL_Cursor* picture_ = nullptr;
};

}  // namespace

// The host comes back unopened, so the caller must call Open and check its result before drawing.
std::unique_ptr<Host> CreateSdlHost() { return std::make_unique<SdlHost>(); }

}  // namespace plat
