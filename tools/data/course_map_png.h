// A section's course as a PNG map, for people who make rivers: one pixel per screen (or a square
// of --scale pixels), water shaded by its coarse depth from the section map, fast water of the
// flow file (course speed 6 and more, where boats must portage) in red, and course cells that lie
// on dry land or off the map in yellow (a course the map does not back up).
//   pondara-data coursemap INSTALL RIVER SECTION OUT.png [--scale N] [--area COLUMN ROW WIDTH HEIGHT]
// --area draws only that part of the section (in screens), so a reach can be looked at closely.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tools/data/bitmap_writer.h"
#include "tools/data/command_line.h"

struct FlowMap;

// The map's colours: kCourseMapNoScreen, kCourseMapLand, kCourseMapWater + depth step - 1
// (steps 1 .. 15, light to dark), kCourseMapFast, kCourseMapStray.
constexpr uint8_t kCourseMapNoScreen = 0;
constexpr uint8_t kCourseMapLand = 1;
constexpr uint8_t kCourseMapWater = 2;
constexpr uint8_t kCourseMapFast = 17;
constexpr uint8_t kCourseMapStray = 18;
TBPalette CourseMapPalette();

// The part of the section a map shows, in screens.
struct CourseMapArea {
  int column = 0;
  int row = 0;
  int columns = 640;
  int rows = 480;
};
// At most this many pixels across or down.
constexpr int kCourseMapMaxSide = 4096;

// The map of an area of a section from its cells (column, row) and its flow file, scale pixels
// per screen; the area is cut to the section and the scale to the largest picture.
BitmapPicture CourseMapPicture(const std::function<uint32_t(int, int)>& cell, const FlowMap& flow, CourseMapArea area,
                               int scale);

int RunCourseMapCommand(const CommandArgs& args);
