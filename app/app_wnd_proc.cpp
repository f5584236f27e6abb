#include "app/app_wnd_proc.h"

#include <algorithm>

#include "app/app_main.h"
#include "app/app_state.h"
#include "app/menu_screens.h"
#include "app/program_menu.h"
#include "app/screen_flow.h"
#include "app/sound_switches.h"
#include "fishing/control_panel.h"
#include "fishing/tackle_catalogue.h"
#include "net/network_game.h"
#include "platform/window_system.h"
#include "records/saved_games.h"
#include "toolbox/graphics/tb_bitmap_table.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/graphics/tb_system_palette.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/ui/tb_window.h"
#include "world/river_selection.h"
#include "world/travel_controls.h"

using namespace plat;

namespace {

// Private messages of the main window.
constexpr uint32_t kMsgLayOutPlayWindow = 2355;
constexpr uint32_t kMsgRestoreScreenBuffer = 2358;

// The main window's background: "tile.tbb" laid edge to edge from (-20, -40), in the game
// palette's colours.
constexpr TBPoint kTileOrigin{-20, -40};
struct BackgroundTile {
  TBBitmapTable* table = nullptr;
  TBLogicalPalette colors{};
};
BackgroundTile g_tile;

const TBBitmap* Tile() {
  if (!g_tile.table) {
    g_tile.table = TBBitmapTable::Open("tile.tbb", TBBitmapTable::kLoadOnAccess);
    if (!g_tile.table) return nullptr;
    if (App().game_palette) g_tile.colors = BuildLogicalPalette(*App().game_palette);
  }
  const TBBitmap* bitmap = g_tile.table->GetBitmap(0);
  return bitmap && bitmap->bytesPerPixel == 1 && bitmap->width > 0 && bitmap->height > 0 ? bitmap : nullptr;
}

void ReleaseTile() {
  if (g_tile.table) g_tile.table->Release();
  g_tile = BackgroundTile{};
}

// False when there is no tile to paint with; the window's own brush shows then.
bool PaintTiles(WindowHandle window) {
  const TBBitmap* tile = Tile();
  if (!tile) return false;
  const TBRect area = BeginPaint(window);
  PixelView view;
  view.pixels = tile->pixels;
  view.width = tile->width;
  view.height = tile->height;
  view.stride = tile->stride;
  view.bits = 8;
  view.colors = g_tile.colors.data();
  // The first column and row of tiles that reach into the area.
  const auto first = [](int32_t start, int32_t origin, int32_t size) {
    const int32_t k = (start - origin) / size - ((start - origin) % size < 0 ? 1 : 0);
    return origin + k * size;
  };
  for (int32_t y = first(area.y, kTileOrigin.y, tile->height); y < area.y + area.h; y += tile->height) {
    for (int32_t x = first(area.x, kTileOrigin.x, tile->width); x < area.x + area.w; x += tile->width) {
      BlitToWindow(window, view, {0, 0, tile->width, tile->height}, {x, y, tile->width, tile->height});
    }
  }
  EndPaint(window);
  return true;
}

// Tab, Enter and Escape belong to the river selection's lists and to the chat while either is
// up: the chat takes Tab and Escape when it has the focus, the river selection the rest.
bool RouteNavigationKey(uint32_t message, WParam key, LParam flags) {
  if (key != VK_TAB && key != VK_RETURN && key != VK_ESCAPE) return false;
  const WindowHandle chat = ChatWindow();
  if (!MenuScreenUp(kRiverSelectionScreen.id) && !chat) return false;
  // The character that follows a key-down is the same key: it is taken with it.
  if (message == WM_CHAR) return MenuScreenUp(kRiverSelectionList) || chat;
  if (uint32_t(flags) & kKeyPreviousDown) return false;
  if (chat && key != VK_RETURN && GetFocus() == chat) {
    SendMessage(chat, kTBMsgRequest, kChatKeyRequest, LParam(key));
    return true;
  }
  if (!MenuScreenUp(kRiverSelectionList)) return false;
  SendMessage(App().main_window, kTBMsgRequest, kRiverSelectionKey, LParam(key));
  return true;
}

// The river views lay the play window out by their own limits; the menu screens, and a view
// without a layout of its own, keep it at 640 x 480 centred in the main window.
bool LayOutPlayWindowForView(int game_mode) {
  switch (game_mode) {
    case kGameModeRiverMap: return LayOutRiverMap();
    case kGameModeTravel: return LayOutTravelView();
    case kGameModeFishing: return LayOutFishingView();
    default: return false;
  }
}

void LayOutPlayWindow() {
  const AppState& app = App();
  if (!app.play_window || LayOutPlayWindowForView(app.game_mode)) return;
  const TBRect client = GetClientRect(app.main_window);
  const TBRect outer = GetWindowRect(app.play_window);
  const TBRect inner = GetClientRect(app.play_window);
  const int frame_w = outer.w - inner.w, frame_h = outer.h - inner.h;
  const int w = std::min(640 + frame_w, client.w), h = std::min(480 + frame_h, client.h);
  MoveWindow(app.play_window, {(client.w - w) / 2, (client.h - h) / 2, w, h}, true);
}

}  // namespace

LResult AppWndProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  AppState& app = App();
  const bool main = window == app.main_window;
  switch (message) {
    case WM_PAINT:
      if (main && PaintTiles(window)) return 0;
      break;
    case kMsgTackleNotice:
      if (!main) break;
      ControlPanelTackleNotice(uint32_t(wParam));
      return 0;
    case WM_ERASEBKGND:
      // The tiles cover the whole background; without them the window's brush does.
      if (!main || Tile()) return 1;
      break;
    case WM_ACTIVATEAPP:
      if (main) {
        const LResult result = TBWindow::ProcessParent(window, message, wParam, lParam);
        // Coming back: the music that was stopped on the way out plays again.
        if (wParam) ResumeScreenMusic();
        return result;
      }
      break;
    case WM_ACTIVATE:
      if (const WindowHandle chat = ChatWindow()) SendMessage(chat, kChatActivate, wParam, lParam);
      break;
    case WM_KEYDOWN:
    case WM_CHAR:
      if (RouteNavigationKey(message, wParam, lParam)) return 0;
      break;
    case WM_COMMAND:
      if (main) return HandleCommand(window, wParam, lParam);
      break;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_MAXIMIZE || (wParam & 0xFFF0) == SC_RESTORE) {
        return DefWindowProc(window, message, wParam, lParam);
      }
      break;
    case WM_INITMENU:
      RefreshMenu();
      return 0;
    case WM_QUERYNEWPALETTE:
      // The palette of what the play window shows: the game's, or the menu screen's.
      if (app.screen_buffer) app.screen_buffer->RealizePalette();
      return 1;
    case kMsgLayOutPlayWindow:
      if (main) LayOutPlayWindow();
      return 0;
    case kMsgRestoreScreenBuffer:
      RestoreScreenBuffer();
      return 0;
    case kTBMsgRequest:
      if (main) return HandleScreenRequest(window, wParam, lParam);
      // A button of the play window asks: the request is taken up after the frame's dispatch,
      // which may still stand on the button.
      if (window == app.play_window) {
        PostMessage(app.main_window, message, wParam, lParam);
        return lParam;
      }
      break;
    case WM_CLOSE:
      if (!main) break;
      if (!app.network_game && SaveGame() == 0) return 0;
      ReleaseTile();
      AppShutdown();
      return 0;
    case WM_DESTROY:
      if (!main) break;
      ReleaseTile();
      AppShutdown();
      return TBWindow::ProcessParent(window, message, wParam, lParam);  // posts WM_QUIT
    default:
      break;
  }
  if (main) return TBWindow::ProcessParent(window, message, wParam, lParam);
  if (LResult result = 0; window == app.play_window && FishingViewMessage(window, message, wParam, lParam, result)) {
    return result;
  }
  return TBWindow::ProcessChild(window, message, wParam, lParam);
}
