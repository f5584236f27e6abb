// The sound numbers the shell of the game plays (the full list is tools/data/sounds/sounds.txt).
#pragma once

inline constexpr int kSoundClick = 3108;
inline constexpr int kMusicTitle = 1001;
inline constexpr int kMusicMenus = 1002;

// Starts a looping music piece unless it is playing already.
void PlayMusicPiece(int piece);
// The menu screens' music; the title music while the intro runs.
inline void PlayMenuMusic() { PlayMusicPiece(kMusicMenus); }
