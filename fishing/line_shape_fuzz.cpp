/*
 * Feeds arbitrary bytes to the parser and, when they load, runs both fits and the line-out measure
 * on the shape.
 */
#include <cstddef>
#include <cstdint>
#include <span>

#include "fishing/line_shape.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LineShape shape;
  if (ParseLineShape(std::span<const uint8_t>(data, size), size % 2 == 1, shape) != LineShapeResult::kLoaded) return 0;
  FitShapeToThrow(shape, 800 * 64, -300 * 64);
  FitMendShape(shape, 2997, 0xC000);
  return FittedLineOut(shape) & 0;
}
