// Network games and the chat window. They come with the multiplayer sessions; until then no
// connection can be made and a network game never starts.
#pragma once

#include <cstdint>

#include "platform/window_types.h"

// Kinds of network game.
constexpr int kNetworkLocal = 1;
constexpr int kNetworkModem = 2;
constexpr int kNetworkOnline = 3;

// 0 started as the host, 1 started as a guest waiting for the host, -1 failed.
int StartNetworkGame(int kind);
// Ends the network game, if one runs.
void LeaveNetworkGame();
// A running network game whose players are all there.
bool NetworkGameReady();
plat::LResult NetworkGameStep(plat::LParam argument);
// The chat window, none while it is closed.
plat::WindowHandle ChatWindow();
void OpenChatWindow();
// The chat window's message for a key it should take (7096: Tab or Escape, 7098: a character).
constexpr uint32_t kChatKeyRequest = 7096;
constexpr uint32_t kChatCharacterRequest = 7098;
constexpr uint32_t kChatActivate = 2524;
