/*
 * Keeps one shared skill setting whose level and factors move together: choosing a level
 * overwrites the factors, and changing a factor recomputes the level.
 */
#include "world/skill.h"

#include <algorithm>
#include <numeric>

SkillSetting& Skill() {
  static SkillSetting skill;
  return skill;
}

void SetSkillLevel(SkillSetting& skill, int level) {
  skill.level = std::clamp(level, 0, kSkillLevels - 1);
  skill.factors.fill(50 * skill.level);
}

void SetSkillFactor(SkillSetting& skill, int factor, int value) {
  if (factor < 0 || factor >= kSkillFactorCount) return;
  skill.factors[size_t(factor)] = std::clamp(value, 0, 100);
  skill.level = SkillLevelOf(skill.factors);
}

int SkillLevelOf(const std::array<int, kSkillFactorCount>& factors) {
  // Compared as sums, so the average is never rounded before the test.
  const int sum = std::accumulate(factors.begin(), factors.end(), 0);
  if (sum < 25 * kSkillFactorCount) return 0;
  if (sum < 75 * kSkillFactorCount) return 1;
  return 2;
}

int SliderPercent(int offset, int track) {
  if (track <= 0) return 0;
  // Multiplying before dividing keeps the fraction: 97 of 194 gives 9700 / 194 = 50, while 97 /
  // 194 alone would be 0.
  return std::clamp(offset * 100 / track, 0, 100);
}
