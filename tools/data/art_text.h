// Lettering for drawn pictures: a line of text as an anti-aliased cover mask, set from the
// free TrueType faces at any size.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct TextMask {
  int width = 0;
  int height = 0;
  int baseline = 0;            // row of the baseline
  std::vector<float> cover;    // 0 to 1, rows top first

  float At(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0.f : cover[size_t(y) * width + x];
  }
};

// The text in the face (a name TBFindFontFiles knows) with an em of pixelSize pixels, tracking
// extra pixels between letters and margin empty pixels all round. False when no face is found.
bool RenderTextMask(std::string_view face, int weight, int pixelSize, std::string_view text, int tracking, int margin,
                    TextMask& mask);
