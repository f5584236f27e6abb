#include "records/sign_in.h"

#include "app/screen_flow.h"

int SignIn(int kind, int mode) {
  // A new game or an opened one sets the kind of game; the player's information does not.
  if (mode == 0 || mode == 2) SetGameType(kind);
  return 1;
}
