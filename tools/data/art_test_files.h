// For tests of the drawn pictures: a content step's files written to a scratch directory, and
// frames of its animations drawn into buffers.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "toolbox/graphics/tb_anim.h"
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/resources/tb_test_files.h"
#include "tools/data/data_set.h"

class ArtStepTest : public TBScratchDirTest {
 protected:
  // The step runs once for all tests of the program: drawing the intro takes a while.
  void RunStep(void (*step)(DataSet&)) {
    static std::map<void (*)(DataSet&), DataSet> made;
    if (!made.count(step)) step(made[step]);
    const DataSet& data = made[step];
    ASSERT_TRUE(data.errors.empty()) << data.errors.front();
    for (const auto& [name, bytes] : data.resource_entries) WriteFile(name, bytes);
  }
  void TearDown() override {
    TBResource::DestroyAll();
    TBScratchDirTest::TearDown();
  }
  TBAnim* Load(const std::string& name) { return TBAnim::Load(Path(name)); }
  TBPalette Palette(const std::string& name) {
    TBPalette palette;
    EXPECT_TRUE(palette.Load(Path(name).c_str())) << name;
    return palette;
  }
};

// A frame drawn on index 0 at the animation's corner, as rows of indices.
inline std::vector<uint8_t> DrawnFrame(TBAnim& anim, int frame) {
  TBBuffer buffer(anim.Width(), anim.Height(), true, 8);
  TBBuffer* previous = TBBuffer::SetCurrent(&buffer);
  anim.DrawAnimFrame(frame, 0, 0, 0);
  TBBuffer::SetCurrent(previous == &buffer ? nullptr : previous);
  std::vector<uint8_t> pixels;
  for (int y = 0; y < buffer.Height(); ++y)
    for (int x = 0; x < buffer.Width(); ++x) pixels.push_back(uint8_t(buffer.GetPixel(x, y)));
  return pixels;
}

inline std::set<int> IndicesUsed(const std::vector<uint8_t>& pixels) {
  bool seen[256] = {};
  for (uint8_t p : pixels) seen[p] = true;
  std::set<int> used;
  for (int i = 0; i < 256; ++i)
    if (seen[i]) used.insert(i);
  return used;
}
