// The rod and lure catalogues and the lure the angler has on. They come with the tackle; until
// then there is nothing to choose.
#pragma once

// Reads the catalogues (the settings load).
void InitTackleCatalogues();
// The lure of the settings' "Lure ..." keys becomes the current one.
void SetCurrentLureFromCatalogue();
