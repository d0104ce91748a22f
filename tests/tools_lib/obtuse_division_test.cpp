#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "tests/tools_lib/surface_fixture.h"
#include "tools/obtuse_triangle_splitter/obtuse_division.h"
#include "tools/obtuse_triangle_splitter/obtuse_edges.h"
#include "tools/obtuse_triangle_splitter/polygon_triangulation.h"

using namespace obtuse_triangle_splitter;

namespace {

const double kPi = 3.141592653589793;
const double kDelta150 = (180.0 - 150.0) * kPi / 180.0;
const std::string kStart = "### divide_obtuse_triangles START\n";
const std::string kFinish = "### divide_obtuse_triangles FINISH\n";

void dump(const UnstructedMesh &m) {
  std::printf("points %d cells %d\n", m.npoints, m.ncells);
  for (int p = 0; p < m.npoints; ++p)
    std::printf("p%d %.17g %.17g %.17g\n", p, m.points[3 * p], m.points[3 * p + 1], m.points[3 * p + 2]);
  for (int c = 0; c < m.ncells; ++c) {
    const int o = m.cell_offsets[c];
    std::printf("c%d %d %d %d", c, m.cells[o], m.cells[o + 1], m.cells[o + 2]);
    if (!m.cell_mask.empty()) std::printf(" m%d", m.cell_mask[c]);
    std::printf("\n");
  }
}

// Two triangles over the base (-1, 0) - (1, 0): the first with its apex
// at (0, 0.2) (a 157 degree angle), the second below with its apex `below`.
UnstructedMesh overBase(double bx, double by) {
  return triangleSurface({0, 0.2, 0, -1, 0, 0, 1, 0, 0, bx, by, 0}, {0, 1, 2, 2, 1, 3}, {4, 9});
}

std::string divideAndDump(UnstructedMesh m, double delta) {
  RunResult r = run_in_child([&] {
    std::printf("rc %d\n", divide_obtuse_triangles(&m, delta));
    dump(m);
  });
  return "status " + std::to_string(r.status) + "\n" + r.out + r.err;
}

}  // namespace

TEST(ObtuseDivision, LoneObtuseTriangleBecomesTwoRightTriangles) {
  const double h = std::tan(10.0 * kPi / 180.0);  // angles 160, 10, 10
  UnstructedMesh m = triangleSurface({0, h, 0, -1, 0, 0, 1, 0, 0}, {0, 1, 2}, {7});
  m.point_mask = {1, 1, 1};
  RunResult r = run_in_child([&] {
    const int rc = divide_obtuse_triangles(&m, kDelta150);
    std::printf("rc %d mask %d %d\n", rc, static_cast<int>(m.point_mask.size()), m.point_mask.back());
    dump(m);
    for (int c = 0; c < m.ncells; ++c)
      std::printf("max %.6f\n", triangle_max_angle(m.points.data(), m.cells[3 * c], m.cells[3 * c + 1],
                                                   m.cells[3 * c + 2]) * 180 / kPi);
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kStart + kFinish +
                       "rc 0 mask 4 0\npoints 4 cells 2\n"
                       "p0 0 0.17632698070846498 0\np1 -1 0 0\np2 1 0 0\np3 0 0 0\n"
                       "c0 1 3 0 m7\nc1 0 3 2 m7\nmax 90.000000\nmax 90.000000\n");
}

TEST(ObtuseDivision, LimitBelowRightAngleChangesNothing) {
  const double h = std::tan(10.0 * kPi / 180.0);
  UnstructedMesh m = triangleSurface({0, h, 0, -1, 0, 0, 1, 0, 0}, {0, 1, 2});
  const std::string before = divideAndDump(m, -1.0);  // a negative limit finds nothing obtuse
  RunResult r = run_in_child([&] {
    UnstructedMesh copy = m;
    std::printf("rc %d\n", divide_obtuse_triangles(&copy, kPi / 2 + 1e-9));
    dump(copy);
  });
  EXPECT_EQ(r.out, kStart + "rc -1\npoints 3 cells 1\np0 0 0.17632698070846498 0\np1 -1 0 0\np2 1 0 0\nc0 0 1 2\n");
  EXPECT_EQ(before, "status 0\n" + kStart + kFinish +
                        "rc 0\npoints 3 cells 1\np0 0 0.17632698070846498 0\np1 -1 0 0\np2 1 0 0\nc0 0 1 2\n");
}

TEST(ObtuseDivision, WalkEndsAtAWellPlacedApex) {
  // The apex (0, -1) sees the foot at 90 degrees: the neighbour is split
  // through its apex and keeps its own mask.
  EXPECT_EQ(divideAndDump(overBase(0, -1), kDelta150),
            "status 0\n" + kStart + kFinish +
                "rc 0\npoints 5 cells 4\np0 0 0.20000000000000001 0\np1 -1 0 0\np2 1 0 0\np3 0 -1 0\np4 0 0 0\n"
                "c0 1 4 0 m4\nc1 2 4 3 m9\nc2 0 4 2 m4\nc3 4 1 3 m9\n");
}

TEST(ObtuseDivision, WalkCarriesTheCutAcrossAFlatNeighbour) {
  // The apex (3, -0.3) sees the foot at a flat angle: the cut goes on to the
  // side (left, apex), where the neighbour's own altitude also lands.
  EXPECT_EQ(divideAndDump(overBase(3, -0.3), kDelta150),
            "status 0\n" + kStart + kFinish +
                "rc 0\npoints 7 cells 6\np0 0 0.20000000000000001 0\np1 -1 0 0\np2 1 0 0\np3 3 -0.29999999999999999 0\n"
                "p4 0 0 0\np5 -0.0028006901115436023 -0.074789948241634222 0\n"
                "p6 0.98881292728402737 -0.14916096954630204 0\n"
                "c0 1 4 0 m4\nc1 1 5 4 m9\nc2 0 4 2 m4\nc3 3 2 6 m9\nc4 5 6 4 m9\nc5 2 4 6 m9\n");
}

TEST(ObtuseDivision, CoincidentFeetAreSharedAndObtuseResultsReported) {
  // A right-angle limit: both mirrored triangles are obtuse, no apex ends a
  // walk, and the second foot falls on the first.
  EXPECT_EQ(divideAndDump(overBase(0, -0.2), kPi / 2),
            "status 0\n" + kStart + "remove same point\n" +
                "Warning. Max angle face 2 (0) is 95.654966 (180 - 84.345034)\n"
                "Warning. Max angle face 4 (1) is 95.654966 (180 - 84.345034)\n" +
                kFinish +
                "rc 0\npoints 7 cells 6\np0 0 0.20000000000000001 0\np1 -1 0 0\np2 1 0 0\n"
                "p3 0 -0.20000000000000001 0\np4 0 0 0\n"
                "p5 -0.019419324309079888 -0.19611613513818404 0\np6 0.019419324309079888 0.19611613513818404 0\n"
                "c0 2 6 4 m4\nc1 1 5 4 m9\nc2 6 0 4 m4\nc3 0 1 4 m4\nc4 5 3 4 m9\nc5 2 4 3 m9\n");
}

TEST(ObtuseDivision, GeometricDeadEndsStopTheProcess) {
  // Feet 5e-10 apart on a side of length 10: distinct points, equal parameters.
  UnstructedMesh close = triangleSurface({0, 1, 0, -5, 0, 0, 5, 0, 0, 5e-10, -1, 0}, {0, 1, 2, 2, 1, 3});
  EXPECT_EQ(divideAndDump(close, kPi / 2), "status 3\n" + kStart + "# 1 0 0.500000 1 0.500000\n");
  // A flat neighbour whose apex is the foot itself: no side to carry the cut to.
  EXPECT_EQ(divideAndDump(overBase(0, 0), kDelta150), "status 3\n" + kStart + "Warning. stop divide");
}

TEST(ObtuseDivision, RefusesSurfacesItCannotWalk) {
  // Three triangles on the edge (1, 2): reported on standard output, nothing changes.
  UnstructedMesh fan = triangleSurface({0, 0.2, 0, -1, 0, 0, 1, 0, 0, 0, -1, 0, 0, 1, 1}, {0, 1, 2, 2, 1, 3, 1, 2, 4});
  EXPECT_EQ(divideAndDump(fan, kDelta150),
            "status 0\n" + kStart + " The degree of 2-th edge (1 2) is 3 - 0 2\nrc -2\npoints 5 cells 3\n"
                "p0 0 0.20000000000000001 0\np1 -1 0 0\np2 1 0 0\np3 0 -1 0\np4 0 1 1\nc0 0 1 2\nc1 2 1 3\nc2 1 2 4\n");
  // A cell naming a point that does not exist.
  UnstructedMesh bad = triangleSurface({0, 0.2, 0, -1, 0, 0, 1, 0, 0}, {0, 1, 5});
  EXPECT_EQ(divideAndDump(bad, kDelta150), "status 0\n" + kStart + "rc -2\npoints 3 cells 1\n"
                                           "p0 0 0.20000000000000001 0\np1 -1 0 0\np2 1 0 0\nc0 0 1 5\n");
}

TEST(PolygonTriangulation, EarsWithEmptyCircumcircles) {
  std::vector<int> tri;
  const std::vector<double> square = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  const int sq[4] = {0, 1, 2, 3};
  // All four ears have margin 0: the first wins.
  ASSERT_EQ(triangle3dmy(square.data(), 4, sq, &tri), 0);
  EXPECT_EQ(tri, (std::vector<int>{0, 1, 3, 1, 2, 3}));
  ASSERT_EQ(triangle3dmy(square.data(), 3, sq, &tri), 0);
  EXPECT_EQ(tri, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(triangle3dmy(square.data(), 2, sq, &tri), -1);
  // A long rectangle: the ear whose circle holds no other corner is cut.
  const std::vector<double> strip = {0, 0, 0, 4, 0, 0, 4, 1, 0, 2, 1.2, 0, 0, 1, 0};
  const int five[5] = {0, 1, 2, 3, 4};
  ASSERT_EQ(triangle3dmy(strip.data(), 5, five, &tri), 0);
  EXPECT_EQ(tri.size(), 9u);
  // Every corner used, orientation kept (all triangles counter-clockwise).
  for (size_t j = 0; j < tri.size(); j += 3) {
    const double *a = &strip[3 * tri[j]], *b = &strip[3 * tri[j + 1]], *c = &strip[3 * tri[j + 2]];
    EXPECT_GT((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]), 0) << j;
  }
}

TEST(PolygonTriangulation, CollinearPolygonStops) {
  const std::vector<double> line = {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0};
  const int poly[4] = {0, 1, 2, 3};
  RunResult r = run_in_child([&] {
    std::vector<int> tri;
    triangle3dmy(line.data(), 4, poly, &tri);
  });
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.out, "ALARM\nwpol[4] = [0 1 2 3 ]\n");
}

TEST(PolygonTriangulation, SmallHelpers) {
  const double p[2] = {0, 0}, q[2] = {2, 0}, s[2] = {0, 2}, far[2] = {4, 0};
  double c[2] = {9, 9}, r = 0;
  EXPECT_EQ(triangle2d_circumcircle(p, q, s, c, &r), 1);
  EXPECT_DOUBLE_EQ(c[0], 1);
  EXPECT_DOUBLE_EQ(c[1], 1);
  EXPECT_DOUBLE_EQ(r, std::sqrt(2.0));
  c[0] = 9;
  EXPECT_EQ(triangle2d_circumcircle(p, q, far, c, nullptr), 0);
  EXPECT_EQ(c[0], 9);

  const std::vector<double> pts = {0, 0, 0, 1, 0, 0, 0, 1, 0, -1, 0, 0, 0.5, 0.1, 0};
  EXPECT_DOUBLE_EQ(triangle_max_angle(pts.data(), 0, 1, 2), kPi / 2);
  EXPECT_NEAR(triangle_max_angle(pts.data(), 1, 4, 3), kPi - std::atan(0.1 / 0.5) - std::atan(0.1 / 1.5),
              1e-12);
  EXPECT_EQ(cycle_plus(1, 3), 2);
  EXPECT_EQ(cycle_plus(3, 3), 0);

  const int a[2] = {1, 5}, b[2] = {1, 7}, d[2] = {0, 9};
  EXPECT_EQ(compare_int2(a, b), -1);
  EXPECT_EQ(compare_int2(a, d), 1);
  EXPECT_EQ(compare_int2(a, a), 0);
  const PairIntReal x{3, 0.25}, y{1, 0.5};
  EXPECT_EQ(__cmp_pair_int_REAL_by_REAL(&x, &y), -1);
  EXPECT_EQ(__cmp_pair_int_REAL_by_REAL(&y, &x), 1);
  EXPECT_EQ(__cmp_pair_int_REAL_by_REAL(&x, &x), 0);
}
