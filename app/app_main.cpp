/*
 * Runs the game from entry to process end: PondaraMain calls AppInit, repeats AppStep until
 * app.quit is set, and AppShutdown tears down and ends the process. A step reads input, advances
 * the current mode, draws, waits in PumpFrameMessages and then presents. The stages share the
 * AppState from App(): the pump measures its wait from frame_start, and a WM_QUIT it takes becomes
 * quit_seen, which AppEnding reports so that the shutdown starts. The volumes must be mounted
 * before AppInit looks for the first screen's file.
 */
#include "app/app_main.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app_state.h"
#include "app/app_wnd_proc.h"
#include "app/menu_screens.h"
#include "app/program_menu.h"
#include "app/screen_flow.h"
#include "app/settings.h"
#include "app/settings_lifecycle.h"
#include "app/sound_switches.h"
#include "fishing/fish_population.h"
#include "fishing/fishing_steps.h"
#include "input/joystick.h"
#include "net/multiplayer.h"
#include "platform/files.h"
#include "platform/instance_lock.h"
#include "platform/message_box.h"
#include "platform/system_info.h"
#include "platform/window_system.h"
#include "toolbox/audio/tb_avi.h"
#include "toolbox/audio/tb_sound.h"
#include "toolbox/core/tb_debug.h"
#include "toolbox/core/tb_random.h"
#include "toolbox/graphics/tb_graphics.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/resources/tb_file_search.h"
#include "toolbox/resources/tb_volume.h"
#include "toolbox/ui/tb_help_bubble.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_interface.h"
#include "toolbox/ui/tb_keyboard_focus.h"
#include "toolbox/ui/tb_message_dialog.h"
#include "toolbox/ui/tb_text_control.h"
#include "toolbox/ui/tb_window.h"
#include "world/ambient_sounds.h"
#include "world/drifting_debris.h"
#include "world/environment_selection.h"
#include "world/fishing_view_step.h"
#include "world/game_clock.h"
#include "world/random_seed.h"
#include "world/river_catalogue.h"
#include "world/river_selection.h"
#include "world/river_views.h"

using namespace plat;

namespace {

constexpr int kEntryFrameUnits = 3;  // 48 ms frames
constexpr uint32_t kGreyBrush = 0x808080;
constexpr uint32_t kMainStyle = 0xCF0000;
constexpr uint32_t kPlayStyle = 0x840000;

void DefaultExit(int status) { std::exit(status); }
// Never null, so AppShutdown can call it unchecked. A replacement may return, and then AppShutdown
// returns to its caller too.
ProcessExit g_exit = DefaultExit;

// Set once and not cleared again: the teardown runs a single time per process.
bool g_shutting_down = false;

// The signed difference stays right across the wrap of the 32-bit tick: 0x20 past 0xFFFFFFF0 gives
// 48. It holds while the two ticks are less than 2^31 ms apart.
int32_t TicksPast(uint32_t now, uint32_t mark) { return int32_t(now - mark); }

// The river volumes: "RIVER 1.TBV" .. "RIVER 9.TBV" with a blank, then "RIVER10.TBV" ..
void MountInstallationVolumes(const std::string& install) {
  const auto mount_if_there = [&](const std::string& name, int id) {
    const std::string path = install + "/" + name;
    if (FileExists(path)) TBMountVolume(path, id);
  };
  mount_if_there("OVERRIDE.TBV", 0);
  mount_if_there("Unable.TBV", 0);
  for (int n = 1; n <= 49; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "RIVER%2u.TBV", unsigned(n));
    // The river number doubles as the volume id; the volumes that belong to no single river share
    // id 0.
    mount_if_there(name, n);
  }
}

bool CreateWindows() {
  AppState& app = App();
  const int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
  const int frame_x = GetSystemMetrics(SM_CXFRAME), frame_y = GetSystemMetrics(SM_CYFRAME);
  // The border added here is taken off the caption below, so the two heights together come to
  // SM_CYMENU + SM_CYCAPTION.
  const int menu = GetSystemMetrics(SM_CYMENU) + GetSystemMetrics(SM_CYBORDER);
  const int caption = GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
  // The default placement of the main window's client area.
  int width = screen_w - 2 * frame_x;
  int height = screen_h - 2 * frame_y - menu - caption;
  int left = frame_x;
  int top = menu + frame_y + caption;

  // Without a stored value the default equals the screen width, so the test below sees no
  // difference and the full-screen setting decides.
  const int video_mode = ReadSetting("VideoMode", screen_w);
  if (video_mode != screen_w) {
    app.full_screen = 1;
    app.show_command = SW_SHOWMAXIMIZED;
  } else if (app.full_screen == 0) {
    left = ReadSetting("Mx", left);
    top = ReadSetting("My", top);
    width = ReadSetting("Mw", width);
    height = ReadSetting("Mh", height);
    app.show_command = SW_SHOW;
  } else {
    app.show_command = SW_SHOWMAXIMIZED;
  }

  app.game_palette = new TBPalette();
  // A palette that fails to load is only reported; the object stays and the start goes on.
  if (!app.game_palette->Load("fishing.pal")) TBDebugReport("The game palette \"fishing.pal\" could not be loaded.");

  TBWindow::SetBackgroundBrush(kGreyBrush);
  uint32_t style = kMainStyle;
  if (app.show_command == SW_SHOWMAXIMIZED) style |= WS_MAXIMIZE;
  app.main_window = TBWindow::CreateParent("Pondara by Vantor", AppWndProc, style, height, width, top, left);
  if (!app.main_window) return false;
  InstallProgramMenu();
  ReleaseCapture();
  ShowHourglass();

  const TBRect client = GetClientRect(app.main_window);
  // A client area of 800 x 600 gives a 640 x 480 play window at left 80, top 60. A side that does
  // not exceed its limit gets the client size less a frame on both edges.
  const int play_w = client.w > 640 ? 640 : client.w - 2 * frame_x;
  const int play_h = client.h > 480 ? 480 : client.h - 2 * frame_y;
  app.play_window = TBWindow::CreateChild("", AppWndProc, kPlayStyle, play_h, play_w, (client.h - play_h) / 2,
                                          (client.w - play_w) / 2);
  if (!app.play_window) return false;

  InvalidateRect(app.main_window, nullptr, true);
  FillClientRect(app.play_window, GetClientRect(app.play_window), 0x000000);
  InvalidateRect(app.play_window, nullptr, false);
  TBWindow::Wait(0, false);
  return true;
}

}  // namespace

void SetProcessExit(ProcessExit exit_function) { g_exit = exit_function ? exit_function : DefaultExit; }

namespace {
// What the message dialog keeps going while it waits for an answer.
void MessageDialogIdle() {
  JoystickPoll();
  KeyboardStateStep();
  MultiplayerPump();
}
}  // namespace

// A failure returns 0 without undoing earlier steps; PondaraMain then runs AppShutdown, which
// copes with a start that got only part of the way.
int AppInit(uintptr_t instance) {
  AppState& app = App();
  // PONDARA_SEED fixes the random generators before anything draws from them.
  ApplyStartupSeed();
  TBGraphicsStartup();
  // Text in buffers without a font of their own is drawn in the interface font.
  TBSetTextHook(TBDrawBufferText);
  SetMessageDialogHooks({AppEnding, MessageDialogIdle});
  // The window positions are kept for the screen the game runs on.
  SetScreenSizeFunction([] { return TBPoint{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; });
  RemoveStaleSettingsTemporaries();
  EnsureCompanySettings();
  app.media_path = MediaDirectory();
  if (!app.media_path.empty() && !TBSetMediaDirectory(app.media_path)) {
    TBDebugReport("The media directory \"%s\" cannot be used.", app.media_path.c_str());
  }

  // The base volume is looked for in the media directory, then in the installation.
  const std::string install = InstallDirectory();
  if (!TBMountVolume("resource.tbv", 0) && !install.empty()) TBMountVolume(install + "/resource.tbv", 0);
  app.game_mode = kGameModeMenus;
  FindProductSettingsFile();
  if (!install.empty()) MountInstallationVolumes(install);
  BuildRiverCatalogue();
  // Without its first screen the game would show an empty window: a volume that is missing,
  // cut short or damaged is said so, and the start ends here.
  if (!TBFileExists(kMainMenuScreen.interface_file)) {
    const std::string text = "Pondara cannot find its pictures and screens: \"resource.tbv\" is missing or damaged in\n" +
                             (app.media_path.empty() ? std::string("(no media directory)") : app.media_path) + "\nand\n" +
                             (install.empty() ? std::string("(no installation directory)") : install) + ".";
    MessageBox(kNoWindow, text.c_str(), "Pondara", 0);
    return 0;
  }

  app.instance = instance;
  // Must be read before CreateWindows, which chooses between the stored placement and a maximised
  // window by it.
  app.full_screen = ReadSetting("fullScreen", 1);
  app.total_memory = TotalPhysicalMemory();
  // This platform offers everything the most capable of the original ones did.
  app.platform_code = kPlatformWindowsNT;

  if (GetSystemMetrics(SM_CXSCREEN) < 800 || GetSystemMetrics(SM_CYSCREEN) < 600) {
    MessageBox(kNoWindow, "Pondara is Designed to run in 800 X 600 Mode or greater.", "Screen Resolution Error", 0);
    return 0;
  }
  if (!CreateWindows()) return 0;
  if (!LoadSettings()) return 0;
  TBWinBuffer* screen = app.screen_buffer;
  // The buffer present after LoadSettings is kept if it is 640 x 480 with one byte per pixel;
  // otherwise a new one is made.
  if (!screen || screen->Width() != 640 || screen->Height() != 480 || screen->BytesPerPixel() != 1) {
    if (!CreateScreenBuffer()) return 0;
  }
  return IsWindow(app.main_window) ? 1 : 0;
}

// With n = 3 and a frame start of 1000, ticks 1000 to 1047 keep waiting, 1048 ends the wait, and
// so does 999.
bool FrameWaitOver(uint32_t now, uint32_t frame_start, int n) {
  // Only a tick that went backwards counts as a wrap; an equal tick is a frame that took no time.
  return TicksPast(now, frame_start + uint32_t(16 * n)) >= 0 || TicksPast(now, frame_start) < 0;
}

bool PumpFrameMessages(int n) {
  AppState& app = App();
  uint32_t now = GetTick();
  // While keep is true the loop cannot end on time alone. It is cleared once the queue is found
  // empty, so a late frame still handles the messages already waiting.
  bool keep = true;
  // The marker holds the main window while the game is active and kNoWindow while it is away. A
  // call starts as active, so a window that is already inactive goes through the focus-loss steps
  // below.
  app.active_marker = app.main_window;
  for (;;) {
    if (!keep && FrameWaitOver(now, app.frame_start, n)) break;
    Message message;
    if (PeekMessage(message, true)) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(int(message.wParam));  // the outer loop must see it too
        return true;
      }
      if (!TranslateAccelerator(app.main_window, message)) {
        TranslateMessage(message);
        DispatchMessage(message);
      }
    } else {
      keep = false;
      if (!app.network_game && !app.active_marker) {
        // A local game that is away has no frame to finish, so it blocks without a time limit
        // until a message comes.
        WaitMessage();
      } else if (const int32_t left = TicksPast(app.frame_start + uint32_t(16 * n), GetTick()); left > 0) {
        // Sleep until the frame is due or input arrives, instead of asking the host again at once.
        WaitMessageTimeout(std::min(left, 16 * n));
      }
    }
    // A dispatched message may have destroyed the window; AppEnding notices the same and lets the
    // main loop shut down.
    if (!IsWindow(app.main_window)) return false;
    // Being paused or minimised counts as being away, just like losing the focus.
    if (GetActiveWindow() == app.main_window && !app.paused && !IsIconic(app.main_window)) {
      now = GetTick();
      if (!app.active_marker) {
        SoundSuspend(-1, 0);
        AmbientRecomputeWater();
        ResumeScreenMusic();
      }
      app.active_marker = app.main_window;
    } else if (app.active_marker == app.main_window) {
      // The game just lost the focus.
      IdleTimerClear();
      TBAvi::CloseAll();
      SoundStop(-1);
      SoundSuspend(-1, 1);
      app.active_marker = kNoWindow;
      // A network game must go on without the focus, so its frame ends at the usual time; a local
      // game stays in this loop until it is active again.
      keep = !app.network_game;
      now = app.frame_start + 100;
    }
    // A paused local game does not get back to AppStep, so its input and hot keys are served from
    // here.
    if (app.paused && !app.active_marker) {
      TBWindow::LatchInput();
      HotKeysStep();
    }
    if (!app.active_marker) {
      now = GetTick();
      if (!app.network_game) keep = true;
      // A host that can no longer go on ends the wait.
      if (!CurrentHost() || !CurrentHost()->Healthy()) return false;
    }
  }
  return false;
}

void AppStep(int n) {
  AppState& app = App();
  // A step may run frames of its own and so enter AppStep again. The two flags keep such an inner
  // frame from dispatching hotspots or presenting while the outer one is still doing it.
  static bool dispatching = false;
  static bool presenting = false;
  SoundUpdate();
  if (TBWinBuffer* screen = app.screen_buffer) {
    // Drawing starts each frame on the screen buffer with the clip opened to its full size,
    // whatever was left set before.
    TBBuffer::SetCurrent(screen);
    screen->SetClipRect(0, 0, screen->Width(), screen->Height());
  }
  TBRandom();
  // Latched once, ahead of the steps that read input, so they all work from the same state.
  TBWindow::LatchInput();
  JoystickPoll();
  KeyboardStateStep();
  if (!Options().preview_lockout) IdleTimerStep();
  RiverSelectionInput();
  EnvironmentSelectionInput();
  HotKeysStep();
  ButtonKeyStep();
  if (!dispatching) {
    dispatching = true;
    DispatchHotspots(TBInterface::Counter());
    dispatching = false;
  }
  RefreshMenuWhenCaptureChanges();
  if (app.game_mode == kGameModeTravel) {
    TravelStep();
  } else if (app.game_mode == kGameModeFishing) {
    FishingViewInput();
    WaterAnimationStep();
    FishStep();
    HatchStep();
    CastStep();
  }
  // Repeated every frame, so in a network game a clock stopped elsewhere runs again by the next
  // frame.
  if (app.network_game && app.game_mode != kGameModeMenus) GameClockSetRunning(true);
  AmbientStep();
  DrawHotspots(0, 0);
  RiverSelectionDraw();
  EnvironmentSelectionDraw();
  MultiplayerPump();
  MultiplayerWindowsStep();
  // Zero means no frame has been presented yet; the first wait then counts from now.
  if (app.frame_start == 0) app.frame_start = GetTick();
  Tick(TimePerFrame());
  if (PumpFrameMessages(n)) app.quit_seen = true;
  if (!presenting) {
    presenting = true;
    DrawHotspots(10035, 0);
    // Taken before presenting, so that time counts towards the next frame: if presenting takes 10
    // ms, 38 of the 48 ms remain.
    app.frame_start = GetTick();
    PresentFrame();
    presenting = false;
  }
}

bool AppEnding() {
  const AppState& app = App();
  return app.quit || app.quit_seen || !IsWindow(app.main_window) || !CurrentHost() || !CurrentHost()->Healthy();
}

void AppShutdown() {
  AppState& app = App();
  if (g_shutting_down) return;
  g_shutting_down = true;
  // Settings are saved first, while the windows and game data they may describe still exist.
  SaveSettings();
  CloseScreens(-1, true);
  // The play window's state: its buffer goes before the window that would take it along.
  delete app.screen_buffer;
  // Cleared before DestroyWindow, because AppWndProc still receives messages and uses any buffer
  // that is not null.
  app.screen_buffer = nullptr;
  GameClockEndTrip();
  MultiplayerClose();
  SoundEnable(1000, 0);
  SoundEnable(3000, 0);
  SoundEnable(4000, 0);
  if (app.platform_code > 1) ForceFeedbackEnd();
  // Destroying the main window sends WM_DESTROY to AppWndProc, which calls AppShutdown again; the
  // flag at the top makes that inner call return.
  if (app.main_window && IsWindow(app.main_window)) DestroyWindow(app.main_window);
  app.main_window = kNoWindow;
  app.play_window = kNoWindow;
  BubbleExit();
  ReleaseMessageDialog();
  TBAvi::CloseAll();
  FreeRiverData();
  FreeFish();
  FreeDriftingDebris();
  DestroyAllWindowBuffers();
  delete app.game_palette;
  app.game_palette = nullptr;
  TBGraphicsShutdown();
  // Lifts the suspension the pump sets on losing the focus, since the game may be closed while it
  // is away.
  SoundSuspend(-1, 0);
  SoundShutdown();
  TBUnmountAllVolumes();
  StopWindowSystem();
  ReleaseInstanceLock();
  // Matters when g_exit returns: PondaraMain's loop ends on it and hands back exit_code.
  app.quit = 1;
  std::fflush(stdout);
  g_exit(app.exit_code);
}

namespace {
// The exit code is set before AppShutdown, which passes it on. If the error strikes during a
// shutdown, the inner call returns at once and the outer one ends with status 1.
void FatalHook(const char* text) {
  MessageBox(App().main_window, text, "Pondara", kMbIconStop);
  App().exit_code = 1;
  AppShutdown();
}
}  // namespace

int PondaraMain(uintptr_t instance) {
  AppState& app = App();
  // Installed ahead of everything else, so that a fatal error during initialisation is also shown
  // and shut down in order.
  TBSetFatalHook(FatalHook);
  if (instance == 0) {
    MessageBox(app.main_window, "We're sorry, you have encountered an\ninternal game error.\nPlease restart your game again.",
               "Panic", kMbIconStop);
    app.exit_code = 1;
    AppShutdown();
    return 0;
  }
  // Another copy is running: nothing has been set up yet, so there is nothing to tear down.
  if (TBWindow::SingleInstance("PONDARA")) return 0;
  if (!AppInit(instance)) {
    app.exit_code = 1;
    AppShutdown();
    return 1;
  }
  ShowWindow(app.play_window, SW_SHOWNORMAL);
  UpdateWindow(app.play_window);
  if (TBBuffer* current = TBBuffer::Current()) current->SetClipRect(0, 0, current->Width(), current->Height());
  CloseScreens(-2, true);
  app.game_mode = kGameModeMenus;
  RunIntro();
  // Posted rather than sent: the main window takes the request up when a frame's pump dispatches
  // it.
  PostMessage(app.main_window, kTBMsgRequest, 2000, 0);
  app.started = 1;
  while (!app.quit) {
    AppStep(kEntryFrameUnits);
    if (AppEnding()) AppShutdown();
  }
  return app.exit_code;
}
