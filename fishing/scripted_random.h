// For tests: the toolbox's random numbers taken from a script, then one value for ever; the
// table is back in charge when it goes out of scope.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>

#include "toolbox/core/tb_random.h"

class ScriptedRandom {
 public:
  explicit ScriptedRandom(std::deque<uint16_t> draws = {}, uint16_t rest = 0) : script(std::move(draws)), rest_(rest) {
    TBRandomSetSource([this] {
      if (script.empty()) return rest_;
      const uint16_t v = script.front();
      script.pop_front();
      return v;
    });
  }
  ~ScriptedRandom() { TBRandomSetSource(nullptr); }
  ScriptedRandom(const ScriptedRandom&) = delete;
  ScriptedRandom& operator=(const ScriptedRandom&) = delete;

  std::deque<uint16_t> script;  // the draws still to come

 private:
  uint16_t rest_;
};
