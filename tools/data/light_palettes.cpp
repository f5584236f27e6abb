// Light by the hour: morning mist that lifts towards noon, the full sun of midday (the game
// palette itself under a clear fair sky), a reddening evening and a blue night; rain and cloud
// grey and dim it. Nothing goes black or glaring.
#include "tools/data/light_palettes.h"

#include <algorithm>
#include <cmath>

#include "tools/data/data_set.h"
#include "tools/data/palette_plan.h"
#include "world/day_light.h"

namespace {

struct Light {
  double brightness = 1;
  double tint[3] = {1, 1, 1};
  double haze = 0;  // share of the haze colour mixed in
  double hazeColour[3] = {0, 0, 0};
  double grey = 0;  // share of the colour's own grey mixed in
};

constexpr double kFloor = 6;  // no entry darker than this in any channel

Light LightOf(int slot, int weather, int sky) {
  Light l;
  if (slot < 9) {  // sunrise to mid-morning: mist lifting
    const double p = slot / 9.0;
    l.brightness = 0.66 + 0.34 * p;
    l.tint[0] = 1.0, l.tint[1] = 0.97, l.tint[2] = 1.03;
    l.haze = 0.38 * (1 - p);
    l.hazeColour[0] = 196, l.hazeColour[1] = 202, l.hazeColour[2] = 212;
  } else if (slot == 9) {  // midday: the game palette is drawn for it
  } else if (slot < 19) {  // afternoon into a red evening
    const double e = (slot - 10) / 8.0;
    const double red = sky == 2 ? 0.5 : 1.0;  // an overcast evening glows less
    l.brightness = 1.0 - 0.36 * e;
    l.tint[0] = 1.0 + 0.22 * e * red, l.tint[1] = 1.0 - 0.14 * e * red, l.tint[2] = 1.0 - 0.32 * e * red;
    l.haze = 0.20 * e * red;
    l.hazeColour[0] = 232, l.hazeColour[1] = 112, l.hazeColour[2] = 64;
  } else {  // after sunset
    l.brightness = 0.40;
    l.tint[0] = 0.72, l.tint[1] = 0.84, l.tint[2] = 1.18;
    l.haze = 0.12;
    l.hazeColour[0] = 24, l.hazeColour[1] = 34, l.hazeColour[2] = 70;
  }
  l.brightness *= (1 - 0.07 * weather) * (sky == 0 ? 1.0 : sky == 1 ? 0.96 : 0.88);
  l.grey = std::min(0.6, 0.12 * weather + (sky == 1 ? 0.10 : sky == 2 ? 0.30 : 0.0));
  return l;
}

TBPaletteEntry Lit(const TBPaletteEntry& c, const Light& l) {
  const double in[3] = {double(c.red), double(c.green), double(c.blue)};
  const double grey = 0.30 * in[0] + 0.59 * in[1] + 0.11 * in[2];
  uint8_t out[3];
  for (int k = 0; k < 3; ++k) {
    double v = in[k] + (grey - in[k]) * l.grey;
    v = v * l.brightness * l.tint[k];
    v = v + (l.hazeColour[k] * l.brightness - v) * l.haze;
    out[k] = uint8_t(std::lround(std::clamp(v, kFloor, 255.0)));
  }
  return {out[0], out[1], out[2], c.flags};
}

}  // namespace

TBPalette LightPalette(const TBPalette& base, int slot, int weather, int sky) {
  const Light light = LightOf(slot, weather, sky);
  TBPalette lit(base);
  for (int i = kLightFirstEntry; i < kLightFirstEntry + kLightEntryCount; ++i) {
    if (i >= palette_plan::kInterface.first && i <= palette_plan::kInterface.Last()) continue;
    const TBPaletteEntry e = Lit(base.Entry(i), light);
    lit.SetEntries(&e, i, 1);
  }
  return lit;
}

std::string LightPaletteFile(const TBPalette& base) {
  std::string file;
  file.reserve(size_t(kLightRecords) * kLightRecordBytes);
  for (int index = 0; index < kLightRecords; ++index) {
    const TBPalette lit = LightPalette(base, index % 20, index / 20 % 3, index / 60);
    for (int i = kLightFirstEntry; i < kLightFirstEntry + kLightEntryCount; ++i) {
      const TBPaletteEntry& e = lit.Entry(i);
      file += char(e.red), file += char(e.green), file += char(e.blue), file += char(e.flags);
    }
  }
  return file;
}

void AddLightPalettes(DataSet& data) { data.AddResource(kLightFileName, LightPaletteFile(FishingPalette())); }
