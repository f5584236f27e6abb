// The tackle's content: the catalogues and the lure and fly pictures.
#pragma once

#include <string>
#include <vector>

#include "tools/data/data_set.h"

// What the catalogue says of a fly pattern (hook sizes by number, 0 for "1/0").
struct FlyPattern {
  int smallest = 0;
  int largest = 0;
  bool sinks = false;
  const char* first_class = "None";
  const char* second_class = "None";
};
FlyPattern FlyPatternOf(int category, int type, int pattern);

// The lines of "rods_new.res" and "lure_fly.res".
std::vector<std::string> RodCatalogueLines();
std::vector<std::string> LureCatalogueLines();

// "lures.tbb" and "flys.tbb" with their small and dark variants.
void AddTacklePictures(DataSet& data);
// The tackle window's art, palette and interfaces.
void AddTackleWindowContent(DataSet& data);
