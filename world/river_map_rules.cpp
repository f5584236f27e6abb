// The river map's rules that need no screen: the scale between the button and the section, the
// paging, the failed clicks and where the bank step goes.
#include <algorithm>
#include <cstdio>

#include "world/river_file.h"
#include "world/river_map.h"
#include "world/section_map.h"
#include "world/world_coords.h"
#include "world/world_seam.h"

namespace {

// Screen numbers up to this are the shared library's (special screens lie above).
constexpr int kLastSharedScreen = 3899;
constexpr int kVariantsPerBlock = 44;
// The variants that are a river narrow enough to step across.
constexpr int kFirstNarrowVariant = 17;
constexpr int kLastNarrowVariant = 20;

bool OnCourse(int column, int row, int section) {
  if (column < 0 || row < 0 || column >= kSectionColumns || row >= kSectionRows) return false;
  return World().CourseSpeed(column, row, section) != 0;
}

int VariantAt(int column, int row) {
  if (column < 0 || row < 0 || column >= kSectionColumns || row >= kSectionRows) return 0;
  const int screen = CellScreenNumber(World().SectionCell(column, row));
  if (screen < 1 || screen > kLastSharedScreen) return 0;
  return (screen - 1) % kVariantsPerBlock + 1;
}

// Near the edge of the screen toward where the step came from.
int32_t PlaceAlong(int cell, int step) {
  constexpr int32_t kNearEdge = 40;
  const int32_t base = int32_t(cell) * kScreenSize;
  if (step < 0) return base + kScreenSize - kNearEdge;
  if (step > 0) return base + kNearEdge;
  return base + kScreenSize / 2;
}

}  // namespace

std::string RiverMapPictureName(int river) {
  char name[16];
  std::snprintf(name, sizeof name, "RMAP%02d.TBB", std::clamp(river, 0, 99));
  return name;
}

bool MapPointToWorld(const TBRect& button, int px, int py, int32_t& x, int32_t& y) {
  if (!button.Contains(px, py)) return false;
  x = int32_t(int64_t(px - button.x) * kWorldWidth / button.w);
  y = int32_t(int64_t(py - button.y) * kWorldHeight / button.h);
  return true;
}

bool WorldToMapPoint(const TBRect& button, int32_t x, int32_t y, int& px, int& py) {
  if (button.Empty()) return false;
  px = button.x + int(int64_t(x) * button.w / kWorldWidth);
  py = button.y + int(int64_t(y) * button.h / kWorldHeight);
  return true;
}

MapPage PageMap(int shown, int step) {
  MapPage page;
  page.section = std::clamp(shown + step, 0, kRiverSections - 1);
  page.previousShown = page.section > 0;
  page.nextShown = page.section < kRiverSections - 1;
  return page;
}

bool CountFailedClick(int& failures) {
  failures = std::max(failures, 0) + 1;
  if (failures < kMapFailuresShown) return false;
  failures = 0;
  return true;
}

BankStep FindBankStep(int32_t x, int32_t y, int section) {
  BankStep step;
  const int c = ScreenColumnOf(x), r = ScreenRowOf(y);
  if (c < 0 || r < 0 || c >= kSectionColumns || r >= kSectionRows) return step;
  const int variant = VariantAt(c, r);
  if (variant >= kFirstNarrowVariant && variant <= kLastNarrowVariant) {
    step.dx = x % kScreenSize < kScreenSize / 2 ? 1 : -1;
  } else {
    for (int d = 1; d <= kBankStepReach && step.dx == 0 && step.dy == 0; ++d) {
      if (OnCourse(c - d, r, section) && !OnCourse(c + 1, r, section)) {
        step.dx = -1;
      } else if (OnCourse(c, r - d, section) && !OnCourse(c, r + 1, section)) {
        step.dy = -1;
      } else if (OnCourse(c + d, r, section) && !OnCourse(c - 1, r, section)) {
        step.dx = 1;
      } else if (OnCourse(c, r + d, section) && !OnCourse(c, r - 1, section)) {
        step.dy = 1;
      }
    }
    if (step.dx == 0 && step.dy == 0) return step;
  }
  int column = c + step.dx, row = r + step.dy;
  for (int walked = 1; walked < kBankStepReach && OnCourse(column, row, section); ++walked) {
    column += step.dx;
    row += step.dy;
  }
  // The walk may not leave the section.
  column = std::clamp(column, 0, kSectionColumns - 1);
  row = std::clamp(row, 0, kSectionRows - 1);
  step.found = true;
  step.x = PlaceAlong(column, step.dx);
  step.y = PlaceAlong(row, step.dy);
  return step;
}
