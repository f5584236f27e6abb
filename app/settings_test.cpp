/*
 * Checks the settings module through real files: number parsing, defaults and clamps, the
 * video-mode check, saving, and the company file. A fixture points the settings directory at a
 * temporary one, and tests write file text there, call the module, then compare the options in
 * memory or the bytes on disk. The options live in one global record and the load state is global
 * too, so the fixture resets both around a test. The load needs the memory size and platform code
 * set beforehand, and a save writes only after a load.
 */
#include "app/settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "app/app_state.h"
#include "platform/files.h"
#include "platform/ini_file.h"

namespace {

// Its width differs from the default 1024, so installing it makes the next settings access see a
// changed video mode.
TBPoint SmallScreen() { return {800, 600}; }

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/pondara-settings-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    ::setenv("PONDARA_CONFIG_DIR", dir_.c_str(), 1);
    ResetAppState();
    ResetSettingsState();
    // 64 MiB is 67,108,864 bytes, well above the 9,000,000 at which digital music is still off by
    // default.
    App().total_memory = 64u << 20;
    App().platform_code = kPlatformWindowsNT;
    product_ = dir_ + "/PONDARA.INI";
  }
  void TearDown() override {
    ::unsetenv("PONDARA_CONFIG_DIR");
    ResetSettingsState();
    std::system(("rm -rf " + dir_).c_str());
  }
  // ASSERT_TRUE returns only from this helper when it fails; the calling test carries on.
  void WriteProduct(const std::string& text) { ASSERT_TRUE(plat::WriteFileAtomically(product_, text)); }
  // A file that cannot be read gives "<missing>", which keeps it distinct from an empty file.
  std::string Product() const {
    std::string bytes;
    return plat::ReadWholeFile(product_, bytes) ? bytes : "<missing>";
  }
  // Reads the file directly, not through ReadSetting, so looking at a key does not run the
  // video-mode check and cannot change what is being tested. A missing key gives nullopt.
  std::optional<std::string> Stored(const char* key) const { return plat::ReadIniValue(product_, "PONDARA", key); }

  std::string dir_;
  std::string product_;
};

// Parsing stops at the first character that is not a digit, so "1024x768" gives 1024. Only one "-"
// directly before the digits counts: "--5" and "- 5" have no digit after it and give 0, as does
// "+5". Numbers too large for an int stop at INT_MAX or INT_MIN instead of wrapping.
TEST(SettingsParseTest, ParsesIntegersLikeTheGame) {
  const std::pair<const char*, int> cases[] = {
      {"12", 12},        {" 12abc", 12},    {"\t\r 7", 7},      {"-3", -3},
      {"1024x768", 1024}, {"abc", 0},        {"", 0},            {"--5", 0},
      {"- 5", 0},         {"+5", 0},         {"007", 7},         {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},             {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(TBParseSettingInt(text), expected) << text;
}

TEST_F(SettingsTest, MissingKeysReadAsTheCallersDefault) {
  const std::string file = dir_ + "/other.ini";
  ASSERT_TRUE(plat::WriteFileAtomically(file, "[Sec]\nName=Angler\nMarker=TIRSNF\nNum= 42x\nLong=" +
                                                  std::string(2000, 'z') + "\n"));
  // The file spells these "Sec" and "Name"; lookups ignore case for both section and key.
  EXPECT_EQ(TBReadSettingText("sec", "name", "none", file), "Angler");
  EXPECT_EQ(TBReadSettingText("Sec", "Missing", "none", file), "none");
  EXPECT_EQ(TBReadSettingText("Sec", "Marker", "none", file), "none");  // the marker itself reads as missing
  // The stored value has 2000 characters and comes back cut to 511.
  EXPECT_EQ(TBReadSettingText("Sec", "Long", "", file).size(), kMaxSettingText);
  EXPECT_EQ(TBReadSettingInt("Sec", "Num", 5, file), 42);
  EXPECT_EQ(TBReadSettingInt("Sec", "Missing", 5, file), 5);
  EXPECT_EQ(TBReadSettingInt("Sec", "Name", 5, file), 0);  // present but no number
  // A file that does not exist acts like a missing key, so the caller's default 5 returns.
  EXPECT_EQ(TBReadSettingInt("Sec", "Num", 5, dir_ + "/nothing.ini"), 5);

  EXPECT_TRUE(TBWriteSettingInt("Sec", "Num", -8, file));
  // Writing nullopt deletes the key, which is why the later read falls back to "gone".
  EXPECT_TRUE(TBWriteSettingText("Sec", "Name", std::nullopt, file));
  EXPECT_EQ(TBReadSettingInt("Sec", "Num", 5, file), -8);
  EXPECT_EQ(TBReadSettingText("Sec", "Name", "gone", file), "gone");
}

TEST_F(SettingsTest, AnotherScreenWidthDropsThePopupPositions) {
  const char* positions[] = {
      "PreviewX",         "PreviewY",         "HowToX",           "HowToY",           "SmallMapX",
      "SmallMapY",        "ThrottleX",        "ThrottleY",        "TrollingX",        "TrollingY",
      "TrollingW",        "TrollingH",        "DepthSounderX",    "DepthSounderY",    "FishingX",
      "FishingY",         "FishingW",         "FishingH",         "LiveWellWinStartX", "LiveWellWinStartY",
      "RodSelWinStartX",  "RodSelWinStartY",  "CastSelWinStartX", "CastSelWinStartY", "LureSelWinStartX",
      "LureSelWinStartY",
  };
  // The main window's placement, the chat position and ordinary options must survive a change of
  // width; only the pop-up keys above are dropped.
  const char* kept[] = {"Mx", "My", "Mw", "Mh", "MainX", "MainY", "ChatX", "ChatY", "Music"};
  std::string text = "; my settings\n[PONDARA]\nVideoMode=1024x768\n";
  for (const char* key : positions) text += std::string(key) + "=17\n";
  for (const char* key : kept) text += std::string(key) + "=23\n";
  WriteProduct(text);

  // The stored width 1024 equals the default screen's, so the read below must leave the file
  // identical byte for byte.
  const std::string unchanged = Product();
  EXPECT_EQ(ReadSetting("Music", 0), 23);  // same width: nothing changes
  EXPECT_EQ(Product(), unchanged);

  SetScreenSizeFunction(SmallScreen);
  // The check runs before the value is fetched: 1024 no longer matches 800, FishingX is deleted,
  // and this same call already returns the default -1 instead of 17.
  EXPECT_EQ(ReadSetting("FishingX", -1), -1);
  for (const char* key : positions) EXPECT_EQ(Stored(key), std::nullopt) << key;
  for (const char* key : kept) EXPECT_EQ(Stored(key), "23") << key;
  EXPECT_EQ(Stored("VideoMode"), "800x600");
  // rfind from position 0 can match only at the start, so this asks whether the file still begins
  // with its comment line.
  EXPECT_EQ(Product().rfind("; my settings\n", 0), 0u);
}

TEST_F(SettingsTest, OptionsReadWithDefaultsAndClamps) {
  struct Case {
    const char* key;
    const char* stored;
    // A pointer to member lets one loop compare a different option for each row.
    int GameOptions::*field;
    int expected;
  };
  // Out-of-range values move to the nearest end: a volume of 5 becomes 10, and the huge career
  // level saturates at INT_MAX and then drops to 2. A day length of 7 is not one of 10, 6 or 3, so
  // it returns to 10. Protip Video keeps its 5 unclamped. Sounds and Preview lockout treat -3
  // differently, giving 0 and 1.
  const Case cases[] = {
      {"Music", " 12abc", &GameOptions::music, 1},
      {"Sounds", "-3", &GameOptions::sounds, 0},
      {"button", "0", &GameOptions::button_help, 0},
      {"Protip Video", "5", &GameOptions::protip_video, 5},
      {"Reeling Speed", "0", &GameOptions::reeling_speed, 1},
      {"Digital Music Volume", "5", &GameOptions::digital_music_volume, 10},
      {"Day Length", "7", &GameOptions::day_length, 10},
      {"Network Protocol", "0", &GameOptions::network_protocol, 0},
      {"Tournament Days", "9", &GameOptions::tournament_days, 5},
      {"Tournament species", "-1", &GameOptions::tournament_species, 0},
      {"Tournament best", "0", &GameOptions::tournament_best, 1},
      {"Tournament restriction", "2", &GameOptions::tournament_restriction, 2},
      {"Career level option", "99999999999999", &GameOptions::career_level, 2},
      {"Career species option", "3", &GameOptions::career_species, 3},
      {"Preview lockout", "-3", &GameOptions::preview_lockout, 1},
      {"Boat Type", "banana", &GameOptions::boat_type, 0},
      {"Rod Line", "6", &GameOptions::rod_line, 6},
  };
  // The stored mode matches the default screen, so no keys are dropped before the load. CRLF line
  // ends are used here, plain LF in the second half.
  std::string text = "[PONDARA]\r\nVideoMode=1024x768\r\n";
  for (const Case& c : cases) text += std::string(c.key) + "=" + c.stored + "\r\n";
  text += "Fish-Fight Music=0";  // no line break at the end
  WriteProduct(text);

  LoadOptionSettings();
  EXPECT_TRUE(OptionSettingsLoaded());
  for (const Case& c : cases) EXPECT_EQ(Options().*c.field, c.expected) << c.key << "=" << c.stored;
  EXPECT_EQ(Options().fish_fight_music, 0);

  // The other bound of the clamps, and a day length that is allowed.
  WriteProduct("[PONDARA]\nVideoMode=1024x768\nDigital Music Volume=250\nDay Length=6\nReeling Speed=12\n");
  LoadOptionSettings();
  EXPECT_EQ(Options().digital_music_volume, 100);
  EXPECT_EQ(Options().day_length, 6);
  EXPECT_EQ(Options().reeling_speed, 9);
}

TEST_F(SettingsTest, NoFileOrGarbageGivesTheDefaults) {
  struct Case {
    const char* name;
    std::optional<std::string> file;
    uint64_t memory;
    int platform;
  };
  std::string garbage;
  // Gives the same bytes on each run. 7919 leaves 138 modulo 251, and as 251 is prime, 251
  // consecutive bytes hold each value from 0 to 250 once, including NUL and line breaks.
  for (int i = 0; i < 5000; ++i) garbage += char((i * 7919) % 251);
  const Case cases[] = {
      {"no file", std::nullopt, 64u << 20, kPlatformWindowsNT},
      {"garbage", garbage, 64u << 20, kPlatformWindows95},
      {"no section", "Music=0\n[OTHER]\nSounds=0\n", 64u << 20, kPlatformWindowsNT},
      {"little memory", std::nullopt, 8000000, kPlatformWindowsNT},
      {"memory at the limit", std::nullopt, 9000000, kPlatformWindowsNT},
      {"Win32s", "[PONDARA]\nDigital Music=1\n", 64u << 20, kPlatformWin32s},
  };
  for (const Case& c : cases) {
    // Without this, a case that has no file of its own would read the one left by the case before
    // it.
    plat::RemoveFile(product_);
    if (c.file) WriteProduct(*c.file);
    App().total_memory = c.memory;
    App().platform_code = c.platform;
    // The settings state is not reset between cases, so the load itself has to overwrite whatever
    // the previous case left in the options.
    LoadOptionSettings();
    GameOptions expected = DefaultGameOptions(c.memory);
    // Win32s turns digital music off even though the file asks for 1.
    if (c.platform == kPlatformWin32s) expected.digital_music = 0;
    EXPECT_EQ(Options(), expected) << c.name;
  }
  EXPECT_EQ(DefaultGameOptions(9000000).protip_video, 1);
  // The limit itself is not enough: 9,000,000 bytes leave digital music off and one byte more
  // turns it on, while pro-tip video is already on at the limit.
  EXPECT_EQ(DefaultGameOptions(9000000).digital_music, 0);
  EXPECT_EQ(DefaultGameOptions(9000001).digital_music, 1);
}

TEST_F(SettingsTest, SavedOptionsComeBack) {
  WriteProduct("; keep me\n[PONDARA]\nVideoMode=1024x768\nBUTTON=1\nPreview lockout=1\nFishingX=5\n[Elsewhere]\nA=b\n");
  LoadOptionSettings();
  GameOptions& options = Options();
  options.music = 0;
  options.button_help = 0;
  options.reeling_speed = 7;
  options.caster_gender = 1;
  options.digital_music_volume = 40;
  options.network_protocol = 0;
  options.tournament_best = 10;
  options.show_animations = 1;
  options.boat_type = 1;
  options.lure_type = 12;
  options.rod_float = 3;
  // A copy is needed because options refers to the live record, which the reset below puts back to
  // the defaults.
  const GameOptions saved = options;
  App().full_screen = 0;
  ASSERT_TRUE(SaveOptionSettings(MainWindowGeometry{{4, 44, 1016, 700}, false}));

  // Clears the record so that the values compared next can only have come from the file.
  ResetSettingsState();
  LoadOptionSettings();
  EXPECT_EQ(Options(), saved);
  // The file spelled this key "BUTTON"; the save replaces its value whatever the case.
  EXPECT_EQ(Stored("Button"), "0");
  EXPECT_EQ(Stored("Preview lockout"), "1");  // read only: left as it was
  EXPECT_EQ(Stored("FishingX"), "5");
  EXPECT_EQ(plat::ReadIniValue(product_, "Elsewhere", "A"), "b");
  EXPECT_EQ(Product().rfind("; keep me\n", 0), 0u);
  // MainX and MainY hold the client area's width and height, 1016 and 700, not a position; the
  // position 4, 44 goes to Mx and My.
  const std::pair<const char*, const char*> geometry[] = {
      {"MainX", "1016"}, {"MainY", "700"}, {"fullScreen", "0"}, {"Mx", "4"},
      {"My", "44"},      {"Mw", "1016"},   {"Mh", "700"},
  };
  for (const auto& [key, value] : geometry) EXPECT_EQ(Stored(key), value) << key;

  // A minimised window keeps the placement it had.
  ASSERT_TRUE(SaveOptionSettings(MainWindowGeometry{{0, 0, 160, 30}, true}));
  // Had the minimised 160 x 30 rectangle been written, this would read 160.
  EXPECT_EQ(Stored("Mw"), "1016");
}

TEST_F(SettingsTest, SaveWritesTheKeysInItsOrder) {
  LoadOptionSettings();
  ASSERT_TRUE(SaveOptionSettings(std::nullopt));
  const std::string text = Product();
  const char* order[] = {"VideoMode=",        "Music=",          "Sounds=",         "Button=",
                         "Protip Video=",     "Reeling Speed=",  "CasterGender=",   "Digital Music=",
                         "Fish-Fight Music=", "Lure Category=",  "Lure Size=",      "Rod Number=",
                         "Rod Float=",        "Digital Music Volume=",              "Network Protocol=",
                         "Day Length=",       "Show Tournament Rules=",             "Tournament Days=",
                         "Tournament restriction=",              "Career level option=",
                         "Career tackle option=",                "Joystick present=", "Show Animations=",
                         "Boat Type="};
  size_t at = 0;
  for (const char* key : order) {
    // Searching on from the previous hit proves the order. The leading line break ties the match
    // to a line start, so "Music=" cannot match inside "Digital Music=".
    const size_t found = text.find(std::string("\n") + key, at);
    ASSERT_NE(found, std::string::npos) << key;
    at = found + 1;
  }
  EXPECT_EQ(text.find("Preview lockout"), std::string::npos);
  EXPECT_EQ(text.find("MainX"), std::string::npos);  // no main window given
}

// SetUp leaves the options unloaded, so the save must refuse and keep the stored Music=0 and
// Reeling Speed=4 from being replaced by defaults.
TEST_F(SettingsTest, SaveWithoutACompletedLoadWritesNothing) {
  WriteProduct("[PONDARA]\nVideoMode=1024x768\nMusic=0\nReeling Speed=4\n");
  const std::string before = Product();
  EXPECT_FALSE(SaveOptionSettings(MainWindowGeometry{{0, 0, 800, 600}, false}));
  EXPECT_EQ(Product(), before);
}

TEST_F(SettingsTest, UnwritableSettingsAreToldOnceAndTheGameGoesOn) {
  // A directory cannot be created beneath a plain file, so writing fails whatever rights the test
  // runs with.
  ASSERT_TRUE(plat::WriteFileAtomically(dir_ + "/plain-file", "x"));
  ::setenv("PONDARA_CONFIG_DIR", (dir_ + "/plain-file/pondara").c_str(), 1);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ReadSetting("Music", 7), 7);
  EXPECT_FALSE(WriteSetting("Clock", 0));
  LoadOptionSettings();
  EXPECT_EQ(Options(), DefaultGameOptions(App().total_memory));
  EXPECT_FALSE(SaveOptionSettings(std::nullopt));
  EXPECT_FALSE(EnsureCompanySettings());
  const std::string told = ::testing::internal::GetCapturedStderr();
  size_t count = 0;
  for (size_t at = told.find("cannot save its settings"); at != std::string::npos;
       at = told.find("cannot save its settings", at + 1)) {
    ++count;
  }
  // Three calls above report failure, yet the player is told just once.
  EXPECT_EQ(count, 1u) << told;
}

TEST_F(SettingsTest, CompanySettingsNameTheDataSetOnTheFirstStart) {
  const std::string company = dir_ + "/VANTOR.INI";
  ::setenv("PONDARA_DATA_DIR", "/opt/pondara-data", 1);
  ASSERT_TRUE(EnsureCompanySettings());
  EXPECT_EQ(InstallDirectory(), "/opt/pondara-data/install");
  EXPECT_EQ(MediaDirectory(), "/opt/pondara-data/media");

  // What the player set stays; only the missing key is added.
  ASSERT_TRUE(plat::WriteFileAtomically(company, "[PONDARA]\nInstallPath=/games/pondara\nCDPath=\n"));
  // The empty CDPath counts as missing and is filled in, while InstallPath is kept.
  ASSERT_TRUE(EnsureCompanySettings());
  EXPECT_EQ(InstallDirectory(), "/games/pondara");
  EXPECT_EQ(MediaDirectory(), "/opt/pondara-data/media");
  ::unsetenv("PONDARA_DATA_DIR");

  // The first value is one character over the limit of 255, the second is still too long after the
  // cut to 511, and the third holds a control character.
  for (const std::string& bad : {std::string(256, 'a'), std::string(600, '/'), std::string("/games/\x01x")}) {
    ASSERT_TRUE(plat::WriteIniValue(company, "PONDARA", "InstallPath", bad));
    EXPECT_EQ(InstallDirectory(), "") << bad.size();
  }
  // Exactly 255 characters is still accepted, and the directory need not exist.
  ASSERT_TRUE(plat::WriteIniValue(company, "PONDARA", "InstallPath", std::string(255, 'a')));
  EXPECT_EQ(InstallDirectory().size(), 255u);
}

}  // namespace
