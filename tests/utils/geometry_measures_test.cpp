/*
 * Tests for the distance, projection, triangle and hexahedron measures: cases give points as xyz
 * triples and compare each result with a value worked out by hand. expectVec checks
 * three-component outputs within a tolerance. Many tests pre-fill outputs with sentinels such as
 * 7, 9 or -9, so a later check shows whether a degenerate input wrote to them, zeroed them or left
 * them alone. Return conventions differ between functions: most return 1 on success and 0 on a
 * degenerate input, but triangle_normal returns 0 on success.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "utils/distance_measures.h"
#include "utils/hexahedron_quality.h"
#include "utils/triangle_measures.h"

namespace {

// Plain triple for writing expected points in the case tables.
struct V3 {
  double x, y, z;
};

// got must hold at least three doubles; a tolerance of 0 demands exact equality.
void expectVec(const double *got, V3 want, double tol) {
  EXPECT_NEAR(got[0], want.x, tol);
  EXPECT_NEAR(got[1], want.y, tol);
  EXPECT_NEAR(got[2], want.z, tol);
}

// The distance reported for a plane that has no defined normal (collinear points or a null
// normal).
const double INF = std::numeric_limits<double>::infinity();

}  // namespace

TEST(DistanceMeasures, ProjectionsOntoLinesAndSegments) {
  struct Case {
    V3 p, a, b;
    V3 lineProj;
    double lineT, lineSq;
    V3 segProj;
    double segT, segSq;
  };
  const std::vector<Case> cases = {
      {{5, 5, 0}, {0, 0, 0}, {1, 0, 0}, {5, 0, 0}, 5, 25, {1, 0, 0}, 1, 41},
      {{-2, 1, 0}, {0, 0, 0}, {1, 0, 0}, {-2, 0, 0}, -2, 1, {0, 0, 0}, 0, 5},
      {{0.25, 0, 3}, {0, 0, 0}, {2, 0, 0}, {0.25, 0, 0}, 0.125, 9, {0.25, 0, 0}, 0.125, 9},
      // A degenerate line or segment (difference below 1e-12) is the point a.
      {{1, 2, 2}, {0, 0, 0}, {5e-13, 0, 0}, {0, 0, 0}, 0, 9, {0, 0, 0}, 0, 9},
      {{3, 0, 4}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 25, {0, 0, 0}, 0, 25},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case &c = cases[i];
    const double p[3] = {c.p.x, c.p.y, c.p.z}, a[3] = {c.a.x, c.a.y, c.a.z}, b[3] = {c.b.x, c.b.y, c.b.z};
    // t starts at -99 so the degenerate cases show that t is still written (as 0).
    double proj[3], t = -99;
    EXPECT_DOUBLE_EQ(project_point_to_line_b_sq(p, a, b, proj, &t), c.lineSq) << "case " << i;
    expectVec(proj, c.lineProj, 1e-15);
    EXPECT_DOUBLE_EQ(t, c.lineT) << "case " << i;
    EXPECT_DOUBLE_EQ(project_point_to_line_sq(p, a, b, proj), c.lineSq);
    // These calls pass nullptr for the projection, so the test expects that output to be optional.
    EXPECT_DOUBLE_EQ(project_point_to_line(p, a, b, nullptr), std::sqrt(c.lineSq));
    EXPECT_DOUBLE_EQ(distance_point_to_line_sq(p, a, b), c.lineSq);
    EXPECT_DOUBLE_EQ(distance_point_to_line(p, a, b), std::sqrt(c.lineSq));

    // Reset the sentinel so the segment form is seen writing its own t.
    t = -99;
    EXPECT_DOUBLE_EQ(project_point_to_segment_b_sq(p, a, b, proj, &t), c.segSq) << "case " << i;
    expectVec(proj, c.segProj, 1e-15);
    EXPECT_DOUBLE_EQ(t, c.segT) << "case " << i;
    EXPECT_DOUBLE_EQ(project_point_to_segment_sq(p, a, b, nullptr), c.segSq);
    EXPECT_DOUBLE_EQ(project_point_to_segment(p, a, b, proj), std::sqrt(c.segSq));
    EXPECT_DOUBLE_EQ(distance_point_to_segment_sq(p, a, b), c.segSq);
    EXPECT_DOUBLE_EQ(distance_point_to_segment(p, a, b), std::sqrt(c.segSq));
  }
}

// The projection output aliases the input point, so each function must read p before it overwrites
// it; the values are whole numbers, so equality is exact.
TEST(DistanceMeasures, ProjectionInPlace) {
  double p[3] = {5, 5, 0};
  const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0};
  EXPECT_EQ(project_point_to_segment_sq(p, a, b, p), 41.0);
  expectVec(p, {1, 0, 0}, 0);
  double q[3] = {5, 5, 0};
  EXPECT_EQ(project_point_to_line_sq(q, a, b, q), 25.0);
  expectVec(q, {5, 0, 0}, 0);
}

TEST(DistanceMeasures, PointsAndPlanes) {
  const double o[3] = {0, 0, 0}, ex[3] = {1, 0, 0}, ey[3] = {0, 1, 0}, p[3] = {0, 0, 1};
  EXPECT_EQ(distance_point_to_point_sq((const double[]){1, 2, 3}, (const double[]){4, 6, 3}), 25.0);
  EXPECT_EQ(distance_point_to_point((const double[]){1, 2, 3}, (const double[]){4, 6, 3}), 5.0);
  // The sign follows the order of the three plane points: (o, ex, ey) puts (0,0,1) at -1, and
  // swapping ex and ey gives +1.
  EXPECT_EQ(distance_point_to_plane_3p(p, o, ex, ey), -1.0);
  EXPECT_EQ(distance_point_to_plane_3p(p, o, ey, ex), 1.0);
  EXPECT_EQ(distance_point_to_plane_3p(p, o, ex, (const double[]){2, 0, 0}), INF);  // collinear
  // The normal need not be unit length: (0,0,4) still gives distance 3-1=2.
  EXPECT_EQ(distance_point_to_plane((const double[]){1, 1, 3}, (const double[]){0, 0, 1}, (const double[]){0, 0, 4}),
            2.0);
  // With normal (0,0,-0.5), the point at z=-3 lies on the normal's side, so the distance is +3.
  EXPECT_EQ(distance_point_to_plane((const double[]){1, 1, -3}, o, (const double[]){0, 0, -0.5}), 3.0);
  // A normal of length 1e-13 counts as null.
  EXPECT_EQ(distance_point_to_plane(p, o, (const double[]){1e-13, 0, 0}), INF);  // null normal
}

// The x-axis segment and the y-direction line at z=3 come closest at their midpoints: s=0.5 gives
// P=(1,0,0), t=0.5 gives Q=(1,0,3), and PQ=Q-P=(0,0,3).
TEST(DistanceMeasures, ClosestPointsOfTwoLines) {
  const double p0[3] = {0, 0, 0}, p1[3] = {2, 0, 0}, q0[3] = {1, -1, 3}, q1[3] = {1, 1, 3};
  double s = -9, t = -9;
  ASSERT_EQ(segmentBetweenLines(p0, p1, q0, q1, &s, &t), 1);
  EXPECT_DOUBLE_EQ(s, 0.5);
  EXPECT_DOUBLE_EQ(t, 0.5);

  double P[3], Q[3], PQ[3];
  s = t = -9;
  ASSERT_EQ(find_n_for_two_lines(p0, p1, q0, q1, P, Q, PQ, &s, &t), 1);
  expectVec(P, {1, 0, 0}, 1e-15);
  expectVec(Q, {1, 0, 3}, 1e-15);
  expectVec(PQ, {0, 0, 3}, 1e-15);
  EXPECT_DOUBLE_EQ(s, 0.5);
  EXPECT_DOUBLE_EQ(t, 0.5);
  // Outputs are optional.
  ASSERT_EQ(find_n_for_two_lines(p0, p1, q0, q1, nullptr, nullptr, PQ, nullptr, nullptr), 1);
  expectVec(PQ, {0, 0, 3}, 1e-15);

  // Parallel lines: s = t = 0 and nothing written by the second form.
  const double r0[3] = {0, 1, 0}, r1[3] = {4, 1, 0};
  // For parallel lines the two functions differ: segmentBetweenLines zeroes s and t, while
  // find_n_for_two_lines leaves every output as it was.
  s = t = -9;
  EXPECT_EQ(segmentBetweenLines(p0, p1, r0, r1, &s, &t), 0);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(t, 0.0);
  double P2[3] = {7, 7, 7};
  s = t = -9;
  EXPECT_EQ(find_n_for_two_lines(p0, p1, r0, r1, P2, nullptr, nullptr, &s, &t), 0);
  expectVec(P2, {7, 7, 7}, 0);
  EXPECT_EQ(s, -9.0);
  EXPECT_EQ(t, -9.0);
  // A degenerate line.
  EXPECT_EQ(segmentBetweenLines(p0, p0, q0, q1, &s, &t), 0);
}

// triangle_vsquare is the vector area, half the cross product (b-a)x(c-a). triangle_normal returns
// its unit direction; reversing the corner order flips it, and a collinear or collapsed triangle
// returns 1 and leaves n unchanged.
TEST(TriangleMeasures, AreasAndNormals) {
  const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0};
  EXPECT_EQ(triangle_square(a, b, c), 0.5);
  double v[3];
  triangle_vsquare(a, b, c, v);
  expectVec(v, {0, 0, 0.5}, 0);
  double n[3] = {7, 7, 7};
  EXPECT_EQ(triangle_normal(a, b, c, n), 0);
  expectVec(n, {0, 0, 1}, 0);
  EXPECT_EQ(triangle_normal(a, c, b, n), 0);
  expectVec(n, {0, 0, -1}, 0);
  n[0] = n[1] = n[2] = 7;
  EXPECT_EQ(triangle_normal(a, b, (const double[]){3, 0, 0}, n), 1);  // collinear
  expectVec(n, {7, 7, 7}, 0);
  EXPECT_EQ(triangle_normal(a, a, a, n), 1);
  expectVec(n, {7, 7, 7}, 0);
}

// Indices point into the flat xyz array: 0,1,3 is equilateral, 0,1,2 is the right isosceles
// triangle, 0,1,4 are collinear, and 5 is an unrelated point.
TEST(TriangleMeasures, Quality) {
  const double h = std::sqrt(3.0) / 2;
  const std::vector<double> points = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0.5, h, 0, 2, 0, 0, 5, 5, 5};
  struct Case {
    int tri[3];
    double q, tol;
  };
  const std::vector<Case> cases = {
      {{0, 1, 3}, 1.0, 1e-15},                      // equilateral
      {{0, 1, 2}, 6.928203230275509 * 0.5 / 4, 0},  // right isosceles, about 0.866
      {{0, 1, 4}, 0.0, 0},                          // flat with distinct corners
  };
  for (const Case &c : cases) EXPECT_NEAR(triangle_quality(points.data(), c.tri), c.q, c.tol);
  const int same[3] = {5, 5, 5};
  // Three identical indices give NaN rather than the 0 of a flat triangle, so callers must test
  // for NaN separately.
  EXPECT_TRUE(std::isnan(triangle_quality(points.data(), same)));
}

// The circumcentre of a right triangle is the midpoint of its hypotenuse: (1,1,0) with radius
// |(2,0,0)-(0,2,0)|/2 = sqrt 2.
TEST(TriangleMeasures, CircumcircleAndIncircle) {
  const double a[3] = {0, 0, 0}, b[3] = {2, 0, 0}, c[3] = {0, 2, 0};
  double centre[3], r = -1;
  ASSERT_EQ(triangle_circumcircle(a, b, c, centre, &r), 1);
  expectVec(centre, {1, 1, 0}, 1e-15);
  EXPECT_NEAR(r, std::sqrt(2.0), 1e-15);
  // Off the coordinate planes: every corner at the radius, centre in the plane.
  const double p0[3] = {1, 2, 3}, p1[3] = {4, 0, 5}, p2[3] = {2, 5, 1};
  // The radius output is optional here.
  ASSERT_EQ(triangle_circumcircle(p0, p1, p2, centre, nullptr), 1);
  const double r0 = distance_point_to_point(centre, p0);
  EXPECT_NEAR(distance_point_to_point(centre, p1), r0, 1e-13);
  EXPECT_NEAR(distance_point_to_point(centre, p2), r0, 1e-13);
  EXPECT_NEAR(distance_point_to_plane_3p(centre, p0, p1, p2), 0.0, 1e-13);
  // Degenerate: nothing written.
  double untouched[3] = {7, 7, 7};
  r = -1;
  EXPECT_EQ(triangle_circumcircle(a, b, (const double[]){5, 0, 0}, untouched, &r), 0);
  expectVec(untouched, {7, 7, 7}, 0);
  EXPECT_EQ(r, -1.0);

  // Incircle of the 3-4-5 right triangle: radius 1, centre (1, 1).
  double in[3];
  // The inradius of a right triangle is (legs - hypotenuse)/2 = (3+4-5)/2 = 1, so the centre is
  // (1,1,0).
  triangle_incircle(a, (const double[]){4, 0, 0}, (const double[]){0, 3, 0}, in);
  expectVec(in, {1, 1, 0}, 1e-15);
  // Off the coordinate planes: equal distances to the three edge lines.
  triangle_incircle(p0, p1, p2, in);
  const double d0 = distance_point_to_line(in, p0, p1);
  EXPECT_NEAR(distance_point_to_line(in, p1, p2), d0, 1e-13);
  EXPECT_NEAR(distance_point_to_line(in, p2, p0), d0, 1e-13);
  // No degeneracy test: coincident corners give a non-finite centre.
  triangle_incircle(a, a, b, in);
  EXPECT_TRUE(std::isnan(in[0]));
}

// q is projected along the triangle normal (0,0,1); h is its signed height. (1,1,2) projects to
// (1,1,0), the centroid, giving 1/3 each and h=2. Coordinates are not clamped: (6,0,1) gives -1,
// 2, 0.
TEST(TriangleMeasures, BarycentricCoordinates) {
  const double p0[3] = {0, 0, 0}, p1[3] = {3, 0, 0}, p2[3] = {0, 3, 0};
  struct Case {
    V3 q;
    double l0, l1, l2, h;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0}, 1, 0, 0, 0},
      {{3, 0, 0}, 0, 1, 0, 0},
      {{0, 3, 0}, 0, 0, 1, 0},
      {{1, 1, 2}, 1.0 / 3, 1.0 / 3, 1.0 / 3, 2},  // normal (0, 0, 1)
      {{1, 1, -2}, 1.0 / 3, 1.0 / 3, 1.0 / 3, -2},
      {{6, 0, 1}, -1, 2, 0, 1},  // outside the triangle
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case &c = cases[i];
    const double q[3] = {c.q.x, c.q.y, c.q.z};
    double l0, l1, l2, h;
    ASSERT_EQ(triangle_barycentric_coords(p0, p1, p2, q, &l0, &l1, &l2, &h), 1);
    EXPECT_NEAR(l0, c.l0, 1e-15) << "case " << i;
    EXPECT_NEAR(l1, c.l1, 1e-15) << "case " << i;
    EXPECT_NEAR(l2, c.l2, 1e-15) << "case " << i;
    EXPECT_NEAR(h, c.h, 1e-15) << "case " << i;
    double m0, m1, m2, mh;
    // The alternately spelled function must give exactly the same values.
    ASSERT_EQ(triangle_baricentric_coords(p0, p1, p2, q, &m0, &m1, &m2, &mh), 1);
    EXPECT_EQ(m0, l0);
    EXPECT_EQ(mh, h);
  }
  // Reversed orientation flips the height.
  double l0, l1, l2, h;
  ASSERT_EQ(triangle_barycentric_coords(p0, p2, p1, (const double[]){1, 1, 2}, &l0, &l1, &l2, &h), 1);
  EXPECT_NEAR(h, -2, 1e-15);
  // Degenerate triangle: 0 and nothing written.
  l0 = l1 = l2 = h = 9;
  EXPECT_EQ(triangle_barycentric_coords(p0, p1, (const double[]){6, 0, 0}, p0, &l0, &l1, &l2, &h), 0);
  EXPECT_EQ(l0, 9.0);
  EXPECT_EQ(h, 9.0);
}

// Triangle (0,0,0),(4,0,0),(0,4,0) lies in z=0. The line from z=2 to z=-2 crosses it at t=0.5, at
// (1,2,0), whose coordinates are 1-1/4-2/4, 1/4, 2/4.
TEST(TriangleMeasures, LineThroughATrianglesPlane) {
  const std::vector<double> points = {0, 0, 0, 4, 0, 0, 0, 4, 0, 8, 0, 0};
  const int tri[3] = {0, 1, 2};
  double t = -1, bary[3];
  ASSERT_EQ(intersect_plane(points.data(), tri, (const double[]){1, 2, 2}, (const double[]){1, 2, -2}, &t, bary), 1);
  EXPECT_NEAR(t, 0.5, 1e-15);
  expectVec(bary, {0.25, 0.25, 0.5}, 1e-15);
  // The line is not clipped to the segment or the triangle.
  ASSERT_EQ(intersect_plane(points.data(), tri, (const double[]){8, 8, 1}, (const double[]){8, 8, 2}, &t, bary), 1);
  // z = 1 + t reaches 0 at t=-1, at (8,8,0): l1 = l2 = 8/4 = 2 and l0 = 1-2-2 = -3.
  EXPECT_NEAR(t, -1, 1e-15);
  expectVec(bary, {-3, 2, 2}, 1e-15);
  // Parallel to the plane: zeroed outputs.
  EXPECT_EQ(intersect_plane(points.data(), tri, (const double[]){0, 0, 1}, (const double[]){1, 1, 1}, &t, bary), 0);
  EXPECT_EQ(t, 0.0);
  expectVec(bary, {0, 0, 0}, 0);
  // Degenerate triangle.
  const int flat[3] = {0, 1, 3};
  t = 5;
  EXPECT_EQ(intersect_plane(points.data(), flat, (const double[]){1, 2, 2}, (const double[]){1, 2, -2}, &t, bary), 0);
  EXPECT_EQ(t, 0.0);
}

// Point k sits at offset 3k in the flat array, so the 3*6+j indices edit corner 6's coordinates.
TEST(HexahedronQuality, BestCornerUnlessAnyCornerIsFlatOrInverted) {
  const std::vector<double> cube = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1};
  const int hex[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  EXPECT_NEAR(hexahedron_quality(cube.data(), hex), 1.0, 1e-15);
  // Scaled and stretched: a 1 x 1 x 2 box has corner value 3 * 2^(2/3) / 6.
  std::vector<double> box = cube;
  // k steps through the z coordinates only, doubling the box height.
  for (size_t k = 2; k < box.size(); k += 3) box[k] *= 2;
  EXPECT_NEAR(hexahedron_quality(box.data(), hex), 3 * std::pow(2.0, 2.0 / 3.0) / 6, 1e-15);
  // Corner 6 pushed through the opposite face: that corner is inverted.
  std::vector<double> pushed = cube;
  pushed[3 * 6 + 0] = -0.5;
  pushed[3 * 6 + 1] = -0.5;
  pushed[3 * 6 + 2] = -0.5;
  EXPECT_EQ(hexahedron_quality(pushed.data(), hex), 0.0);
  // A flat hexahedron, and the mirrored (inverted) cube.
  std::vector<double> flat = cube;
  for (size_t k = 2; k < flat.size(); k += 3) flat[k] = 0;
  EXPECT_EQ(hexahedron_quality(flat.data(), hex), 0.0);
  const int mirrored[8] = {4, 5, 6, 7, 0, 1, 2, 3};
  // Swapping the bottom and top faces reverses the orientation of every corner, which scores 0
  // just as the flat box does.
  EXPECT_EQ(hexahedron_quality(cube.data(), mirrored), 0.0);
  // One corner moved inward a little: the best corner still counts.
  std::vector<double> dented = cube;
  dented[3 * 6 + 0] = 0.9;
  // Only corner 6 is changed, and the others stay perfect, so the best corner still gives 1.
  EXPECT_NEAR(hexahedron_quality(dented.data(), hex), 1.0, 1e-15);
}
