/*
 * Answers 1 at once, without asking the player or writing anything.
 */
#include "records/saved_games.h"

int SaveGame() { return 1; }
