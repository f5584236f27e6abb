/*
 * Holds the global status, which keeps its value until the next set; reading does not clear it.
 */
#include "toolbox/core/tb_status.h"

namespace {
int g_status = kTBOk;
}

int TBGetStatus() { return g_status; }
void TBSetStatus(int code) { g_status = code; }
