// The help bubbles' texts "DESCRIPT.RES": one line per button that has a help text, numbered
// from 130001 on without gaps, each the button's id and its text.
#pragma once

#include <string>
#include <vector>

#include "tools/data/data_set.h"

struct ButtonHelp {
  int id;            // the button's hotspot id
  const char* text;  // "\n" starts a new line in the bubble
};

const std::vector<ButtonHelp>& ButtonHelpTexts();

// An entry as the bubble reads it: the id right-aligned in five places, ": ", then the text
// from the eighth character on. False for an id that does not fit those five places.
bool FormatButtonHelp(const ButtonHelp& help, std::string& line);

void AddHelpContent(DataSet& data);
