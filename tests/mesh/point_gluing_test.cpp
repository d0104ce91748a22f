/*
 * Tests for point gluing. Each point not yet taken becomes a representative, and every later free
 * point strictly closer than eps joins it. Gluing therefore does not chain through intermediate
 * points. With marks enabled, points sharing a mark never merge. Points with NaN or infinite
 * coordinates stay apart, as do points whose squared distance overflows. Cell nodes are renumbered
 * after gluing. Collapsed cells are simplified or reported, and conditions on faces that become
 * shared are dropped. Each run prints a summary line of points before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "src/mesh/mesh.h"
#include "src/mesh/point_gluing.h"
#include "support/run_program.h"

namespace {

// Connectivity stays empty, so only coordinates and their count matter.
UnstructedMesh pointsOnly(std::vector<double> coords) {
  UnstructedMesh m;
  m.points = coords;
  m.npoints = static_cast<int>(coords.size() / 3);
  return m;
}

void addCell(UnstructedMesh &m, int type, std::vector<int> nodes) {
  // The first offset 0 is pushed lazily, so offsets always hold one more entry than there are
  // cells.
  if (m.cell_offsets.empty()) m.cell_offsets.push_back(0);
  m.cells.insert(m.cells.end(), nodes.begin(), nodes.end());
  m.cell_types.push_back(type);
  m.cell_sizes.push_back(static_cast<int>(nodes.size()));
  m.cell_offsets.push_back(static_cast<int>(m.cells.size()));
  ++m.ncells;
}

}  // namespace

TEST(PointGluing, IsNotTransitive) {
  RunResult r = run_in_child([] {
    UnstructedMesh m = pointsOnly({0, 0, 0, 0.6, 0, 0, 1.2, 0, 0});
    // The point 0.6 joins 0, while 1.2 is 1.2 from representative 0 and stays, though only 0.6
    // from the glued point.
    gluingPointsUnstructedMesh(&m, 1.0, 0);
    std::printf("%d %g %g\n", m.npoints, m.points[0], m.points[3]);
  });
  EXPECT_EQ(r.out, "\t3 points gluing to 2 points\n2 0 1.2\n");
}

TEST(PointGluing, MarksKeepEqualMarkedPointsApartAndOddValuesNeverMerge) {
  RunResult r = run_in_child([] {
    UnstructedMesh m = pointsOnly({0, 0, 0, 0, 0, 0, 0, 0, 0, NAN, 0, 0, NAN, 0, 0, 1e300, 0, 0, 1e300, 0, 0});
    m.point_mask = {1, 1, 2, 0, 0, 3, 4};
    gluingPointsUnstructedMesh(&m, 1e-6, 1);
    std::printf("%d\n", m.npoints);
    UnstructedMesh z = pointsOnly({0, 0, 0, 0, 0, 0});
    // With eps 0, even identical points stay apart, because the test is strictly less than.
    gluingPointsUnstructedMesh(&z, 0.0, 0);
  });
  // Points 0 and 1 share a mark; 2 joins 0; the NaN points stay; the huge
  // equal points merge.
  EXPECT_EQ(r.out, "\t7 points gluing to 5 points\n5\n\t2 points gluing to 2 points\n");
}

TEST(PointGluing, ToleranceBeyondTheMeshMergesEveryFinitePoint) {
  // Finite points far apart (1e200 squared overflows), a NaN and an infinite
  // coordinate, under tolerances that reach past the mesh or reach nothing.
  const std::vector<double> coords = {NAN, 0, 0, 5, 5, 5, -1e200, 0, 0, 0, 1e200, 0, INFINITY, 0, 0, 1, 1, 1};
  struct Case {
    double eps;
    const char *out;
  };
  const Case cases[] = {
      {INFINITY, "\t6 points gluing to 3 points\n3: nan 5 inf\n"},
      {1e308, "\t6 points gluing to 5 points\n5: nan 5 -1e+200 0 inf\n"},
      {2e-308, "\t6 points gluing to 6 points\n6: nan 5 -1e+200 0 inf 1\n"},
      {NAN, "\t6 points gluing to 6 points\n6: nan 5 -1e+200 0 inf 1\n"},
      {-INFINITY, "\t6 points gluing to 6 points\n6: nan 5 -1e+200 0 inf 1\n"},
      {0.0, "\t6 points gluing to 6 points\n6: nan 5 -1e+200 0 inf 1\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_in_child([&] {
      UnstructedMesh m = pointsOnly(coords);
      gluingPointsUnstructedMesh(&m, c.eps, 0);
      std::printf("%d:", m.npoints);
      for (int p = 0; p < m.npoints; ++p) std::printf(" %g", m.points[3 * static_cast<size_t>(p)]);
      std::printf("\n");
    });
    EXPECT_EQ(r.out, c.out) << c.eps;
  }
  // With marks, a point joins the first representative of another mark.
  RunResult marked = run_in_child([&] {
    UnstructedMesh m = pointsOnly({0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0});
    m.point_mask = {7, 7, 8, 9};
    gluingPointsUnstructedMesh(&m, INFINITY, 1);
    std::printf("%d: %g %g\n", m.npoints, m.points[0], m.points[3]);
  });
  // Point 1 shares mark 7 with point 0, so it becomes a second representative, and points 2 and 3
  // join point 0.
  EXPECT_EQ(marked.out, "\t4 points gluing to 2 points\n2: 0 1\n");
}

TEST(PointGluing, DuplicatedTetrahedraShareTheirFace) {
  RunResult r = run_in_child([] {
    // The second tetrahedron repeats three points of the first and adds (0, 0, -1). 8 points glue
    // to 5.
    UnstructedMesh m = pointsOnly({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1,  // first tetrahedron
                                   1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, -1});
    addCell(m, 10, {0, 1, 2, 3});
    addCell(m, 10, {4, 5, 6, 7});
    BoundaryCondition shared, outer;
    shared.id = 1;
    shared.cells = {0, 1};
    shared.faces = {1, 1};
    shared.count = 2;
    outer.id = 2;
    outer.cells = {0};
    outer.faces = {2};
    outer.count = 1;
    // Condition 1 sits on face 1 of both cells. Once their points are glued, that face is shared,
    // and the condition is dropped, leaving only id 2.
    m.bcs = {shared, outer};
    m.nbcs = 2;
    gluingPointsUnstructedMesh(&m, 1e-6, 0);
    std::printf("%d %d %d %d\n", m.npoints, m.nbcs, m.bcs[0].id, static_cast<int>(m.cells.size()));
  });
  EXPECT_EQ(r.out, "\t8 points gluing to 5 points\n5 1 2 8\n");
}

TEST(PointGluing, CollapsedCellsAreReported) {
  RunResult r = run_in_child([] {
    // The first quad's glued edge draws no message. The second quad's nodes 4 and 6 meet across a
    // diagonal, giving [3, 4, 3, 5], which is reported with its points. The triangle collapses to
    // one point and becomes empty. The typeless empty cell is an error. Cell numbers in the
    // messages are 0-based.
    UnstructedMesh m = pointsOnly({0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0,   // quad with a collapsed edge
                                   5, 5, 5, 6, 5, 5, 5, 5, 5, 6, 6, 5,   // quad collapsing diagonally
                                   9, 9, 9, 9, 9, 9, 9, 9, 9});          // triangle to a point
    addCell(m, 9, {0, 1, 2, 3});
    addCell(m, 9, {4, 5, 6, 7});
    addCell(m, 5, {8, 9, 10});
    addCell(m, 0, {});
    gluingPointsUnstructedMesh(&m, 1e-6, 0);
  });
  EXPECT_EQ(r.out,
            "\t11 points gluing to 7 points\n"
            "\twarning can't simplify cell #1 quad [ 3, 4, 3, 5] to nonstandart cell type\n"
            "\t\tPoint 3 (   5.00000000000e+00,    5.00000000000e+00,    5.00000000000e+00)\n"
            "\t\tPoint 4 (   6.00000000000e+00,    5.00000000000e+00,    5.00000000000e+00)\n"
            "\t\tPoint 3 (   5.00000000000e+00,    5.00000000000e+00,    5.00000000000e+00)\n"
            "\t\tPoint 5 (   6.00000000000e+00,    6.00000000000e+00,    5.00000000000e+00)\n"
            "\twarning simplify cell #2 tri [ 6, 6, 6] to empty cell\n"
            "\terror simplify cell #3 none[ ]\n");
}

TEST(PointGluing, MatchesTheDirectRuleOnRandomClusters) {
  // Points on a coarse lattice with jitter around eps, so that many pairs
  // are near the tolerance; compared with the rule applied pair by pair.
  std::vector<double> coords;
  unsigned seed = 12345;
  auto rnd = [&seed] {
    // A fixed linear congruential generator keeps the data the same on every run.
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) & 0xffff) / 65536.0;
  };
  const double eps = 0.1;
  for (int p = 0; p < 600; ++p)
    for (int d = 0; d < 3; ++d) coords.push_back(std::floor(rnd() * 4) * 0.5 + (rnd() - 0.5) * 0.25);
  const int n = 600;
  std::vector<int> expect(n, -1);
  int groups = 0;
  // This mirrors the gluing rule: the first free point opens a group, and later free points
  // strictly within eps of it join that group.
  for (int i = 0; i < n; ++i) {
    if (expect[i] != -1) continue;
    expect[i] = groups++;
    for (int g = i + 1; g < n; ++g) {
      if (expect[g] != -1) continue;
      double s = 0;
      for (int d = 0; d < 3; ++d) s += (coords[3 * i + d] - coords[3 * g + d]) * (coords[3 * i + d] - coords[3 * g + d]);
      if (std::sqrt(s) < eps) expect[g] = expect[i];
    }
  }
  std::string want = "\t600 points gluing to " + std::to_string(groups) + " points\n";
  for (int p = 0; p < n; ++p)
    if (std::count(expect.begin(), expect.begin() + p, expect[p]) == 0)
      for (int d = 0; d < 3; ++d) want += std::to_string(coords[3 * p + d]) + " ";
  RunResult r = run_in_child([&] {
    UnstructedMesh m = pointsOnly(coords);
    gluingPointsUnstructedMesh(&m, eps, 0);
    for (double x : m.points) std::printf("%s ", std::to_string(x).c_str());
  });
  EXPECT_EQ(r.out, want);
  // These bounds check that the data neither collapses into a few points nor stays nearly unglued.
  EXPECT_GT(groups, 20);
  EXPECT_LT(groups, 500);
}
