/*
 * Keeps the two animations as a pair in file-level pointers, so after a load either both are set
 * or both are null.
 */
#include "world/drifting_debris.h"

#include "toolbox/core/tb_debug.h"
#include "toolbox/graphics/tb_anim.h"

namespace {
TBAnim* g_leaf = nullptr;
TBAnim* g_stick = nullptr;
}  // namespace

bool LoadDriftingDebris() {
  FreeDriftingDebris();
  g_leaf = TBAnim::Load("LEAF.ANM");
  g_stick = TBAnim::Load("STICK.ANM");
  if (g_leaf && g_stick) return true;
  // A leaf that did load means the sticks failed; if both failed, only the leaves are reported.
  TBDebugReport("The drifting %s could not be loaded.", g_leaf ? "sticks \"STICK.ANM\"" : "leaves \"LEAF.ANM\"");
  FreeDriftingDebris();
  return false;
}

void FreeDriftingDebris() {
  if (g_leaf) g_leaf->Release();
  if (g_stick) g_stick->Release();
  g_leaf = g_stick = nullptr;
}
