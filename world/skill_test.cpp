/*
 * Checks that level and factors follow each other, where the average changes the level, and how
 * slider offsets outside the track are held to 0 and 100.
 */
#include "world/skill.h"

#include <gtest/gtest.h>

namespace {

TEST(Skill, LevelsSetEveryFactorAndFactorsSetTheLevel) {
  SkillSetting skill;
  SetSkillLevel(skill, 2);
  for (int f : skill.factors) EXPECT_EQ(f, 100);
  SetSkillLevel(skill, 7);
  EXPECT_EQ(skill.level, 2);

  SetSkillLevel(skill, 0);
  // One factor at 100 makes the average 11: still easy; the sum crosses 25 x 9 at the third.
  SetSkillFactor(skill, 0, 100);
  SetSkillFactor(skill, 1, 100);
  EXPECT_EQ(skill.level, 0);
  // The sum is now 100 + 100 + 25 = 225, exactly 25 x 9; the comparison is strict, so this already
  // counts as medium.
  SetSkillFactor(skill, 2, 25);
  EXPECT_EQ(skill.level, 1);
  SetSkillFactor(skill, 3, 300);
  EXPECT_EQ(skill.factors[3], 100);
  // Index 9 is one past the last factor, so the call returns before touching anything.
  SetSkillFactor(skill, 9, 100);  // not a factor
  EXPECT_EQ(skill.level, 1);
}

TEST(Skill, TheLevelBoundariesOfTheAverage) {
  const struct {
    int each, level;
  } cases[] = {{0, 0}, {24, 0}, {25, 1}, {74, 1}, {75, 2}, {100, 2}};
  for (const auto& c : cases) {
    std::array<int, kSkillFactorCount> factors;
    factors.fill(c.each);
    EXPECT_EQ(SkillLevelOf(factors), c.level) << c.each;
  }
}

TEST(Skill, SliderPositionsAsPercentages) {
  const struct {
    int offset, percent;
  } cases[] = {{-5, 0}, {0, 0}, {97, 50}, {194, 100}, {400, 100}};
  for (const auto& c : cases) EXPECT_EQ(SliderPercent(c.offset, 194), c.percent) << c.offset;
}

}  // namespace
