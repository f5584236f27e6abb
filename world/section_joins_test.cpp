/*
 * Pins down how the joins text is read and written and how points cross between sections. The
 * parsing tests feed short texts straight to ParseSectionJoins, so no file is needed, and the
 * crossing test runs a table of points through ToAdjacentSection on a table built by hand.
 */
#include "world/section_joins.h"

#include <gtest/gtest.h>

namespace {

TEST(SectionJoins, ReadsCrLfAndLfAlike) {
  // The last text has no final line end, and its second river must still be read.
  for (const char* text : {"03040201\r\n01000504\r\n", "03040201\n01000504\n", "03040201\n01000504"}) {
    const SectionJoins joins = ParseSectionJoins(text);
    EXPECT_EQ(joins.Edge(0, 0), kEdgeRight) << text;
    EXPECT_EQ(joins.Edge(0, 1), kEdgeBottom);
    EXPECT_EQ(joins.Edge(0, 2), kEdgeTop);
    EXPECT_EQ(joins.Edge(0, 3), kEdgeLeft);
    EXPECT_EQ(joins.Edge(1, 0), kEdgeLeft);
    EXPECT_EQ(joins.Edge(1, 1), kEdgeNotSet);
    EXPECT_EQ(joins.Edge(1, 2), kEdgeNotSet) << "5 is not an edge";
    EXPECT_EQ(joins.Edge(1, 3), kEdgeBottom);
    EXPECT_EQ(joins.Edge(2, 0), kEdgeNotSet);
  }
}

TEST(SectionJoins, StopsAtANonZeroSeparatorAndAfterFiftyRivers) {
  // The 77 after the fourth field ends the table: river 0 keeps its own joins, and river 1 stays
  // unset although its line names edges.
  const SectionJoins stopped = ParseSectionJoins("0303030377\r\n03030303\r\n");
  EXPECT_EQ(stopped.Edge(0, 0), kEdgeRight);
  EXPECT_EQ(stopped.Edge(1, 0), kEdgeNotSet);

  std::string many;
  for (int i = 0; i < 60; ++i) many += "01020304\r\n";
  const SectionJoins bounded = ParseSectionJoins(many);
  // River 49 is the last one stored; asking for river 50 is answered by the range check in Edge.
  EXPECT_EQ(bounded.Edge(49, 3), kEdgeBottom);
  EXPECT_EQ(bounded.Edge(50, 0), kEdgeNotSet);
}

TEST(SectionJoins, HostileTextLeavesJoinsUnset) {
  // The fields "-1" and "99" are numbers outside 1 to 4, and "x" reads as 0.
  for (const char* text : {"", "\n\n", "x", "-1-2-3-4\n", "99999999999999\n", " 3 1"}) {
    const SectionJoins joins = ParseSectionJoins(text);
    for (int j = 0; j < 4; ++j) {
      const int edge = joins.Edge(0, j);
      EXPECT_TRUE(edge >= kEdgeNotSet && edge <= kEdgeBottom) << text;
    }
  }
  // Fields are cut by position, two characters each, so the blank before the 1 belongs to the
  // second field.
  EXPECT_EQ(ParseSectionJoins(" 3 1").Edge(0, 1), kEdgeLeft);
  EXPECT_EQ(ParseSectionJoins("0").Edge(0, 0), kEdgeNotSet);
}

TEST(SectionJoins, TextRoundTrip) {
  SectionJoins joins;
  joins.Set(0, 0, kEdgeRight);
  joins.Set(3, 2, kEdgeTop);
  joins.Set(5, 3, kEdgeLeft);
  // Six lines are needed to take in river 5, the highest one set; the rivers after it are unset on
  // both sides.
  const std::string text = SectionJoinsText(joins, 6);
  EXPECT_EQ(text.substr(0, 10), "03000000\r\n");
  const SectionJoins back = ParseSectionJoins(text);
  EXPECT_EQ(back.edges, joins.edges);
}

// River 0: section 0 leaves at its right edge into section 1, section 1 at its bottom into 2.
SectionJoins TwoJoins() {
  SectionJoins joins;
  joins.Set(0, 0, kEdgeRight);
  joins.Set(0, 1, kEdgeBottom);
  // With these two joins each of the four edges occurs once, so the cases can cross all of them in
  // river 0.
  joins.Set(0, 2, kEdgeLeft);
  joins.Set(0, 3, kEdgeTop);
  return joins;
}

TEST(SectionJoins, ToAdjacentSectionTable) {
  struct Case { int target, section, x, y, wantX, wantY; bool moved; };
  const Case cases[] = {
      {1, 0, 529200, 100, 0, 100, true},          // right edge of 0 -> left of 1
      {1, 0, 537599, 5, 8399, 5, true},
      {1, 0, 529199, 100, 529199, 100, false},    // just outside the overlap
      {0, 1, 8399, 7, 537599, 7, true},           // back: the left edge of 1
      {0, 1, 8400, 7, 8400, 7, false},
      {2, 1, 50, 394800, 50, 0, true},            // bottom of 1 -> top of 2
      {1, 2, 50, 8399, 50, 403199, true},
      {1, 2, 50, 8400, 50, 8400, false},
      {3, 2, 8399, 0, 537599, 0, true},           // left of 2 -> right of 3
      {4, 3, 0, 100, 0, 394900, true},            // top of 3 -> bottom of 4
      {2, 0, 529200, 0, 529200, 0, false},        // not neighbours
      {0, 0, 529200, 0, 529200, 0, false},
      {5, 4, 0, 0, 0, 0, false},                  // no join 4
  };
  const SectionJoins joins = TwoJoins();
  for (const auto& c : cases) {
    int x = c.x, y = c.y;
    EXPECT_EQ(ToAdjacentSection(joins, 0, c.target, x, y, c.section), c.moved) << c.section << "->" << c.target;
    // The point is compared for refused moves too, since they must leave it unchanged.
    EXPECT_EQ(x, c.wantX) << c.section << "->" << c.target;
    EXPECT_EQ(y, c.wantY) << c.section << "->" << c.target;
  }
  int x = 529300, y = 0;
  // River 1 has no joins and river 60 is outside the table; x would lie in a right-edge overlap,
  // so the missing join alone stops the move.
  EXPECT_FALSE(ToAdjacentSection(joins, 1, 1, x, y, 0)) << "an unset join moves nothing";
  EXPECT_FALSE(ToAdjacentSection(joins, 60, 1, x, y, 0));
}

}  // namespace
