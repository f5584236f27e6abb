/*
 * Picks a tip by weight and shows it, or the index of tips, in a message dialog. The choice is
 * kept apart from the dialog, so it can be tested with plain numbers.
 */
#include "fishing/pro_tips.h"

#include <array>

#include "toolbox/core/tb_random.h"
#include "toolbox/resources/tb_text.h"
#include "toolbox/ui/tb_message_dialog.h"

namespace {

constexpr int kTextOk = 3;
// By tip, from kFirstProTipText: reading water, drag, rod and strain come up most.
constexpr std::array<int, 10> kWeights = {5, 4, 3, 2, 3, 2, 3, 2, 1, 4};

int TotalWeight() {
  int total = 0;
  for (int w : kWeights) total += w;
  return total;
}

}  // namespace

int PickProTip(unsigned random) {
  // The weights add up to 29, so pick is 0 to 28. A pick of 6 passes the first weight, leaving 1,
  // and lands on the second tip.
  int pick = int(random % unsigned(TotalWeight()));
  for (size_t i = 0; i < kWeights.size(); ++i) {
    if (pick < kWeights[i]) return kFirstProTipText + int(i);
    pick -= kWeights[i];
  }
  return kFirstProTipText;
}

void ShowProTip() { MessageDialog(GameText(PickProTip(TBRandom())), GameText(kTextOk), nullptr, nullptr); }

void ShowProTipIndex() { MessageDialog(GameText(kProTipIndexText), GameText(kTextOk), nullptr, nullptr); }
