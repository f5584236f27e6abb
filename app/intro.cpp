#include "app/intro.h"

#include "app/app_main.h"
#include "app/app_state.h"
#include "app/films.h"
#include "app/sound_numbers.h"
#include "toolbox/audio/tb_avi.h"
#include "toolbox/audio/tb_sound.h"
#include "toolbox/core/tb_debug.h"
#include "toolbox/graphics/tb_anim.h"
#include "toolbox/graphics/tb_bitmap_table.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/ui/tb_window.h"

namespace {

constexpr int kFrameUnits = 3;  // 48 ms frames, as in the main loop
constexpr int kAreaWidth = 640, kAreaHeight = 480;
constexpr int kFadeSteps = 12;
// The device's reserved colours stay as they are while a picture fades.
constexpr int kFirstFaded = 10, kLastFaded = 245;

// The sequences of the animations.
constexpr int kLogoSweep = 1;
constexpr int kTitleGlitter = 1, kTitleLeap = 2;

enum class Outcome { kGoOn, kEnded, kQuit };

TBBuffer* Screen() { return App().screen_buffer ? App().screen_buffer : TBBuffer::Current(); }

bool KeyOrButtonPressed(const TBInputState& input) {
  return ((input.left | input.right | input.middle) & kTBButtonPressed) || input.virtual_key;
}

void ShowPalette(TBBuffer& screen, const TBPalette& palette) {
  screen.SetPalette(&palette);
  screen.RealizePalette();
}

TBPalette Faded(const TBPalette& palette, int level) {
  TBPalette faded = palette;
  for (int i = kFirstFaded; i <= kLastFaded; ++i) {
    TBPaletteEntry e = palette.Entry(i);
    e.red = uint8_t(e.red * level / kFadeSteps);
    e.green = uint8_t(e.green * level / kFadeSteps);
    e.blue = uint8_t(e.blue * level / kFadeSteps);
    faded.SetEntries(&e, i, 1);
  }
  return faded;
}

// A resource held while a part shows. When the program ends meanwhile it is left to the
// shutdown, which may have let every resource go already.
template <class T>
class Held {
 public:
  explicit Held(T* resource) : resource_(resource) {}
  ~Held() {
    if (resource_ && !App().quit) resource_->Release();
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  T* operator->() const { return resource_; }
  T& operator*() const { return *resource_; }
  explicit operator bool() const { return resource_ != nullptr; }

 private:
  T* resource_;
};

// One part of the intro: its frames drawn in the middle of the screen in its palette, faded to
// the level asked for, a frame step after each.
class Part {
 public:
  explicit Part(const TBPalette& palette) : palette_(palette) {}

  template <class Draw>
  Outcome Show(Draw draw, int fade) {
    if (AppEnding()) return Outcome::kQuit;
    TBBuffer* screen = Screen();
    if (!screen) return Outcome::kQuit;
    TBBuffer::SetCurrent(screen);
    screen->SetClipRect(0, 0, screen->Width(), screen->Height());
    draw((screen->Width() - kAreaWidth) / 2, (screen->Height() - kAreaHeight) / 2);
    if (fade != shownFade_) {
      ShowPalette(*screen, Faded(palette_, fade));
      shownFade_ = fade;
    }
    AppStep(kFrameUnits);
    if (AppEnding()) return Outcome::kQuit;
    return KeyOrButtonPressed(TBWindow::Input()) ? Outcome::kEnded : Outcome::kGoOn;
  }

  // frames frames of the run of count animation frames from first, over and over, the fade
  // going from one level to the other.
  Outcome Play(TBAnim& anim, int first, int count, int frames, int fadeFrom, int fadeTo) {
    for (int i = 0; i < frames; ++i) {
      const int frame = first + (count > 0 ? i % count : 0);
      const int fade = fadeFrom + (fadeTo - fadeFrom) * (i + 1) / frames;
      const Outcome outcome = Show([&](int x, int y) { anim.DrawAnimFrame(frame, x, y, 0); }, fade);
      if (outcome != Outcome::kGoOn) return outcome;
    }
    return Outcome::kGoOn;
  }

 private:
  const TBPalette& palette_;
  int shownFade_ = -1;
};

bool LoadPalette(const char* name, TBPalette& palette) {
  if (palette.Load(name)) return true;
  TBDebugReport("The intro's palette \"%s\" could not be loaded.", name);
  return false;
}

// The still picture fades in, the light sweeps over it, it stays a moment and fades out.
Outcome Logo() {
  TBPalette palette;
  if (!LoadPalette("vantor.pal", palette)) return Outcome::kGoOn;
  Held<TBBitmapTable> picture(TBBitmapTable::Open("VANTOR.BMP", TBBitmapTable::kLoadOnAccess));
  const TBBitmap* still = picture ? picture->GetBitmap(0) : nullptr;
  Held<TBAnim> sweep(TBAnim::Load("VANTOR.ANM"));
  if (!still) {
    TBDebugReport("The maker's logo \"VANTOR.BMP\" could not be loaded.");
    return Outcome::kGoOn;
  }
  Part part(palette);
  const auto showStill = [&](int frames, int fadeFrom, int fadeTo) {
    for (int i = 0; i < frames; ++i) {
      const int fade = fadeFrom + (fadeTo - fadeFrom) * (i + 1) / frames;
      const Outcome outcome = part.Show([&](int x, int y) { TBBuffer::Current()->Draw(still, x, y, 0); }, fade);
      if (outcome != Outcome::kGoOn) return outcome;
    }
    return Outcome::kGoOn;
  };
  Outcome outcome = showStill(kFadeSteps, 0, kFadeSteps);
  if (outcome == Outcome::kGoOn && sweep) {
    outcome = part.Play(*sweep, sweep->FirstFrame(kLogoSweep), sweep->FrameCount(kLogoSweep),
                        sweep->FrameCount(kLogoSweep), kFadeSteps, kFadeSteps);
  }
  if (outcome == Outcome::kGoOn) outcome = showStill(20, kFadeSteps, kFadeSteps);
  if (outcome == Outcome::kGoOn) outcome = showStill(kFadeSteps, kFadeSteps, 0);
  return outcome;
}

// The river at dawn: the glitter fades in, the trout leaps, the glitter goes on, it fades out.
// Every run but the leap is a whole number of glitter loops, so the loop never jumps.
Outcome Title() {
  TBPalette palette;
  if (!LoadPalette("title2.pal", palette)) return Outcome::kGoOn;
  Held<TBAnim> title(TBAnim::Load("title2.ANM"));
  if (!title) {
    TBDebugReport("The title \"title2.ANM\" could not be loaded.");
    return Outcome::kGoOn;
  }
  TBAnim& anim = *title;
  PlayMusicPiece(kMusicTitle);
  const int glitter = anim.FirstFrame(kTitleGlitter), loop = anim.FrameCount(kTitleGlitter);
  const int leap = anim.FirstFrame(kTitleLeap), leapFrames = anim.FrameCount(kTitleLeap);
  Part part(palette);
  Outcome outcome = part.Play(anim, glitter, loop, 2 * loop, 0, kFadeSteps);
  if (outcome == Outcome::kGoOn) outcome = part.Play(anim, glitter, loop, loop, kFadeSteps, kFadeSteps);
  if (outcome == Outcome::kGoOn) outcome = part.Play(anim, leap, leapFrames, leapFrames, kFadeSteps, kFadeSteps);
  if (outcome == Outcome::kGoOn) outcome = part.Play(anim, glitter, loop, 9 * loop, kFadeSteps, kFadeSteps);
  if (outcome == Outcome::kGoOn) outcome = part.Play(anim, glitter, loop, 2 * loop, kFadeSteps, 0);
  return outcome;
}

// The intro film over the whole play window, in its own palette.
Outcome Film() {
  AppState& app = App();
  FollowSoundSwitchInFilms();
  TBAvi film;
  if (!app.play_window || !film.Play(app.play_window, kIntroFilm, 0, 0, 0, 0, kTBAviAsync)) {
    return Outcome::kGoOn;
  }
  // The film has its own sound.
  SoundStop(kMusicTitle);
  while (film.IsPlaying()) {
    AppStep(kFrameUnits);
    if (AppEnding()) return Outcome::kQuit;
    if (KeyOrButtonPressed(TBWindow::Input())) return Outcome::kEnded;
  }
  return Outcome::kGoOn;
}

void ClearScreen() {
  if (TBBuffer* screen = Screen()) screen->Clear(0);
}

}  // namespace

void RunIntro() {
  if (AppEnding() || !Screen()) return;
  for (Outcome (*part)() : {Logo, Title, Film}) {
    ClearScreen();
    if (part() == Outcome::kQuit) return;
  }
  ClearScreen();
  SoundStop(kMusicTitle);
  if (TBBuffer* screen = Screen(); screen && App().game_palette) ShowPalette(*screen, *App().game_palette);
}
