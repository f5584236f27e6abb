// The fixed names of the tackle: the rods by type, action and line, the lure and fly categories,
// their types and patterns, and the sizes. They are the menu's texts, and the data builder
// writes the catalogues "rods_new.res" and "lure_fly.res" from the same tables so both agree.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace tackle {

constexpr int kRodTypes = 3;
constexpr int kMaxActions = 9;
constexpr int kMaxLines = 5;
constexpr int kMaxLineTypes = 2;
constexpr int kRodCount = 59;
constexpr int kFlyRodType = 2;

constexpr int kCategories = 9;
constexpr int kFirstFlyCategory = 5;
constexpr int kMaxTypes = 8;
constexpr int kMaxPatterns = 8;
constexpr int kLureSizes = 3;
constexpr int kFlySizes = 13;       // size indices 0..12: hook "1/0", 2, 4, .. 24
constexpr int kMaxPatternSizes = 6;  // sizes listed per fly pattern

struct RodAction {
  std::string_view name;
  std::span<const std::string_view> lines;
};
struct RodType {
  std::string_view name;
  std::span<const RodAction> actions;
};
struct LureType {
  std::string_view name;  // the category's name for a category of one type
  std::span<const std::string_view> patterns;
};
struct LureCategory {
  std::string_view name;
  std::span<const LureType> types;
};

std::span<const RodType> RodTypes();
std::span<const LureCategory> LureCategories();
// "Floating", "Sink-tip".
std::span<const std::string_view> LineTypeNames();
// "Small", "Medium", "Large".
std::span<const std::string_view> LureSizeNames();
// "1/0", "2", .. "24" by size index.
std::string_view FlySizeName(int size_index);

// The breaking strength of the rod's line in tenths of a pound; 0 for a number that is no rod.
int LineStrength(uint32_t rod_number);

inline bool IsFlyCategory(uint32_t category) { return category >= kFirstFlyCategory && category < kCategories; }

}  // namespace tackle
