#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "tools/seamtracer/material_borders.h"
#include "tools/seamtracer/segment_chaining.h"

namespace {

// Squares [i, i+1] x [0, 1] in a row, each of two counter-clockwise
// triangles; points (i, 0) = i and (i, 1) = n + 1 + i.
struct Row {
  std::vector<int> tri, mat;
};
Row squaresInARow(const std::vector<int> &materials) {
  const int n = static_cast<int>(materials.size());
  Row r;
  for (int i = 0; i < n; ++i) {
    const int a = i, b = i + 1, c = n + 2 + i, d = n + 1 + i;
    r.tri.insert(r.tri.end(), {a, b, c, a, c, d});
    r.mat.insert(r.mat.end(), {materials[i], materials[i]});
  }
  return r;
}

// Every contour as "pair (a, b) cyclic c: from>to ... [edges]".
std::string contoursOf(const std::vector<int> &tri, const std::vector<int> &mat) {
  int n = -1;
  std::vector<int> counts, cyclic, pairs;
  std::vector<std::vector<int>> segs, edges;
  contour_between_materials(static_cast<int>(mat.size()), tri.data(), mat.data(), &n, &counts, &segs, &edges, &cyclic,
                            &pairs);
  std::string s = std::to_string(n) + " contours\n";
  for (int c = 0; c < n; ++c) {
    s += "(" + std::to_string(pairs[2 * c]) + ", " + std::to_string(pairs[2 * c + 1]) + ") " +
         std::to_string(cyclic[c]) + ":";
    for (int k = 0; k < counts[c]; ++k)
      s += " " + std::to_string(segs[c][2 * k]) + ">" + std::to_string(segs[c][2 * k + 1]);
    s += " [";
    for (int e : edges[c]) s += " " + std::to_string(e);
    s += " ]\n";
  }
  return s;
}

std::string printed(const std::vector<int> &tri, const std::vector<int> &mat) {
  RunResult r = run_in_child([&] { std::fputs(contoursOf(tri, mat).c_str(), stdout); });
  return r.out;
}

// A 3 x 3 grid of squares of material 3 without its middle square: points
// 4 j + i, two triangles per square.
Row ringOfSquares() {
  Row r;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1) continue;
      const int a = 4 * j + i;
      r.tri.insert(r.tri.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
      r.mat.insert(r.mat.end(), {3, 3});
    }
  return r;
}

std::string chained(std::vector<int> segs) {
  int ncomp = -1;
  std::vector<int> offsets, cyclic, order, dirs;
  contour_disconnected_components_line(static_cast<int>(segs.size() / 2), segs.data(), &ncomp, &offsets, &cyclic,
                                       &order, &dirs);
  std::string s;
  for (int c = 0; c < ncomp; ++c) {
    s += cyclic[c] ? "cycle:" : "open:";
    for (int p = offsets[c]; p < offsets[c + 1]; ++p)
      s += " " + std::to_string(segs[2 * p]) + ">" + std::to_string(segs[2 * p + 1]) + "(" + std::to_string(order[p]) +
           (dirs[p] > 0 ? "+)" : "-)");
    s += "\n";
  }
  return s;
}

}  // namespace

TEST(MaterialBorders, TwoSquaresOfTwoMaterials) {
  // Points (0,0)=0 (1,0)=1 (2,0)=2 (0,1)=3 (1,1)=4 (2,1)=5. Each line is
  // open; the material whose triangles run the line's way comes first.
  const Row two = squaresInARow({1, 2});
  EXPECT_EQ(printed(two.tri, two.mat), "3 contours\n"
                                       "(-1, 1) 0: 1>0 0>3 3>4 [ 0 1 7 ]\n"
                                       "(2, -1) 0: 1>2 2>5 5>4 [ 3 6 8 ]\n"
                                       "(1, 2) 0: 1>4 [ 4 ]\n");
}

TEST(MaterialBorders, SecondPiecesOfAPairComeAfterTheFirstContours) {
  // Materials 2, 1, 2: every pair borders along two separate pieces.
  const Row three = squaresInARow({2, 1, 2});
  EXPECT_EQ(printed(three.tri, three.mat), "6 contours\n"
                                           "(1, -1) 0: 1>2 [ 3 ]\n"
                                           "(-1, 2) 0: 1>0 0>4 4>5 [ 0 1 10 ]\n"
                                           "(2, 1) 0: 1>5 [ 4 ]\n"
                                           "(-1, 1) 0: 5>6 [ 11 ]\n"
                                           "(2, -1) 0: 2>3 3>7 7>6 [ 6 9 12 ]\n"
                                           "(1, 2) 0: 2>6 [ 7 ]\n");
}

TEST(MaterialBorders, CyclicLinesAreAnnounced) {
  const Row disc = squaresInARow({5});
  EXPECT_EQ(printed(disc.tri, disc.mat), "ATTENTION Line between materials 5 and -1 is cyclic\n"
                                         "1 contours\n"
                                         "(5, -1) 1: 0>1 1>3 3>2 2>0 [ 0 3 4 1 ]\n");
  // The hole's loop runs the other way round the material; both loops are
  // announced with the pair of the first.
  const Row ring = ringOfSquares();
  EXPECT_EQ(printed(ring.tri, ring.mat),
            "ATTENTION Line between materials 3 and -1 is cyclic\n"
            "ATTENTION Line between materials 3 and -1 is cyclic\n"
            "2 contours\n"
            "(3, -1) 1: 0>1 1>2 2>3 3>7 7>11 11>15 15>14 14>13 13>12 12>8 8>4 4>0 [ 0 3 6 9 18 28 31 30 29 20 11 1 ]\n"
            "(-1, 3) 1: 5>6 6>10 10>9 9>5 [ 13 16 22 14 ]\n");
  // A closed surface has no border.
  EXPECT_EQ(printed({0, 2, 1, 0, 1, 3, 1, 2, 3, 0, 3, 2}, {0, 0, 0, 0}), "0 contours\n");
  // Optional outputs may be left out.
  int n = 0;
  std::vector<int> counts, pairs;
  std::vector<std::vector<int>> segs;
  RunResult r = run_in_child([&] {
    contour_between_materials(2, disc.tri.data(), disc.mat.data(), &n, &counts, &segs, nullptr, nullptr, &pairs);
    std::printf("%d %d %d %d\n", n, counts[0], pairs[0], pairs[1]);
  });
  EXPECT_EQ(r.out, "ATTENTION Line between materials 5 and -1 is cyclic\n1 4 5 -1\n");
}

TEST(SegmentChaining, LinesCyclesAndJunctions) {
  struct Case {
    std::vector<int> segs;
    std::string want;
  };
  const std::vector<Case> cases = {
      // Scrambled and reversed: one open line from the free end 0.
      {{2, 1, 0, 1, 3, 2}, "open: 0>1(1+) 1>2(0-) 2>3(2-)\n"},
      // A triangle: one cycle from the lowest point, through the end made
      // first there (the to end of segment 1).
      {{1, 2, 2, 0, 0, 1}, "cycle: 0>2(1-) 2>1(0-) 1>0(2-)\n"},
      // A figure of eight: four ends at 0 make it a junction, so two open
      // lines from and to it.
      {{0, 1, 1, 2, 2, 0, 0, 3, 3, 4, 4, 0}, "open: 0>1(0+) 1>2(1+) 2>0(2+)\nopen: 0>3(3+) 3>4(4+) 4>0(5+)\n"},
      // Three arms at a junction.
      {{0, 1, 2, 0, 0, 3}, "open: 0>1(0+)\nopen: 0>2(1-)\nopen: 0>3(2+)\n"},
      // Open lines come first, whatever the point numbers of a cycle.
      {{0, 1, 1, 2, 2, 0, 7, 8}, "open: 7>8(3+)\ncycle: 0>1(0+) 1>2(1+) 2>0(2+)\n"},
      // A segment from a point to itself is a cycle of its own.
      {{4, 4}, "cycle: 4>4(0+)\n"},
  };
  for (const Case &c : cases) EXPECT_EQ(chained(c.segs), c.want);
  // No segments: no components.
  int ncomp = -1;
  std::vector<int> offsets, cyclic;
  contour_disconnected_components_line(0, nullptr, &ncomp, &offsets, &cyclic, nullptr, nullptr);
  EXPECT_EQ(ncomp, 0);
  EXPECT_EQ(offsets, std::vector<int>{0});
}

TEST(SegmentChaining, PointsOfAChainedLine) {
  struct Case {
    std::vector<int> segs;
    int rc, count;
    std::vector<int> points;
  };
  const std::vector<Case> cases = {
      {{0, 1, 1, 2, 2, 0}, 0, 3, {0, 1, 2}},
      {{5, 6, 6, 9}, 0, 3, {5, 6, 9}},
      {{5, 6}, 0, 2, {5, 6}},
      {{0, 1, 2, 3}, 1, -1, {}},
  };
  for (const Case &c : cases) {
    int count = -7;
    std::vector<int> points = {42};
    EXPECT_EQ(contour_by_edge_sequence(static_cast<int>(c.segs.size() / 2), c.segs.data(), &count, &points), c.rc);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(points, c.points);
  }
}
