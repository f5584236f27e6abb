#include "tools/data/content_steps.h"

// Declarations of the steps, one per content file.

const std::vector<ContentStep>& ContentSteps() {
  static const std::vector<ContentStep> steps = {
  };
  return steps;
}
