// The two settings files and the game's options.
//
// The company settings file "VANTOR.INI" names the installation directory (the data set, only
// ever read) and the media directory. The product settings file "PONDARA.INI" holds the options,
// the window positions and the last tackle. Both live in the settings directory.
//
// Options are read once by the settings load into one GameOptions record, changed in memory by
// the menu commands and written back by the settings save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "toolbox/core/tb_types.h"

// ---- Toolbox settings access ---------------------------------------------------------------

// The section of both files.
inline constexpr std::string_view kSettingsSection = "PONDARA";
// Texts read from a settings file are cut to this many characters.
inline constexpr size_t kMaxSettingText = 511;

// The text of the key, or the default when the key is missing.
std::string TBReadSettingText(std::string_view section, std::string_view key, std::string_view default_text,
                              std::string_view file);
// The key's text as an integer (TBParseSettingInt), or the default when the key is missing.
int TBReadSettingInt(std::string_view section, std::string_view key, int default_value, std::string_view file);
// Writes the text, or deletes the key for none.
bool TBWriteSettingText(std::string_view section, std::string_view key, std::optional<std::string_view> text,
                        std::string_view file);
bool TBWriteSettingInt(std::string_view section, std::string_view key, int value, std::string_view file);
// Skips leading blanks (codes below 33), takes an optional "-" and the decimal digits up to the
// first other character; no digits give 0 and values beyond the int range stop at its ends.
int TBParseSettingInt(std::string_view text);

// ---- The company settings file --------------------------------------------------------------

std::string CompanySettingsPath();
// On the first start (no file, or no InstallPath or CDPath in it) names the generated data set:
// InstallPath = <data>/install, CDPath = <data>/media. Keys already there are kept.
bool EnsureCompanySettings();
// The InstallPath and CDPath values; empty when missing or not usable as a path (too long,
// control characters).
std::string InstallDirectory();
std::string MediaDirectory();
inline constexpr size_t kMaxDirectoryPath = 255;

// Removes the "PONDARA.INI.tmp<pid>" and "VANTOR.INI.tmp<pid>" files that a save interrupted
// between writing and renaming left in the settings directory, when their writer is no longer
// running. Returns how many went.
int RemoveStaleSettingsTemporaries();

// ---- The product settings file --------------------------------------------------------------

// The screen size the window positions are kept for. Until the window system gives its metrics
// it comes from this function (a 1024 x 768 virtual screen by default).
using ScreenSizeFunction = TBPoint (*)();
void SetScreenSizeFunction(ScreenSizeFunction function);  // null brings the default back
TBPoint ScreenSize();

// The path of "PONDARA.INI", after the video-mode check: when the file's VideoMode is not the
// current screen width, the stored positions of the pop-up windows are deleted and VideoMode
// is set to "<width>x<height>".
std::string FindProductSettingsFile();

// Product settings file, default section; each access runs the video-mode check first.
int ReadSetting(std::string_view key, int default_value);
std::string ReadSettingText(std::string_view key, std::string_view default_text);
bool WriteSetting(std::string_view key, int value);

// Keys that the Parts using them read and write at their own moments.
inline constexpr int kDefaultNumSounds = 8;         // "NumSounds"
inline constexpr int kDefaultClockShown = 1;        // "Clock"
inline constexpr int kDefaultCastingDemoSeen = 0;   // "CastingAVI"
inline constexpr int kDefaultLakeTextStatus = 0;    // "LakeTextStatus"
// "Lure ..." and "Rod ..." hold this when nothing was chosen.
inline constexpr int kNoTackleChosen = 999;

// ---- Options --------------------------------------------------------------------------------

struct GameOptions {
  int music = 1;
  int sounds = 1;
  int button_help = 1;
  int protip_video = 1;
  int caster_gender = 0;  // 0 man, 1 woman
  int reeling_speed = 1;  // 1..9
  int digital_music = 1;
  int fish_fight_music = 1;
  int digital_music_volume = 100;  // percent, 10..100
  int day_length = 10;             // 10, 6 or 3
  int network_protocol = 1;        // 0 IPX, 1 TCP/IP
  int show_tournament_rules = 1;
  int tournament_days = 3;         // 1..5
  int tournament_tackle = 0;       // 0 flies only, 1 lures only
  int tournament_species = 0;      // 0 trout, 1 sea-run trout, 2 salmon, 3 other
  int tournament_best = 5;         // 1..10
  int tournament_select = 0;       // 0 can replace, 1 can't replace
  int tournament_restriction = 0;  // 0 none, 1 single type, 2 single lure
  int career_level = 1;            // 0..2
  int career_species = 0;          // 0..3
  int career_tackle = 0;           // 0..2
  int joystick_present = 0;
  int show_animations = 0;
  int preview_lockout = 0;  // read only
  int boat_type = 0;        // 0 drift boat, 1 canoe
  int lure_category = kNoTackleChosen;
  int lure_type = kNoTackleChosen;
  int lure_color = kNoTackleChosen;
  int lure_size = kNoTackleChosen;
  int rod_number = kNoTackleChosen;
  int rod_type = kNoTackleChosen;
  int rod_action = kNoTackleChosen;
  int rod_line = kNoTackleChosen;
  int rod_float = kNoTackleChosen;

  bool operator==(const GameOptions&) const = default;
};

// The defaults; pro-tip video and digital music need enough memory.
GameOptions DefaultGameOptions(uint64_t total_memory);
GameOptions& Options();

// Reads every option key with its default and clamp (App().total_memory and platform code must
// be set). Afterwards the settings save may write.
void LoadOptionSettings();
bool OptionSettingsLoaded();

struct MainWindowGeometry {
  TBRect client;  // the client area on the screen
  bool minimised = false;
};
// Writes the option keys and, when the main window is given and not minimised, MainX, MainY,
// fullScreen and Mx, My, Mw, Mh, all in one replacement of the file. Writes nothing unless the
// options were loaded, so that a start that failed early never overwrites the player's file.
bool SaveOptionSettings(const std::optional<MainWindowGeometry>& main_window);

// Back to the defaults, not loaded, no failure shown yet, the default screen size; for tests.
void ResetSettingsState();
