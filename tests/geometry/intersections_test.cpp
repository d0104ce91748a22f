#include "src/primary_geometry/intersections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "src/primary_geometry/planar_tests.h"
#include "src/primary_geometry/triangle_box.h"
#include "support/run_program.h"

namespace {

const double MISS = 1e32;
const double A[3] = {0, 0, 0}, B[3] = {1, 0, 0}, C[3] = {0, 1, 0};

struct PlaneResult {
  int status;
  double b0, b1, b2, t;
};

PlaneResult onPlane(const double *a, const double *b, const double *c, const double *x, const double *d) {
  PlaneResult r{};
  r.status = point_on_the_triangle_plane(a, b, c, x, d, &r.b0, &r.b1, &r.b2, &r.t);
  return r;
}

}  // namespace

TEST(TrianglePlane, CrossingInPlaneAndParallelLines) {
  const double x1[3] = {0.2, 0.2, 1};
  PlaneResult r = onPlane(A, B, C, x1, nullptr);
  EXPECT_EQ(r.status, 0);
  EXPECT_NEAR(r.b0, 0.6, 1e-15);
  EXPECT_NEAR(r.b1, 0.2, 1e-15);
  EXPECT_NEAR(r.b2, 0.2, 1e-15);
  // Along the normal (0, 0, -1), scaled by the height over the longest side.
  EXPECT_NEAR(r.t, -std::sqrt(2.0), 1e-15);

  const double down[3] = {0, 0, 2};
  r = onPlane(A, B, C, x1, down);
  EXPECT_EQ(r.status, 0);
  EXPECT_NEAR(r.t, 0.5, 1e-15);  // X - t d is the foot
  EXPECT_NEAR(r.b0, 0.6, 1e-15);

  const double x2[3] = {0.2, 0.2, 0}, along[3] = {1, 0, 0};
  r = onPlane(A, B, C, x2, along);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.t, 0.0);
  EXPECT_NEAR(r.b0, 0.6, 1e-15);
  EXPECT_NEAR(r.b1, 0.2, 1e-15);

  const double x3[3] = {0, 0, 1};
  r = onPlane(A, B, C, x3, along);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.b0, MISS);
  EXPECT_EQ(r.b1, MISS);
  EXPECT_EQ(r.b2, MISS);
  EXPECT_EQ(r.t, MISS);

  // Absent outputs are simply not written.
  EXPECT_EQ(point_on_the_triangle_plane(A, B, C, x1, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(TrianglePlane, BarycentricsAndParameterLocateTheCrossingForEveryCornerOrder) {
  // Triangles whose longest and shortest sides fall on each corner position,
  // in both windings: the reported crossing must be X - t d, and without a
  // direction the line runs against the vertex-order normal.
  const std::vector<std::vector<double>> tris = {
      {0, 0, 0, 4, 0, 0, 1, 2, 0},   {4, 0, 0, 1, 2, 0, 0, 0, 0},     {1, 2, 0, 0, 0, 0, 4, 0, 0},
      {0, 0, 0, 1, 2, 0, 4, 0, 0},   {0.3, -1, 2, 2, 1, -1, 5, 3, 1}, {2, 1, -1, 0.3, -1, 2, 5, 3, 1},
      {0, 0, 0, 1, 0, 0, 0.5, 3, 1}, {1, 1, 1, 2, 1, 1, 1, 2, 1},
  };
  const double X[3] = {0.7, 0.4, 2.5}, d[3] = {0.3, -0.2, 1.1};
  for (size_t i = 0; i < tris.size(); ++i) {
    const double *a = tris[i].data(), *b = a + 3, *c = a + 6;
    for (const double *dir : {d, static_cast<const double *>(nullptr)}) {
      PlaneResult r = onPlane(a, b, c, X, dir);
      ASSERT_EQ(r.status, 0) << "triangle " << i;
      EXPECT_NEAR(r.b0 + r.b1 + r.b2, 1.0, 1e-12);
      double Y[3], ab[3], ac[3], n[3];
      for (int k = 0; k < 3; ++k) {
        Y[k] = r.b0 * a[k] + r.b1 * b[k] + r.b2 * c[k];
        ab[k] = b[k] - a[k];
        ac[k] = c[k] - a[k];
      }
      n[0] = ab[1] * ac[2] - ab[2] * ac[1];
      n[1] = ab[2] * ac[0] - ab[0] * ac[2];
      n[2] = ab[0] * ac[1] - ab[1] * ac[0];
      if (dir != nullptr) {
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(Y[k], X[k] - r.t * d[k], 1e-12) << "triangle " << i;
      } else {
        // X - Y = t h n with n = -(B - A) x (C - A) / |...|, h > 0.
        const double along = (X[0] - Y[0]) * n[0] + (X[1] - Y[1]) * n[1] + (X[2] - Y[2]) * n[2];
        EXPECT_LT(along * r.t, 0) << "triangle " << i;
      }
    }
  }
}

TEST(TrianglePlane, DegenerateTriangleReportsOnStandardError) {
  RunResult r = run_in_child([] {
    const double a[3] = {0, 0, 0}, b[3] = {1, 1, 1}, c[3] = {3, 3, 3}, x[3] = {0, 1, 0};
    double b0 = 0, t = 0;
    int status = point_on_the_triangle_plane(a, b, c, x, nullptr, &b0, nullptr, nullptr, &t);
    std::printf("%d %g %g\n", status, b0, t);
    double st = 0;
    const double p1[3] = {0, 1, 1};
    const int hit = intersection_of_segment_and_triangle(a, b, c, x, p1, &st);
    std::printf("%d %g\n", hit, st);
  });
  EXPECT_EQ(r.out, "-1 1e+32 1e+32\n0 1e+32\n");
  EXPECT_EQ(r.err,
            "Can not orthogonalized vectors in triangle plane \n"
            "Can not orthogonalized vectors in triangle plane \n"
            "Triangle degenerates into a line segment \n ");
}

TEST(Segments, ClosestPointsOfTwoLines) {
  const double P0[3] = {0, 0, 0}, P1[3] = {1, 0, 0};
  double s = 0, r = 0, g = 0;
  const double Q0[3] = {0.5, -1, 1}, Q1[3] = {0.5, 1, 1};
  EXPECT_EQ(intersection_of_two_no_equivalent_segments(P0, P1, Q0, Q1, &s, &r, &g), 0);
  EXPECT_DOUBLE_EQ(s, 0.5);
  EXPECT_DOUBLE_EQ(r, 0.5);
  EXPECT_DOUBLE_EQ(g, -0.5);

  const double R0[3] = {0, 2, 0}, R1[3] = {3, 2, 0};  // parallel, 2 apart
  EXPECT_EQ(intersection_of_two_no_equivalent_segments(P0, P1, R0, R1, &s, &r, &g), 2);
  EXPECT_DOUBLE_EQ(g, 2.0);
  EXPECT_EQ(s, MISS);
  EXPECT_EQ(r, MISS);

  const double S0[3] = {0.5, 0, 0}, S1[3] = {2, 0, 0};  // collinear and overlapping
  EXPECT_EQ(intersection_of_two_no_equivalent_segments(P0, P1, S0, S1, &s, &r, &g), 1);
  EXPECT_EQ(g, 0.0);
  EXPECT_DOUBLE_EQ(s, 1.0);  // P1, the end nearer the second segment's start
  EXPECT_DOUBLE_EQ(r, 1.0 / 3.0);

  // Bounded closest points: skew segments that pass inside both ranges.
  s = r = -7;
  EXPECT_EQ(intersection_of_two_segments(P0, P1, Q0, Q1, &s, &r), 1);
  EXPECT_DOUBLE_EQ(s, 0.5);
  EXPECT_DOUBLE_EQ(r, 0.5);
  const double T0[3] = {2, -1, 1}, T1[3] = {2, 1, 1};  // closest point beyond P1
  s = r = -7;
  EXPECT_EQ(intersection_of_two_segments(P0, P1, T0, T1, &s, &r), 0);
  EXPECT_EQ(s, -7);
  EXPECT_EQ(intersection_of_two_segments(P0, P1, S0, S1, &s, &r), 0);  // collinear: not status 0
  // A touching end lies within the 1e-8 margin and is clamped onto the segment.
  const double U0[3] = {1 + 5e-9, -1, 0}, U1[3] = {1 + 5e-9, 1, 0};
  EXPECT_EQ(intersection_of_two_segments(P0, P1, U0, U1, &s, &r), 1);
  EXPECT_EQ(s, 1.0);
}

TEST(Segments, SegmentAgainstTriangle) {
  struct Case {
    double p0[3], p1[3];
    int hit;
    double t;
  };
  const std::vector<Case> cases = {
      {{0.2, 0.2, 1}, {0.2, 0.2, -1}, 1, 0.5},    // through the interior
      {{0.2, 0.2, 2}, {0.2, 0.2, 0}, 1, 1.0},     // ends on the triangle
      {{0.2, 0.2, 2}, {0.2, 0.2, 0.5}, 0, MISS},  // stops short of the plane
      {{0.9, 0.9, 1}, {0.9, 0.9, -1}, 0, MISS},   // crosses the plane outside
      {{0, 0, 1}, {1, 0, 1}, 0, MISS},            // parallel, above
      {{0.1, 0.1, 0}, {3, 0.1, 0}, 1, 0.0},       // in the plane, starting inside
      {{-1, 0.5, 0}, {2, 0.5, 0}, 1, 1.0 / 3.0},  // in the plane, crossing two sides: the first
      {{-1, 3, 0}, {-2, 4, 0}, 0, MISS},          // in the plane, away from it
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    double t = -5;
    EXPECT_EQ(intersection_of_segment_and_triangle(A, B, C, cases[i].p0, cases[i].p1, &t), cases[i].hit)
        << "case " << i;
    EXPECT_NEAR(t, cases[i].t, 1e-12) << "case " << i;
  }
}

TEST(Segments, TrianglesIntersection) {
  const double points[] = {
      0,   0,   0,  2,   0,   0, 0, 2, 0,  // 0-2: triangle in z = 0
      0.5, 0.5, -1, 0.5, 0.5, 1, 3, 3, 0,  // 3-5: pierces it
      5,   5,   5,  6,   5,   5, 5, 6, 5,  // 6-8: far away
  };
  const int t1[3] = {0, 1, 2}, t2[3] = {3, 4, 5}, t3[3] = {6, 7, 8};
  EXPECT_EQ(triangles_intersection(points, t1, t2), 1);
  EXPECT_EQ(triangles_intersection(points, t2, t1), 1);
  EXPECT_EQ(triangles_intersection(points, t1, t3), 0);
  // Sharing a point index rules out an intersection whatever the geometry.
  const int t4[3] = {3, 4, 0};
  EXPECT_EQ(triangles_intersection(points, t1, t4), 0);
}

TEST(Segments, PointToSegmentDistance) {
  const double a[3] = {0, 0, 0}, b[3] = {2, 0, 0};
  const double inside[3] = {0.5, 3, 4}, before[3] = {-1, 1, 0}, atEnd[3] = {2, 0, 0};
  double t = 0;
  EXPECT_DOUBLE_EQ(e2v_distance(a, b, inside, &t), 5.0);
  EXPECT_DOUBLE_EQ(t, 0.25);
  EXPECT_EQ(e2v_distance(a, b, before, &t), MISS);
  EXPECT_DOUBLE_EQ(t, -0.5);
  EXPECT_EQ(e2v_distance(a, b, atEnd, &t), 0.0);
  EXPECT_EQ(e2v_distance(a, a, inside, &t), MISS);
  EXPECT_EQ(t, -1.0);
}

TEST(Planar, LineSeparationAndPointInPolygon) {
  const double P[2] = {0, 0}, Q[2] = {1, 0}, R[2] = {0, 1};
  const double l0[2] = {0.5, -1}, l1[2] = {0.5, 2}, m0[2] = {2, 0}, m1[2] = {2, 1};
  EXPECT_EQ(planar_intersection_line_and_triangle(P, Q, R, l0, l1), 2);
  EXPECT_EQ(planar_intersection_line_and_triangle(P, Q, R, m0, m1), 1);
  const double t0[2] = {0, -1}, t1[2] = {0, 1};  // through two corners only
  EXPECT_EQ(planar_intersection_line_and_triangle(P, R, P, t0, t1), 1);

  // Unit square in clockwise order, stored with a stride of 3.
  const double square[] = {0, 0, 9, 0, 1, 9, 1, 1, 9, 1, 0, 9};
  const double centre[2] = {0.5, 0.5}, onSide[2] = {0.5, 1}, outside[2] = {1.5, 0.5};
  EXPECT_EQ(planar_check_point_in_nangle(square, 3, 4, centre), 1);
  EXPECT_EQ(planar_check_point_in_nangle(square, 3, 4, onSide), 0);
  EXPECT_EQ(planar_check_point_in_nangle(square, 3, 4, outside), -1);
  const double ccw[] = {0, 0, 1, 0, 1, 1, 0, 1};
  EXPECT_EQ(planar_check_point_in_nangle(ccw, 2, 4, centre), 1);
  const double dot[] = {1, 1, 1, 1};
  EXPECT_EQ(planar_check_point_in_nangle(dot, 2, 2, centre), 2);  // no usable side
  EXPECT_EQ(planar_check_point_in_nangle(square, 3, 0, centre), 2);
}

TEST(TriangleBox, OverlapCases) {
  const double box[6] = {0, 0, 0, 1, 1, 1};
  struct Case {
    double p[9];
    int overlap;
    const char *what;
  };
  const std::vector<Case> cases = {
      {{0.5, 0.5, 0.5, 3, 0, 0, 0, 3, 0}, 1, "corner inside"},
      {{2, 0, 0, 3, 0, 0, 2, 1, 0}, 0, "beyond max x"},
      {{3.5, 0, 0, 0, 3.5, 0, 0, 0, 3.5}, 0, "plane misses every box corner"},
      {{-5, 0.5, -5, 5, 0.5, -5, 0, 0.5, 10}, 1, "large triangle slicing the box"},
      {{0.5, 0.5, -1, 0.5, 0.6, 2, 0.5, 0.5, 2}, 1, "thin triangle piercing two faces"},
      {{-1, 2, 0.5, 2, -1, 0.5, -1, -1, 0.5}, 1, "cutting a corner region, side crossing faces"},
      {{1.5, 2, 0.5, 2, 1.5, 0.5, 3, 3, 0.5}, 0, "beside the box in its z range"},
  };
  const int tri[3] = {0, 1, 2};
  for (const Case &c : cases) EXPECT_EQ(check_on_intersect_triangle_and_box(c.p, tri, box), c.overlap) << c.what;
}

TEST(TriangleBox, PlaneCrossingsOfSeveralTriangles) {
  const double points[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const int tris[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};  // z = 0, z = 1, the plane y = 0
  const int mask[] = {1, 1, 0};
  const double P[3] = {0.25, 0.25, 2}, Q[3] = {0.25, 0.25, 0};
  double t[3] = {-9, -9, -9}, b[3][3];
  char flag[3] = {9, 9, 9};
  EXPECT_EQ(intersect_planes(points, 3, tris, mask, P, Q, t, b, flag), 2);
  EXPECT_EQ(flag[0], 1);
  EXPECT_EQ(flag[1], 1);
  EXPECT_EQ(flag[2], 9);  // excluded: untouched
  EXPECT_NEAR(t[0], 1.0, 1e-15);
  EXPECT_NEAR(t[1], 0.5, 1e-15);
  EXPECT_NEAR(b[0][0], 0.5, 1e-15);
  EXPECT_EQ(intersect_planes(points, 3, tris, nullptr, P, Q, t, b, flag), 2);
  EXPECT_EQ(flag[2], 0);  // the line runs parallel to y = 0
}
