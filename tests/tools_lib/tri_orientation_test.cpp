// The orientation module of orientation_fixer: side comparison, neighbours,
// relative orientation flags and the area tests.

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "support/run_program.h"
#include "tools/orientation_fixer/tri_orientation.h"
#include "tools/orientation_fixer/tri_orientation_area.h"

// TriCorrectOrientationCmp gives 1 when both sides run the same way between the same two points,
// -1 when they run opposite ways and 0 when they join different points; the third case, 9 -> 4
// against b[1] -> b[2] = 4 -> 9, is an opposite pair.
TEST(TriOrientation, CmpComparesDirectedSides) {
  const int a[3] = {4, 7, 9};
  struct Case {
    int b[3];
    int slot_a, slot_b, expected;
  };
  // Slot s of a runs a[s + 1] -> a[s + 2]: 7 -> 9, 9 -> 4, 4 -> 7.
  const Case cases[] = {
      {{7, 9, 1}, 0, 2, 1},   // 7 -> 9 in both
      {{9, 7, 1}, 0, 2, -1},  // 7 -> 9 against 9 -> 7
      {{1, 4, 9}, 1, 0, -1},  // 9 -> 4 against 4 -> 9
      {{1, 2, 3}, 0, 0, 0},
      {{4, 9, 7}, 2, 2, 0},  // 4 -> 7 and 4 -> 9: different edges
  };
  for (const Case &c : cases) EXPECT_EQ(TriCorrectOrientationCmp(a, c.slot_a, c.b, c.slot_b), c.expected);
}

// Each triangle gets one neighbour entry per slot, -1 where no other triangle shares that side:
// triangle 0's slot 1 side 2 -> 0 meets triangle 1's side 0 -> 2, so nb[1] is 1, while its slot 0
// side 1 -> 2 lies on the rim.
TEST(TriOrientation, NeighboursAcrossEachSlot) {
  // A fan of three triangles around point 0.
  const int tris[] = {0, 1, 2, 0, 2, 3, 0, 3, 1};
  std::vector<int> nb;
  ASSERT_EQ(TriCorrectOrientationTri2TriNoOrientation(tris, 3, &nb), 0);
  EXPECT_EQ(nb, (std::vector<int>{-1, 1, 2, -1, 2, 0, -1, 0, 1}));
  std::vector<int> flags;
  // Every shared side of the fan is run in opposite ways by its two triangles, and every flag
  // comes out 0.
  ASSERT_EQ(TriCorrectOrientationComputeOrientation(tris, 3, &flags), 0);
  EXPECT_EQ(flags, (std::vector<int>{0, 0, 0}));
}

TEST(TriOrientation, NonManifoldEdgeReleasesTheTable) {
  const int tris[] = {0, 1, 2, 1, 0, 3, 0, 1, 4, 0, 1, 5};
  // Seeded with a value so that the size 0 below shows the table was emptied when the call
  // returned 1.
  std::vector<int> nb = {5};
  // Run in a child so the lines written to standard output can be compared as text.
  RunResult r = run_in_child([&] {
    const int status = TriCorrectOrientationTri2TriNoOrientation(tris, 4, &nb);
    std::printf("status %d size %zu\n", status, nb.size());
  });
  EXPECT_EQ(r.out,
            "$edge (0 1) in tri 0 [0 1 2] 2\n$edge (0 1) in tri 1 [1 0 3] 2\n$edge (0 1) in tri 2 [0 1 4] 2\n"
            "status 1 size 0\n");
}

TEST(TriOrientation, EmptyAndOutOfRangeInputs) {
  std::vector<int> flags;
  EXPECT_EQ(TriCorrectOrientationComputeOrientation(nullptr, 0, &flags), 0);
  EXPECT_EQ(TriCorrectOrientationByGoodTri(nullptr, 0, 3, 0), 0);
  EXPECT_EQ(TriCorrectOrientationByMost(nullptr, 0, 0), 0);
  int tris[] = {0, 1, 2, 1, 2, 3};
  // Index 2 is past the last of two triangles and -1 is before the first; both return 1.
  EXPECT_EQ(TriCorrectOrientationByGoodTri(tris, 2, 2, 0), 1);
  EXPECT_EQ(TriCorrectOrientationByGoodTri(tris, 2, -1, 0), 1);
  EXPECT_EQ(std::vector<int>(tris, tris + 6), (std::vector<int>{0, 1, 2, 1, 2, 3}));
  // Good triangle 1 stays; triangle 0 is turned.
  EXPECT_EQ(TriCorrectOrientationByGoodTri(tris, 2, 1, 0), 0);
  // Triangle 0's side 1 -> 2 ran the same way as triangle 1's, so triangle 0 has its last two
  // points exchanged.
  EXPECT_EQ(std::vector<int>(tris, tris + 6), (std::vector<int>{0, 2, 1, 1, 2, 3}));
}

TEST(TriOrientation, AreaTests) {
  const double points[] = {0, 0, 0, 2, 0, 0, 0, 3, 0, 4, 0, 0, 1, 1e-13, 0};
  const int right[3] = {0, 1, 2}, flat[3] = {0, 1, 3}, thin[3] = {0, 1, 4};
  // SquareTri gives twice the area: the right triangle with legs 2 and 3 gives 6 and the collinear
  // one 0.
  EXPECT_DOUBLE_EQ(TriCorrectOrientationSquareTri(points, right), 6.0);
  EXPECT_EQ(TriCorrectOrientationSquareTri(points, flat), 0.0);
  EXPECT_EQ(TriCorrectOrientationCheckTri(points, right), 1);
  EXPECT_EQ(TriCorrectOrientationCheckTri(points, flat), 0);
  EXPECT_EQ(TriCorrectOrientationCheckTri(points, thin), 0);  // twice the area 2e-13
  EXPECT_EQ(TriCorrectOrientationCheckTriEps(points, thin, 1e-13), 1);
  // The value must lie strictly above eps: 6.0 against 6.0 gives 0, 5.9 gives 1.
  EXPECT_EQ(TriCorrectOrientationCheckTriEps(points, right, 6.0), 0);
  EXPECT_EQ(TriCorrectOrientationCheckTriEps(points, right, 5.9), 1);
  EXPECT_EQ(TriCorrectOrientationCheckSquare(1e-12), 0);
  EXPECT_EQ(TriCorrectOrientationCheckSquareEps(0.5, 0.25), 1);
  const int tris[] = {0, 1, 2, 0, 1, 3};
  EXPECT_EQ(TriCorrectOrientationCheckTris(points, tris, 0), 0);
  EXPECT_EQ(TriCorrectOrientationCheckTris(points, tris + 3, 1), 0);
  EXPECT_EQ(TriCorrectOrientationCheckTris(points, tris, 2), 1);
  EXPECT_EQ(TriCorrectOrientationCheckTris(points, tris, 1), 2);
}
