/*
 * Checks for a playing piece first, so repeated calls never restart it.
 */
#include "app/sound_numbers.h"

#include "toolbox/audio/tb_sound.h"

void PlayMusicPiece(int piece) {
  if (!SoundIsPlaying(piece)) SoundPlay(piece, 0, kTBSoundLoop, 0, -1, 0);
}
