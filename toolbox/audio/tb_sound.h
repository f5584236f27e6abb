// Sound by number: every sound and music piece belongs to a device that owns a range of numbers.
// Until devices are created every number is unowned: calls set status 15 and do nothing.
#pragma once

int SoundPlay(int n, int priority, int flags, int pan, int volume, int frequency);
int SoundStop(int n);          // -1: every device
int SoundLoad(int n);
int SoundUnload(int n);        // -1: every device
int SoundIsPlaying(int n);
int SoundEnable(int n, int on);   // -1: every device
int SoundSuspend(int n, int on);  // -1: every device
void SoundUpdate();   // each device's periodic work, once per frame
void SoundShutdown(); // destroys every device
