/*
 * Probes the river numbers from 0 up and keeps those found in one shared list, which the lookups
 * read. The list is therefore in ascending order, and it is empty until it has been built.
 */
#include "world/river_catalogue.h"

#include <algorithm>

#include "toolbox/resources/tb_volume.h"
#include "world/river_file.h"

namespace {

std::vector<int>& Catalogue() {
  static std::vector<int> rivers;
  return rivers;
}

constexpr int kLobbyRivers = 5;

}  // namespace

void BuildRiverCatalogue() {
  std::vector<int>& rivers = Catalogue();
  // Clearing first lets a second build replace the list instead of doubling it.
  rivers.clear();
  for (int n = 0; n < kMaxRivers; ++n) {
    if (TBFileExists(RiverFileName(n, 0))) rivers.push_back(n);
  }
}

int CatalogueCount() { return int(Catalogue().size()); }

int CatalogueRiver(int i) { return i >= 0 && i < CatalogueCount() ? Catalogue()[size_t(i)] : kNoRiver; }

int CatalogueIndexOf(int river) {
  const std::vector<int>& rivers = Catalogue();
  const auto it = std::find(rivers.begin(), rivers.end(), river);
  return it == rivers.end() ? -1 : int(it - rivers.begin());
}

std::vector<int> ExtraRivers() {
  const std::vector<int>& rivers = Catalogue();
  // With fewer than five entries, begin() + 5 would lie past the end.
  if (rivers.size() <= kLobbyRivers) return {};
  return {rivers.begin() + kLobbyRivers, rivers.end()};
}
