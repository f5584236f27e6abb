// Screen requests: private message 9216 to the main window (or the play window, where the
// buttons of the menu screens live) with the request in wParam and an argument in lParam. A
// button's request carries its result bits; the program asks with 1 when no question should be
// put to the player.
#pragma once

#include <cstdint>

enum ScreenRequest : uint32_t {
  // The main menu (interface 1000).
  kRequestExit = 1002,
  kRequestGoFishScreen = 1003,
  kRequestHowTo = 1004,
  kRequestWebPage = 1005,
  kRequestOnlineScreen = 1006,
  kRequestPreviews = 1007,
  kRequestMainMenu = 2000,
  // The go fish screen (interface 3000).
  kRequestGoFishBack = 3001,
  kRequestFishingTrip = 3002,
  kRequestTournament = 3003,
  kRequestCareer = 3004,
  kRequestHallOfFame = 3005,
  // The online screen (interface 30000).
  kRequestOnlineBack = 30001,
  kRequestModemGame = 30002,
  kRequestLocalNetworkGame = 30003,
  kRequestOnlineTournament = 30004,
  // From the screens of the river views and the competitions.
  kRequestCheckIn = 5004,
  kRequestStatus = 6000,
  kRequestConditionsSignIn = 13002,
  kRequestConditionsStatus = 13011,
  // The river selection's list button (command 35003) chose an entry; its argument is the
  // command's high word.
  kRequestRiverListCommand = 35048,
  kRequestRiverMap = 42100,
  kRequestNetworkStep = 42101,
  // Sent to the preview window to end it.
  kRequestEndPreviews = 44305,
};

// The program's own argument.
constexpr intptr_t kRequestByProgram = 1;
