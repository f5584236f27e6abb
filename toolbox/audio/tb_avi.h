// Film players. No film has been opened yet, so there is nothing to close.
#pragma once

class TBAvi {
 public:
  // Closes every player (when the application is deactivated or ends).
  static void CloseAll();
};
