// The TBF files the game opens, rendered from the free TrueType faces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/data/data_set.h"

struct GameFont {
  const char* file;  // the name the game opens
  const char* face;  // the face name asked for
  int32_t height;    // cell height in pixels
  int32_t weight;
};

const std::vector<GameFont>& GameFonts();

// The whole TBF file of one font; false when the face cannot be rendered.
bool RenderGameFont(const GameFont& font, std::string& file);

void AddFontContent(DataSet& data);
