// "LAKBIRD.BIN": the bird set of each river as the game has it built in, so that a player can see
// and change which rivers hear which birds.
#include <string>

#include "tools/data/data_set.h"
#include "world/bird_sets.h"

void AddBirdContent(DataSet& data) {
  const BirdSets sets = BuiltInBirdSets();
  data.AddResource(kBirdSetFile, std::string(sets.begin(), sets.end()));
}
