// The game's message dialog: a modal box in the game's own style (a wooden frame around a panel,
// the text centred with a drop shadow, up to three buttons labelled by the caller) that blocks
// until the player answers. Callers give the affirmative answer as label 1 and the negative as
// label 2; a plain notice gives one label or none.
//
// Pictures "DIALOG.BMP", font "GENERIC.TBF" and palette "DIALOG.PAL" are loaded on the first call
// and kept until ReleaseMessageDialog. User-interface thread only; not re-entrant.
#pragma once

#include <cstdint>

#include "toolbox/core/tb_types.h"

class TBFont;

// Hotspot ids (and the group of all of them).
constexpr uint32_t kTBMessageDialogId = 51700;
constexpr uint32_t kTBMessageDialogButton1 = 51701;
constexpr uint32_t kTBMessageDialogButton2 = 51702;
constexpr uint32_t kTBMessageDialogButton3 = 51703;

// 1 for button 1, 0 for button 2, 2 for button 3; -1 when a dialog without buttons was clicked or
// closed with Enter or Escape, and -1 at once for no text. Label 3 counts only with labels 1 and
// 2. When the dialog cannot be put to the player (one is already up, the program is quitting,
// no buffer), or the host window is closed while it is up, the result is 1 at once, so that
// shutdown never waits on a question; callers whose
// question guards something that cannot be undone check MessageDialogWasShown. A host that
// answers message boxes itself (a scripted run) answers the dialog in their place.
int MessageDialog(const char* text, const char* label1, const char* label2, const char* label3);
// Whether the last MessageDialog was answered by the player.
bool MessageDialogWasShown();
// Releases the pictures, the font, the palette and a dialog buffer left over.
void ReleaseMessageDialog();
// The closing key or click belongs to a dialog: what it left in the input state must not act on
// the screen underneath. Modal dialogs of the game call it when they end too.
void ForgetClosingInput();

// What the program does for the dialog while it waits: the quit test, and the services of its
// frame step that keep going in a modal loop (joystick, keyboard state, network messages).
struct TBMessageDialogHooks {
  bool (*quitting)() = nullptr;
  void (*idle)() = nullptr;
};
void SetMessageDialogHooks(const TBMessageDialogHooks& hooks);

// The dialog's geometry for a text and labels in a font (none: every measure counts as 8).
struct TBMessageDialogLayout {
  int32_t width = 0;
  int32_t height = 0;
  TBRect text;          // the text block, drawn with its shadow 2 pixels to the right and below
  TBRect buttons[3];    // empty for an absent button
};
TBMessageDialogLayout LayoutMessageDialog(const char* text, const char* const labels[3], TBFont* font);
