// The lure and fly pictures: each drawn from its kind (a spinner's blade, a spoon's bowl, a
// plug's body and lip, a jig's head and tail; a nymph's segments, a dry fly's hackle and wings,
// a streamer's long wing) in the colours its name gives, in interface colours so that they look
// the same in every palette. The small variants are half size, the dark ones a shade down.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "fishing/tackle_names.h"
#include "tools/data/bitmap_writer.h"
#include "tools/data/palette_plan.h"
#include "tools/data/tackle_content.h"
#include "tools/data/tackle_pictures.h"

using namespace tackle;

namespace {

constexpr int kSize = 48;
constexpr float kPi = 3.14159265f;

struct Ramp {
  int base;
  int count;
  uint8_t At(float t) const { return uint8_t(base + std::clamp(int(std::lround(t * float(count - 1))), 0, count - 1)); }
};
namespace plan = palette_plan;
constexpr Ramp kGrey{plan::kInterfaceGreys, 16};
constexpr Ramp kWood{plan::kInterfaceWood, 8};
constexpr Ramp kGold{plan::kInterfaceGold, 6};
constexpr Ramp kRed{plan::kInterfaceRed, 4};
constexpr Ramp kGreen{plan::kInterfaceGreen, 4};
constexpr Ramp kBlue{plan::kInterfaceBlue, 4};
constexpr Ramp kSilver{plan::kInterfaceGreys + 8, 8};
constexpr Ramp kBlack{plan::kInterfaceGreys, 5};

// The colour a word of the pattern's name stands for.
Ramp RampOfWord(std::string_view word, Ramp fallback) {
  struct Word {
    const char* text;
    Ramp ramp;
  };
  static const Word kWords[] = {
      {"Gold", kGold},     {"Brass", kGold},       {"Yellow", kGold},   {"Silver", kSilver}, {"Nickel", kSilver},
      {"White", kSilver},  {"Pearl", kSilver},     {"Grey", kSilver},   {"Cream", kSilver},  {"Light", kSilver},
      {"Copper", kWood},   {"Brown", kWood},       {"Tan", kWood},      {"Orange", kRed},    {"Pumpkin", kWood},
      {"Ginger", kWood},   {"Red", kRed},          {"Pink", kRed},      {"Purple", kRed},    {"Fire", kRed},
      {"Green", kGreen},   {"Olive", kGreen},      {"Chartreuse", kGreen}, {"Peacock", kGreen}, {"Blue", kBlue},
      {"Black", kBlack},   {"Dark", kBlack},       {"Rainbow", kBlue},  {"Perch", kGreen},   {"Crawdad", kWood},
  };
  for (const Word& w : kWords) {
    if (word.find(w.text) != std::string_view::npos) return w.ramp;
  }
  return fallback;
}

// The first and second colour words of a name.
std::pair<Ramp, Ramp> ColoursOf(std::string_view name, Ramp fallback) {
  std::vector<Ramp> found;
  size_t start = 0;
  while (start < name.size() && found.size() < 2) {
    const size_t end = std::min(name.find_first_of(" /-'", start), name.size());
    const Ramp none{-1, 0};
    const Ramp ramp = RampOfWord(name.substr(start, end - start), none);
    if (ramp.base >= 0) found.push_back(ramp);
    start = end + 1;
  }
  if (found.empty()) found.push_back(fallback);
  return {found[0], found.size() > 1 ? found[1] : found[0]};
}

class Sketch {
 public:
  Sketch() : picture_(kSize, kSize, 1) {}
  void Dot(int x, int y, uint8_t index) {
    if (x >= 0 && y >= 0 && x < kSize && y < kSize) picture_.Row(y)[x] = index;
  }
  // An ellipse turned by angle, lit from the top left.
  void Ellipse(float cx, float cy, float rx, float ry, float angle, Ramp ramp) {
    const float c = std::cos(angle), s = std::sin(angle);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
        const float u = (dx * c + dy * s) / rx, v = (-dx * s + dy * c) / ry;
        const float d = u * u + v * v;
        if (d <= 1) Dot(x, y, ramp.At(1.f - 0.5f * (d + 0.5f * (u + v + 2) / 4)));
      }
    }
  }
  void Line(float x0, float y0, float x1, float y1, float width, uint8_t index) {
    const int steps = int(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)) * 2) + 1;
    for (int i = 0; i <= steps; ++i) {
      const float t = float(i) / float(steps);
      const float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
      for (float ox = -width / 2; ox <= width / 2; ox += 0.5f) {
        for (float oy = -width / 2; oy <= width / 2; oy += 0.5f) Dot(int(x + ox), int(y + oy), index);
      }
    }
  }
  // A hook: shank from (x, y) to the right, the bend turning up, the point.
  void Hook(float x, float y, float length) {
    const uint8_t steel = kGrey.At(0.55f);
    Line(x, y, x + length, y, 1, steel);
    for (int a = 0; a <= 12; ++a) {
      const float t = kPi / 2 - float(a) * kPi / 12;
      Dot(int(x + length + 5 * std::cos(t)), int(y + 5 - 5 * std::sin(t)), steel);
    }
    Line(x + length, y + 10, x + length - 4, y + 5, 1, steel);
  }
  void Treble(float x, float y) {
    Hook(x - 6, y, 4);
    Line(x - 2, y, x - 6, y + 7, 1, kGrey.At(0.5f));
  }
  BitmapPicture Take() { return std::move(picture_); }

 private:
  BitmapPicture picture_;
};

BitmapPicture LurePicture(int category, int type, std::string_view name) {
  Sketch s;
  const auto [main, second] = ColoursOf(name, kSilver);
  switch (category) {
    case 0:  // spinner: shaft, beads, a turning blade, a treble
      s.Line(6, 24, 36, 24, 1, kGrey.At(0.7f));
      s.Ellipse(18, 17, 9, 5, -0.5f, main);
      for (int b = 0; b < 3; ++b) s.Ellipse(24.f + 3.f * float(b), 24, 2, 2, 0, second);
      if (type == 1) s.Ellipse(30, 24, 3, 3, 0, kGrey);
      if (type == 2) {
        for (int h = 0; h < 6; ++h) s.Line(34, 24, 46, 20.f + 2.f * float(h), 1, second.At(0.3f + 0.1f * float(h)));
      }
      s.Treble(42, 26);
      break;
    case 1:  // spoon: a curved bowl, a stripe, a hook at the tail
      s.Ellipse(22, 22, 16, 8, 0.25f, main);
      s.Line(10, 19, 34, 25, 2, second.At(0.8f));
      s.Dot(7, 18, kGrey.At(0.3f));
      s.Treble(44, 28);
      break;
    case 2:  // plug: a fish body, its eye and lip, two trebles
      s.Ellipse(24, 20, 16, 6, 0, main);
      s.Line(10, 23, 38, 23, 1, second.At(0.4f));
      s.Dot(12, 18, kBlack.At(0));
      s.Line(6, 22, type == 0 ? 1 : 4, type == 0 ? 30 : 25, type == 0 ? 3 : 2, kSilver.At(0.9f));
      s.Treble(20, 28);
      s.Treble(42, 22);
      break;
    case 3:  // jig: a round head on the hook, a marabou or curly tail
      s.Hook(8, 22, 24);
      s.Ellipse(10, 22, 6, 6, 0, main);
      for (int t = 0; t < 5; ++t) {
        const float y = 20.f + float(t);
        s.Line(16, y, 40, y + 6.f * std::sin(float(t)), 2, second.At(0.4f + 0.1f * float(t)));
      }
      break;
    default:  // drift baits: a worm, a shrimp or eggs; bobbers with or without wings
      if (type == 0) {
        if (name.find("Worm") != std::string_view::npos || name.find("shrimp") != std::string_view::npos) {
          for (int i = 0; i < 24; ++i) s.Ellipse(8.f + float(i) * 1.3f, 22.f + 5.f * std::sin(float(i) / 4), 3, 3, 0, main);
        } else {
          const int eggs = name.find("Cluster") != std::string_view::npos ? 4 : 1;
          for (int e = 0; e < eggs; ++e) s.Ellipse(18.f + float(e % 2) * 7, 18.f + float(e / 2) * 7, 5, 5, 0, main);
        }
        s.Hook(10, 30, 22);
      } else {
        s.Line(4, 22, 44, 22, 1, kGrey.At(0.6f));
        s.Ellipse(22, 22, 9, 9, 0, main);
        if (type == 2) {
          s.Ellipse(22, 11, 3, 7, 0.6f, second);
          s.Ellipse(22, 33, 3, 7, -0.6f, second);
        }
        s.Treble(42, 24);
      }
      break;
  }
  return s.Take();
}

enum class FlyShape { kNymph, kEmerger, kDry, kCaddisAdult, kStreamer, kHopper, kScud, kMidge };

FlyShape ShapeOf(int category, int type) {
  switch (category * 10 + type) {
    case 50: case 60: case 70: return FlyShape::kNymph;
    case 51: case 71: return FlyShape::kEmerger;
    case 52: case 61: return FlyShape::kCaddisAdult;
    case 72: return FlyShape::kDry;
    case 81: return FlyShape::kHopper;
    case 82: return FlyShape::kScud;
    case 84: return FlyShape::kMidge;
    default: return FlyShape::kStreamer;
  }
}

BitmapPicture FlyPicture(int category, int type, std::string_view name) {
  Sketch s;
  const auto [main, second] = ColoursOf(name, kWood);
  s.Hook(8, 30, 26);
  switch (ShapeOf(category, type)) {
    case FlyShape::kNymph:  // a tapered body in segments, a thorax, legs and a short tail
      for (int i = 0; i < 7; ++i) s.Ellipse(12.f + 3.f * float(i), 29, 2.f + 0.4f * float(i), 2.f + 0.4f * float(i), 0, main);
      s.Ellipse(36, 29, 5, 5, 0, second);
      s.Line(36, 31, 40, 37, 1, kBlack.At(0.5f));
      s.Line(34, 31, 30, 37, 1, kBlack.At(0.5f));
      s.Line(10, 29, 4, 27, 1, main.At(0.3f));
      break;
    case FlyShape::kEmerger:  // a body hanging under a short tuft of wing
      s.Ellipse(22, 31, 11, 3, 0.1f, main);
      s.Ellipse(33, 25, 4, 6, -0.4f, kSilver);
      break;
    case FlyShape::kDry:  // tail, slim body, a ring of hackle and upright wings
      s.Line(12, 28, 2, 26, 1, second.At(0.6f));
      s.Ellipse(20, 28, 9, 2.5f, 0, main);
      for (int a = 0; a < 16; ++a) {
        const float t = float(a) * kPi / 8;
        s.Line(31, 28, 31 + 9 * std::cos(t), 28 + 9 * std::sin(t), 1, kWood.At(0.6f));
      }
      s.Ellipse(29, 14, 3, 8, -0.2f, kSilver);
      s.Ellipse(34, 14, 3, 8, 0.2f, second);
      break;
    case FlyShape::kCaddisAdult:  // a tent of wing laid back over the body
      s.Ellipse(24, 29, 10, 3, 0, main);
      s.Ellipse(22, 24, 14, 5, 0.15f, second.base == main.base ? kWood : second);
      s.Line(34, 26, 44, 20, 1, kBlack.At(0.6f));
      break;
    case FlyShape::kStreamer:  // a long wing trailing far behind the hook
      s.Ellipse(30, 28, 10, 3, 0, second);
      s.Ellipse(18, 25, 17, 4, 0.05f, main);
      s.Ellipse(40, 28, 4, 4, 0, kGold);
      s.Dot(41, 27, kBlack.At(0));
      break;
    case FlyShape::kHopper:  // a fat body and kicking legs
      s.Ellipse(24, 26, 12, 6, 0, main);
      s.Line(26, 24, 14, 14, 2, second.At(0.5f));
      s.Line(14, 14, 8, 26, 1, second.At(0.5f));
      break;
    case FlyShape::kScud:  // a curled back in segments
      for (int i = 0; i < 9; ++i) {
        const float t = float(i) / 8 * kPi;
        s.Ellipse(24 - 12 * std::cos(t), 30 - 8 * std::sin(t), 4, 4, 0, main);
      }
      break;
    case FlyShape::kMidge:  // a thin body and a tuft
      s.Ellipse(22, 30, 8, 1.5f, 0, main);
      s.Ellipse(31, 27, 2, 3, 0, kSilver);
      break;
  }
  return s.Take();
}

BitmapPicture Halved(const BitmapPicture& picture) {
  BitmapPicture small(picture.width / 2, picture.height / 2, 1);
  for (int y = 0; y < small.height; ++y) {
    for (int x = 0; x < small.width; ++x) {
      // The darker of the pixels keeps thin lines; transparent only when all four are.
      uint8_t pick = 0;
      for (int k = 0; k < 4; ++k) {
        const uint8_t v = picture.Row(2 * y + k / 2)[2 * x + k % 2];
        if (v != 0 && (pick == 0 || v < pick)) pick = v;
      }
      small.Row(y)[x] = pick;
    }
  }
  return small;
}

// Two steps darker within each colour's own ramp.
BitmapPicture Darkened(BitmapPicture picture) {
  for (uint8_t& v : picture.pixels) {
    for (const Ramp& ramp : {kGrey, kWood, kGold, kRed, kGreen, kBlue}) {
      if (v >= ramp.base && v < ramp.base + ramp.count) {
        v = uint8_t(std::max(ramp.base, v - 2));
        break;
      }
    }
  }
  return picture;
}

bool AddTable(DataSet& data, const std::string& name, const std::vector<BitmapPicture>& pictures) {
  const TBPalette palette = FishingPalette();
  std::string bytes;
  if (!WriteTbb(pictures, &palette, bytes)) {
    data.Fail(name + ": the pictures cannot be written");
    return false;
  }
  data.AddResource(name, std::move(bytes));
  return true;
}

}  // namespace

BitmapPicture TacklePicture(int category, int type, std::string_view pattern) {
  return IsFlyCategory(uint32_t(category)) ? FlyPicture(category, type, pattern) : LurePicture(category, type, pattern);
}

void AddTacklePictures(DataSet& data) {
  std::vector<BitmapPicture> lures, flies;
  const auto categories = LureCategories();
  for (size_t c = 0; c < categories.size(); ++c) {
    for (size_t t = 0; t < categories[c].types.size(); ++t) {
      for (std::string_view pattern : categories[c].types[t].patterns) {
        if (IsFlyCategory(uint32_t(c))) {
          flies.push_back(FlyPicture(int(c), int(t), pattern));
        } else {
          lures.push_back(LurePicture(int(c), int(t), pattern));
        }
      }
    }
  }
  for (const auto& [set, full, small, dark] : {std::tuple{&lures, "lures.tbb", "smlure.tbb", "dklure.tbb"},
                                                std::tuple{&flies, "flys.tbb", "smfly.tbb", "dkfly.tbb"}}) {
    std::vector<BitmapPicture> smalls, darks;
    for (const BitmapPicture& p : *set) {
      smalls.push_back(Halved(p));
      darks.push_back(Darkened(Halved(p)));
    }
    if (!AddTable(data, full, *set) || !AddTable(data, small, smalls) || !AddTable(data, dark, darks)) return;
  }
}
