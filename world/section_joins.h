// How the sections of each river join ("MAPS.RES"): for each of at most 50 rivers, at which edge
// of section s (0 .. 3) the river goes on into section s + 1. Neighbouring sections overlap by
// 10 screens at their join.
//
// The file is text: one line per river, four two-character decimal fields (1 left, 2 top,
// 3 right, 4 bottom; anything else is "not set"), ended by LF or CR LF. Reading stops at the
// end of the file, after 50 rivers, or after a line whose rest reads as a non-zero number.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int kJoinRivers = 50;
constexpr int kJoinsPerRiver = 4;
constexpr const char* kSectionJoinsFile = "MAPS.RES";

enum SectionEdge : int8_t {
  kEdgeNotSet = -1,
  kEdgeLeft = 0,    // small x
  kEdgeTop = 1,     // small y
  kEdgeRight = 2,
  kEdgeBottom = 3,
};

// The overlap of two joined sections in world units: 10 screens at the edge, and the shift that
// takes a point of one section into the other.
constexpr int kOverlapUnits = 8400;
constexpr int kJoinShiftX = 529200;  // 630 screens
constexpr int kJoinShiftY = 394800;  // 470 screens

struct SectionJoins {
  std::array<std::array<SectionEdge, kJoinsPerRiver>, kJoinRivers> edges;

  SectionJoins();
  // kEdgeNotSet for a river or join outside the table.
  SectionEdge Edge(int river, int join) const;
  void Set(int river, int join, SectionEdge edge);
};

SectionJoins ParseSectionJoins(std::string_view text);
// Lines for rivers 0 .. riverCount - 1 (at most 50), CR LF ended.
std::string SectionJoinsText(const SectionJoins& joins, int riverCount);

// "MAPS.RES" through the volumes, read on first use; a missing file leaves every join unset.
const SectionJoins& LoadedSectionJoins();
// Forgets the table so the next use reads the file again (after the volumes change).
void ForgetSectionJoins();
// Reads the table again now (the settings load).
void LoadSectionJoins();

// Moves (x, y) of section `section` into the frame of section `target` when the two sections
// are neighbours (|section - target| = 1) and the point lies in their overlap; otherwise leaves
// it. Returns true when the point was moved.
bool ToAdjacentSection(const SectionJoins& joins, int river, int target, int& x, int& y, int section);
