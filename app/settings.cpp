/*
 * Reads, corrects and writes the game's INI settings: PONDARA.INI holds the options and window
 * positions, VANTOR.INI the install and media directories. LoadOptionSettings walks a table of
 * keys, ReadSetting picks the product file, and the TBRead functions fetch and convert each value.
 * The options live in one shared GameOptions object, which must be loaded before
 * SaveOptionSettings will write it. Access to the product file starts with
 * FindProductSettingsFile, so even a read can rewrite that file when the screen width has changed.
 */
#include "app/settings.h"

#include <signal.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>

#include "app/app_state.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "toolbox/core/tb_debug.h"

namespace {

// What a read gives for a missing key; the caller's default replaces it.
constexpr std::string_view kMissingMarker = "tirsnf";

GameOptions g_options;
// Stays false until every option has been read. SaveOptionSettings refuses while it is false, so
// options that were never loaded cannot overwrite the stored ones.
bool g_loaded = false;
bool g_unwritable_reported = false;

TBPoint DefaultScreenSize() { return {1024, 768}; }
ScreenSizeFunction g_screen_size = DefaultScreenSize;

// Stored positions of the pop-up windows, dropped when the screen width changes. The main
// window's own placement (Mx, My, Mw, Mh) stays.
constexpr const char* kScreenDependentKeys[] = {
    "PreviewX",          "PreviewY",          "HowToX",          "HowToY",          "SmallMapX",
    "SmallMapY",         "ThrottleX",         "ThrottleY",       "TrollingX",       "TrollingY",
    "TrollingW",         "TrollingH",         "DepthSounderX",   "DepthSounderY",   "FishingX",
    "FishingY",          "FishingW",          "FishingH",        "LiveWellWinStartX", "LiveWellWinStartY",
    "RodSelWinStartX",   "RodSelWinStartY",   "CastSelWinStartX", "CastSelWinStartY", "LureSelWinStartX",
    "LureSelWinStartY",
};

enum class Clamp { kNone, kRange, kDayLength, kNonZero };

// Ties a key name to a GameOptions member through a member pointer, so one loop can load or save
// all rows. low and high count only with kRange; a kRange row without them would force its value
// to 0.
struct OptionKey {
  const char* name;
  int GameOptions::*field;
  Clamp clamp = Clamp::kNone;
  int low = 0;
  int high = 0;
};

// The order of reading.
constexpr OptionKey kReadKeys[] = {
    {"Music", &GameOptions::music, Clamp::kRange, 0, 1},
    {"Sounds", &GameOptions::sounds, Clamp::kRange, 0, 1},
    {"BUTTON", &GameOptions::button_help, Clamp::kRange, 0, 1},
    {"Protip Video", &GameOptions::protip_video},
    {"CasterGender", &GameOptions::caster_gender, Clamp::kRange, 0, 1},
    {"Reeling Speed", &GameOptions::reeling_speed, Clamp::kRange, 1, 9},
    {"Digital Music", &GameOptions::digital_music},
    {"Fish-Fight Music", &GameOptions::fish_fight_music},
    {"Digital Music Volume", &GameOptions::digital_music_volume, Clamp::kRange, 10, 100},
    {"Day Length", &GameOptions::day_length, Clamp::kDayLength},
    {"Network Protocol", &GameOptions::network_protocol},
    {"Show Tournament Rules", &GameOptions::show_tournament_rules, Clamp::kRange, 0, 1},
    {"Tournament Days", &GameOptions::tournament_days, Clamp::kRange, 1, 5},
    {"Tournament tackle", &GameOptions::tournament_tackle, Clamp::kRange, 0, 1},
    {"Tournament species", &GameOptions::tournament_species, Clamp::kRange, 0, 3},
    {"Tournament best", &GameOptions::tournament_best, Clamp::kRange, 1, 10},
    {"Tournament select", &GameOptions::tournament_select, Clamp::kRange, 0, 1},
    {"Tournament restriction", &GameOptions::tournament_restriction, Clamp::kRange, 0, 2},
    {"Career level option", &GameOptions::career_level, Clamp::kRange, 0, 2},
    {"Career species option", &GameOptions::career_species, Clamp::kRange, 0, 3},
    {"Career tackle option", &GameOptions::career_tackle, Clamp::kRange, 0, 2},
    {"Joystick present", &GameOptions::joystick_present, Clamp::kRange, 0, 1},
    {"Show Animations", &GameOptions::show_animations, Clamp::kRange, 0, 1},
    {"Preview lockout", &GameOptions::preview_lockout, Clamp::kNonZero},
    {"Boat Type", &GameOptions::boat_type, Clamp::kRange, 0, 1},
    {"Lure Category", &GameOptions::lure_category},
    {"Lure Type", &GameOptions::lure_type},
    {"Lure Color", &GameOptions::lure_color},
    {"Lure Size", &GameOptions::lure_size},
    {"Rod Number", &GameOptions::rod_number},
    {"Rod Type", &GameOptions::rod_type},
    {"Rod Action", &GameOptions::rod_action},
    {"Rod Line", &GameOptions::rod_line},
    {"Rod Float", &GameOptions::rod_float},
};

// The order of writing; "Preview lockout" is never written.
constexpr OptionKey kSaveKeys[] = {
    {"Music", &GameOptions::music},
    {"Sounds", &GameOptions::sounds},
    {"Button", &GameOptions::button_help},
    {"Protip Video", &GameOptions::protip_video},
    {"Reeling Speed", &GameOptions::reeling_speed},
    {"CasterGender", &GameOptions::caster_gender},
    {"Digital Music", &GameOptions::digital_music},
    {"Fish-Fight Music", &GameOptions::fish_fight_music},
    {"Lure Category", &GameOptions::lure_category},
    {"Lure Type", &GameOptions::lure_type},
    {"Lure Color", &GameOptions::lure_color},
    {"Lure Size", &GameOptions::lure_size},
    {"Rod Number", &GameOptions::rod_number},
    {"Rod Type", &GameOptions::rod_type},
    {"Rod Action", &GameOptions::rod_action},
    {"Rod Line", &GameOptions::rod_line},
    {"Rod Float", &GameOptions::rod_float},
    {"Digital Music Volume", &GameOptions::digital_music_volume},
    {"Network Protocol", &GameOptions::network_protocol},
    {"Day Length", &GameOptions::day_length, Clamp::kDayLength},
    {"Show Tournament Rules", &GameOptions::show_tournament_rules},
    {"Tournament Days", &GameOptions::tournament_days},
    {"Tournament tackle", &GameOptions::tournament_tackle},
    {"Tournament species", &GameOptions::tournament_species},
    {"Tournament best", &GameOptions::tournament_best},
    {"Tournament select", &GameOptions::tournament_select},
    {"Tournament restriction", &GameOptions::tournament_restriction},
    {"Career level option", &GameOptions::career_level},
    {"Career species option", &GameOptions::career_species},
    {"Career tackle option", &GameOptions::career_tackle},
    {"Joystick present", &GameOptions::joystick_present},
    {"Show Animations", &GameOptions::show_animations},
    {"Boat Type", &GameOptions::boat_type},
};

// With the Reeling Speed row, range 1 to 9, a stored 0 becomes 1 and 12 becomes 9. A day length
// outside the three choices becomes 10, not the nearest choice: 4 gives 10, not 3.
int Clamped(const OptionKey& key, int value) {
  switch (key.clamp) {
    case Clamp::kNone:
      return value;
    case Clamp::kRange:
      return std::clamp(value, key.low, key.high);
    case Clamp::kDayLength:
      return value == 10 || value == 6 || value == 3 ? value : 10;
    case Clamp::kNonZero:
      return value != 0 ? 1 : 0;
  }
  return value;
}

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string Limited(std::string_view text) { return std::string(text.substr(0, kMaxSettingText)); }

// The settings directory, made when it is missing.
std::string SettingsFile(const char* name) {
  const std::string dir = plat::ConfigDirectory();
  plat::MakeDirectories(dir);
  return dir + "/" + name;
}

// A settings file that cannot be written is told once; the game goes on with what it has.
void ReportUnwritable(const std::string& path) {
  // The debug report gets every failure, the message box only the first. The flag is set before
  // the box opens, so a failure reported while it is showing cannot open a second one.
  TBDebugReport("Settings: unable to write %s", path.c_str());
  if (g_unwritable_reported) return;
  g_unwritable_reported = true;
  const std::string text = "Pondara cannot save its settings in\n" + path +
                           "\nThe game goes on, but changed options will not be kept.";
  plat::MessageBox(App().main_window, text.c_str(), "Settings", plat::kMbOk | plat::kMbIconExclamation);
}

std::string DirectoryFromCompanyFile(const char* key) {
  const std::string value = TBReadSettingText(kSettingsSection, key, "", CompanySettingsPath());
  // A missing key gives an empty text, which passes this test, so callers see the same empty
  // result for a missing and an unusable path. The cast to uint8_t keeps bytes above 127, as in
  // UTF-8 names, from being taken for control characters where char is signed.
  const bool usable = value.size() <= kMaxDirectoryPath &&
                      std::none_of(value.begin(), value.end(), [](char c) { return uint8_t(c) < 32; });
  if (usable) return value;
  TBDebugReport("Settings: %s of %s is not a usable path", key, CompanySettingsPath().c_str());
  return {};
}

}  // namespace

// ---- Toolbox settings access ---------------------------------------------------------------

std::string TBReadSettingText(std::string_view section, std::string_view key, std::string_view default_text,
                              std::string_view file) {
  // A missing key becomes the marker and then the default, so stored text equal to the marker, in
  // any letter case, also reads as missing. A key stored with empty text returns that empty text,
  // not the default.
  const std::optional<std::string> value = plat::ReadIniValue(file, section, key);
  const std::string text = Limited(value ? *value : kMissingMarker);
  return SameText(text, kMissingMarker) ? Limited(default_text) : text;
}

int TBReadSettingInt(std::string_view section, std::string_view key, int default_value, std::string_view file) {
  // The marker is passed as the default, so getting it back means the key is missing. Text that is
  // present but holds no number, such as "abc", gives 0 and not default_value.
  const std::string text = TBReadSettingText(section, key, kMissingMarker, file);
  return SameText(text, kMissingMarker) ? default_value : TBParseSettingInt(text);
}

bool TBWriteSettingText(std::string_view section, std::string_view key, std::optional<std::string_view> text,
                        std::string_view file) {
  return plat::WriteIniValue(file, section, key, text);
}

bool TBWriteSettingInt(std::string_view section, std::string_view key, int value, std::string_view file) {
  return TBWriteSettingText(section, key, std::to_string(value), file);
}

// Bytes up to and including the space are skipped, one minus is accepted, and the first non-digit
// ends the number. "1024x768" gives 1024, " -12abc" gives -12, and "+5" or an empty text gives 0.
int TBParseSettingInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && uint8_t(text[i]) < 33) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Holding the value at INT_MAX + 1 keeps a long run of digits from overflowing int64_t, yet
    // leaves INT_MIN reachable once the sign is applied. 99999999999 ends as 2147483647, and with
    // a minus as -2147483648.
    value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t(INT_MAX) + 1);
  }
  if (negative) value = -value;
  return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// ---- The company settings file --------------------------------------------------------------

std::string CompanySettingsPath() { return SettingsFile("VANTOR.INI"); }

// Fills in the two directories only where they are missing or empty, so paths already set are
// kept. A load fails here only as kUnreadable; after any other result the defaults are added and
// saved.
bool EnsureCompanySettings() {
  const std::string path = CompanySettingsPath();
  plat::IniFile file;
  if (file.Load(path) == plat::IniFile::LoadResult::kUnreadable) {
    ReportUnwritable(path);
    return false;
  }
  const std::string data = plat::DefaultDataDirectory();
  for (const auto& [key, dir] : {std::pair{"InstallPath", data + "/install"}, std::pair{"CDPath", data + "/media"}}) {
    if (file.Get(kSettingsSection, key).value_or("").empty()) file.Set(kSettingsSection, key, dir);
  }
  if (file.Modified() && !file.Save(path)) {
    ReportUnwritable(path);
    return false;
  }
  return true;
}

std::string InstallDirectory() { return DirectoryFromCompanyFile("InstallPath"); }

// ---- Temporaries of an interrupted save --------------------------------------------------------

namespace {

// The pid of "<name>.tmp<pid>", or 0 when the entry is no temporary of that settings file.
pid_t TemporaryWriter(std::string_view entry, std::string_view settings_name) {
  // "PONDARA.INI.tmp4321" gives 4321 for PONDARA.INI and 0 for VANTOR.INI.
  const std::string prefix = std::string(settings_name) + ".tmp";
  if (entry.size() <= prefix.size() || entry.substr(0, prefix.size()) != prefix) return 0;
  const std::string_view digits = entry.substr(prefix.size());
  // Nine digits at most, so the largest value, 999999999, fits an int and is never cut down to the
  // id of some other process.
  if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos) return 0;
  return pid_t(TBParseSettingInt(digits));
}

}  // namespace

int RemoveStaleSettingsTemporaries() {
  const std::string dir = plat::ConfigDirectory();
  int removed = 0;
  for (const std::string& entry : plat::ListDirectory(dir)) {
    for (const char* settings_name : {"PONDARA.INI", "VANTOR.INI"}) {
      // Signal 0 delivers nothing and only tests whether the process exists. ESRCH alone proves it
      // is gone; EPERM means it runs under another user, so its file stays. Ids of 0 and below are
      // excluded before the call, since kill would address process groups with them.
      const pid_t writer = TemporaryWriter(entry, settings_name);
      // A writer that still runs may be about to rename its file; only a dead one's is stale.
      if (writer <= 0 || writer == ::getpid() || ::kill(writer, 0) == 0 || errno != ESRCH) continue;
      if (plat::RemoveFile(dir + "/" + entry)) ++removed;
    }
  }
  return removed;
}
std::string MediaDirectory() { return DirectoryFromCompanyFile("CDPath"); }

// ---- The product settings file --------------------------------------------------------------

void SetScreenSizeFunction(ScreenSizeFunction function) { g_screen_size = function ? function : DefaultScreenSize; }
TBPoint ScreenSize() { return g_screen_size(); }

// Returns the product file's path after dropping window positions that were stored for another
// screen width. VideoMode is written as width and height but compared by width alone: "1024x768"
// parses as 1024, so a 1024x600 screen keeps the positions and a 1280x768 screen drops them. A
// missing key reads as 0, so the first call normally writes the entry.
std::string FindProductSettingsFile() {
  const std::string path = SettingsFile("PONDARA.INI");
  const TBPoint screen = ScreenSize();
  if (TBReadSettingInt(kSettingsSection, "VideoMode", 0, path) == screen.x) return path;
  plat::IniFile file;
  bool written = file.Load(path) != plat::IniFile::LoadResult::kUnreadable;
  if (written) {
    for (const char* key : kScreenDependentKeys) file.Remove(kSettingsSection, key);
    file.Set(kSettingsSection, "VideoMode", std::to_string(screen.x) + "x" + std::to_string(screen.y));
    written = file.Save(path);
  }
  // The path is returned even when the file could not be written, so callers can still try to read
  // from it.
  if (!written) ReportUnwritable(path);
  return path;
}

int ReadSetting(std::string_view key, int default_value) {
  return TBReadSettingInt(kSettingsSection, key, default_value, FindProductSettingsFile());
}

std::string ReadSettingText(std::string_view key, std::string_view default_text) {
  return TBReadSettingText(kSettingsSection, key, default_text, FindProductSettingsFile());
}

bool WriteSetting(std::string_view key, int value) {
  const std::string path = FindProductSettingsFile();
  if (TBWriteSettingInt(kSettingsSection, key, value, path)) return true;
  ReportUnwritable(path);
  return false;
}

// ---- Options --------------------------------------------------------------------------------

GameOptions DefaultGameOptions(uint64_t total_memory) {
  // The two limits differ by one: a total_memory of exactly 9000000 turns the video on and leaves
  // the digital music off.
  GameOptions options;
  options.protip_video = total_memory >= 9000000 ? 1 : 0;
  options.digital_music = total_memory > 9000000 ? 1 : 0;
  return options;
}

GameOptions& Options() { return g_options; }

// App().total_memory and App().platform_code must be set before this runs, since the defaults
// depend on the first and the digital music on the second.
void LoadOptionSettings() {
  const GameOptions defaults = DefaultGameOptions(App().total_memory);
  for (const OptionKey& key : kReadKeys) {
    g_options.*key.field = Clamped(key, ReadSetting(key.name, defaults.*key.field));
  }
  // Done after the loop so that it wins over a stored 1; a later save then writes the 0 to the
  // file.
  if (App().platform_code == kPlatformWin32s) g_options.digital_music = 0;
  g_loaded = true;
}

bool OptionSettingsLoaded() { return g_loaded; }

bool SaveOptionSettings(const std::optional<MainWindowGeometry>& main_window) {
  if (!g_loaded) return false;
  // Must come before Load: FindProductSettingsFile may rewrite the file, and a copy loaded earlier
  // would bring the removed window positions back when saved.
  const std::string path = FindProductSettingsFile();
  plat::IniFile file;
  if (file.Load(path) == plat::IniFile::LoadResult::kUnreadable) {
    ReportUnwritable(path);
    return false;
  }
  const auto put = [&file](const char* key, int value) { file.Set(kSettingsSection, key, std::to_string(value)); };
  // Only the day length is corrected on saving, as the other rows carry no range. A reeling speed
  // of 12 is written as 12 and becomes 9 at the next load.
  for (const OptionKey& key : kSaveKeys) put(key.name, Clamped(key, g_options.*key.field));
  if (main_window && !main_window->minimised) {
    const TBRect& client = main_window->client;
    // MainX and MainY take the width and height, the same numbers as Mw and Mh; the position goes
    // into Mx and My.
    put("MainX", client.w);
    put("MainY", client.h);
    put("fullScreen", App().full_screen);
    put("Mx", client.x);
    put("My", client.y);
    put("Mw", client.w);
    put("Mh", client.h);
  }
  if (file.Modified() && !file.Save(path)) {
    ReportUnwritable(path);
    return false;
  }
  return true;
}

void ResetSettingsState() {
  // Puts back the struct's own initial values, not those of DefaultGameOptions, and saving is
  // refused until LoadOptionSettings has run again.
  g_options = GameOptions{};
  g_loaded = false;
  g_unwritable_reported = false;
  g_screen_size = DefaultScreenSize;
}
