/*
 * Maps command ids to tutorial films and plays them. One table ties each id to a film and a
 * palette, and the same lookup serves both the test for a tutorial command and the playing.
 * PlayTutorial stops the sounds, sets the palette, plays the film, then gives palette and music
 * back to the screen.
 */
#include "app/films.h"

#include <cstdio>

#include "app/app_state.h"
#include "app/program_menu.h"
#include "app/settings.h"
#include "app/sound_switches.h"
#include "platform/window_system.h"
#include "toolbox/audio/tb_avi.h"
#include "toolbox/audio/tb_sound.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/graphics/tb_system_palette.h"
#include "toolbox/graphics/tb_win_buffer.h"

namespace {

struct Tutorial {
  uint32_t command;
  const char* film;
  const char* palette;  // the screen's palette while it plays
};

// The last four rows take consecutive ids, kCmdDryFlyTutorial to + 3, so no other command may use
// that range.
constexpr Tutorial kTutorials[] = {
    {kCmdFishingDemo, "HOW2FISH.AVI", "cinepak.PAL"},    {kCmdCastingDemo, "HOW2CAST.AVI", "cinepak.PAL"},
    {kCmdDryFlyTutorial, "HOW2DRY.AVI", "TITLE2.PAL"},   {kCmdDryFlyTutorial + 1, "HOW2nmph.AVI", "TITLE2.PAL"},
    {kCmdDryFlyTutorial + 2, "HOW2strm.AVI", "TITLE2.PAL"}, {kCmdDryFlyTutorial + 3, "HOW2Mend.AVI", "TITLE2.PAL"},
};
constexpr int kTutorialWidth = 320, kTutorialHeight = 240;

const Tutorial* FindTutorial(uint32_t id) {
  for (const Tutorial& t : kTutorials) {
    if (t.command == id) return &t;
  }
  return nullptr;
}

}  // namespace

void FollowSoundSwitchInFilms() { TBAvi::SetSoundOn(Options().sounds != 0); }

bool IsTutorialCommand(uint32_t id) { return FindTutorial(id) != nullptr; }

void PlayTutorial(uint32_t id) {
  const Tutorial* tutorial = FindTutorial(id);
  AppState& app = App();
  if (!tutorial || !app.main_window) return;
  SoundStop(-1);
  // A palette that fails to load is passed over: the film still plays, in the colours already on
  // the screen.
  if (TBPalette palette; palette.Load(tutorial->palette)) RealizeSystemPalette(&palette);
  FollowSoundSwitchInFilms();
  TBAvi film;
  film.Play(app.main_window, tutorial->film, 0, 0, kTutorialWidth, kTutorialHeight, kTBAviCentre);
  // The film's palette was the screen's: the screen's own comes back in full.
  if (app.screen_buffer) app.screen_buffer->RealizePalette();
  // The film drew over the window, so its contents are marked for repainting.
  plat::InvalidateTree(app.main_window, false);
  ResumeScreenMusic();
}

std::string PreviewFilmName(int river) {
  char name[16];
  std::snprintf(name, sizeof name, "PREV%02d.AVI", river);
  return name;
}
