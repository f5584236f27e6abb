// Signing in: the angler chooses a name and a saved game. Anglers and saved games come later;
// until then everybody fishes as the guest and a sign-in always succeeds.
#pragma once

// kind: 0 fishing trip, 1 tournament, 2 career. mode: 0 a new game, 2 open, 3 remove, 4 the
// player's information. Non-zero when the angler signed in; the game type becomes the kind.
int SignIn(int kind, int mode);
