#include "fishing/tackle_catalogue.h"

void InitTackleCatalogues() {}
void SetCurrentLureFromCatalogue() {}
