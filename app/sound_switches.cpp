#include "app/sound_switches.h"

#include "app/app_state.h"
#include "app/menu_screens.h"
#include "app/settings.h"
#include "app/sound_numbers.h"
#include "app/sound_startup.h"
#include "toolbox/audio/tb_sound.h"

namespace {

constexpr int kMidiMusic = 1000;
constexpr int kEffects = 3000;
constexpr int kDigitalMusic = 4000;
constexpr int kFightMusic = 5000;

// Effects loaded ahead so the first clicks and calls play at once.
constexpr int kPreloadedEffects[] = {3108, 3101, 3102, 3103, 3104, 3105, 3106, 3107, 3800, 3801, 3803, 3805, 3806, 3807,
                                     3808, 3809, 3810, 3811, 3812, 3813, 3814, 3816, 3817, 3818, 3819, 3261, 3262, 3263,
                                     3265};

// Only ranges that have a device: switching an unowned range would just set the status code.
void Switch(int range, bool on) {
  if (TBFindSoundDevice(range)) SoundEnable(range, on ? 1 : 0);
}

}  // namespace

void SetMusicEnabled(bool on) {
  Switch(kFightMusic, on && Options().fish_fight_music != 0);
  Switch(kDigitalMusic, on);
  Switch(kMidiMusic, on);
}

void SetSoundEffectsEnabled(bool on) {
  Switch(kEffects, on);
  for (const int n : kPreloadedEffects) {
    if (on) {
      SoundLoad(n);
    } else {
      SoundUnload(n);
    }
  }
}

void ApplySoundSwitches() {
  const GameOptions& options = Options();
  SetMusicEnabled(options.music != 0);
  SetSoundEffectsEnabled(options.sounds != 0);
}

bool FightMusicOn() { return Options().music != 0 && Options().fish_fight_music != 0; }

void RestartDigitalMusic() {
  StartDigitalSound();
  SetMusicEnabled(Options().music != 0);
}

void ResumeScreenMusic() {
  // The river views start their own music with their sounds; the intro has none to resume;
  // a paused game stays silent until it goes on.
  const AppState& app = App();
  if (Options().music && !app.paused && app.game_mode == kGameModeMenus && CurrentMenuScreen()) PlayMenuMusic();
}

void PlayButtonClick() { SoundPlay(kSoundClick, 0, 0, 0, -1, 0); }
