/*
 * Turns the kept fish into ready-made texts and picture numbers, so the window has only to draw
 * them.
 */
#include "records/log_book_list.h"

#include <cstdio>

#include "records/live_well_layout.h"
#include "records/live_well_texts.h"
#include "toolbox/resources/tb_text.h"
#include "world/fish_classes.h"


std::string FishName(int fishType) {
  const char* name = fishType >= 0 && fishType < kFishTypes ? TBText::Get(kFishNames + fishType) : nullptr;
  return name ? name : "";
}

int FishPictureOf(const FishRecord& fish, int prizeSize) {
  return live_well_layout::FishPicture(fish.species, fish.weight >= prizeSize, fish.favouritePicture);
}

LogBookList BuildLogBookList(const std::vector<const FishRecord*>& fish, const LiveWellRules& rules) {
  LogBookList list;
  const char* label = GameText(kTextEntryLabel);
  // A missing or empty label text falls back to a built-in format with the same arguments.
  if (!label || !*label) label = "%d. %s";
  int total = 0;
  for (const FishRecord* f : fish) {
    // Fish beyond the capacity are neither listed nor counted in the total.
    if (int(list.entries.size()) >= rules.capacity) break;
    LogBookEntry entry;
    entry.fish = f;
    char text[128];
    // The place counts from 1, and snprintf cuts a label at 127 characters.
    std::snprintf(text, sizeof text, label, int(list.entries.size()) + 1, FishName(f->species).c_str());
    entry.label = text;
    const int value = DisplayedValue(*f, rules);
    entry.value = ValueText(value, rules.byLength);
    int common = 0, prize = 0;
    SpeciesParameters(f->species, common, prize);
    entry.picture = FishPictureOf(*f, prize);
    // Adds the displayed values, so the total uses the same unit as the lines.
    total += value;
    list.entries.push_back(std::move(entry));
  }
  list.total = ValueText(total, rules.byLength);
  return list;
}
