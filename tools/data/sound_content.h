// Every sound number the game plays and how its file is made. tools/data/sounds/sounds.txt is
// the registry of these numbers; a test holds the two together.
#pragma once

#include <string>
#include <vector>

#include "tools/data/data_set.h"

enum class SoundKind { kEffect, kLoop, kMusic, kDigitalMusic };

struct GameSound {
  int number;
  std::string name;
  SoundKind kind;
};

const std::vector<GameSound>& GameSounds();
const char* SoundKindName(SoundKind kind);

// The files of one sound, by file name ("sx_3108.wav"; a music piece also its MIDI file).
// Digital music goes to the media directory; false with a message when it cannot be rendered.
bool MakeGameSound(const GameSound& sound, DataSet& data);

void AddSoundContent(DataSet& data);
