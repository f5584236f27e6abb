// The angler's skill for a game: nine factors of 0 .. 100 read by the fishing, and the level
// (0 easy, 1 medium, 2 hard) that is their rounded average. The level is also the menu's choice
// of skill level.
#pragma once

#include <array>

constexpr int kSkillFactorCount = 9;
constexpr int kSkillLevels = 3;

struct SkillSetting {
  int level = 0;
  std::array<int, kSkillFactorCount> factors{};
};

SkillSetting& Skill();

// Every factor at 50 x level (level clamped to 0 .. 2).
void SetSkillLevel(SkillSetting& skill, int level);
// One factor (clamped to 0 .. 100); the level follows the average.
void SetSkillFactor(SkillSetting& skill, int factor, int value);
// The level of the factors' average: below 25 easy, below 75 medium, else hard.
int SkillLevelOf(const std::array<int, kSkillFactorCount>& factors);
// The factor a pointer at `offset` pixels along a slider track of `track` pixels gives.
int SliderPercent(int offset, int track);
