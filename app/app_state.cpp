/*
 * Holds the one AppState, whose reset frees none of its pointers.
 */
#include "app/app_state.h"

namespace {
AppState g_app;
}

AppState& App() { return g_app; }
void ResetAppState() { g_app = AppState{}; }
