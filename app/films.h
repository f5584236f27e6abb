// The game's films: the intro film after the title, the tutorials of the Help menu (the casting
// demonstration among them) and a preview film for each river. Films are looked for by name in
// the media directory; one that is missing or does not play is passed over.
#pragma once

#include <cstdint>
#include <string>

inline constexpr const char* kIntroFilm = "Pondara.avi";

// Films play their sound while the game's sound effects are on.
void FollowSoundSwitchInFilms();

// Help menu commands 537, 4003 and 4007..4010.
bool IsTutorialCommand(uint32_t id);
// Plays the command's tutorial at 320 x 240 in the middle of the main window until its end, a
// key or a button; the game's sounds stop meanwhile, and the screen's palette and music come
// back afterwards.
void PlayTutorial(uint32_t id);

// "PREV%02d.AVI" with the river's number.
std::string PreviewFilmName(int river);
