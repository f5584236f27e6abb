/*
 * Answers a start of any kind with a screen notice and -1; NetworkGameStep hands its argument back
 * unchanged.
 */
#include "net/network_game.h"

#include "app/menu_screens.h"
#include "toolbox/resources/tb_text.h"

int StartNetworkGame(int) {
  ShowScreenNotice(GameText(52));
  return -1;
}
void LeaveNetworkGame() {}
bool NetworkGameReady() { return false; }
plat::LResult NetworkGameStep(plat::LParam argument) { return argument; }
plat::WindowHandle ChatWindow() { return plat::kNoWindow; }
void OpenChatWindow() {}
