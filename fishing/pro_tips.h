// Pro tips from the control panel's tip button: a tip drawn at random (the ones a new angler
// needs most come up most often) or the index of them all, each in the game's message dialog.
// The films behind the tips are not part of the game yet; the texts stand for them.
#pragma once

constexpr int kProTipIndexText = 1300;
constexpr int kFirstProTipText = 1301;

// The tip a random number (0 .. 65535) picks by the tips' weights: a text number.
int PickProTip(unsigned random);
void ShowProTip();
void ShowProTipIndex();
