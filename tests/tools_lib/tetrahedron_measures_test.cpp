/*
 * Checks the tetrahedron measure functions against closed-form values: volume, quality, face area,
 * heights, dihedral angles, circumscribed and inscribed spheres and barycentric coordinates. The
 * shapes are a regular tetrahedron, a right-corner tetrahedron, an inverted, a flat and a pinched
 * one, and two nearly flat ones for the sliver, plane and cover tests. Points are flat xyz arrays.
 * kTet indexes them for the functions that take an index list, and pt hands single point addresses
 * to those that take four points. On degenerate input the expected return code is 0, with the
 * outputs either set to NaN or left as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/common/tetrahedron_measures.h"

namespace {

// With unit edges the base is an equilateral triangle of height √3/2. The apex sits over the base
// centroid (0.5, √3/6) at height √6/3 ≈ 0.816, which makes its three edges length 1 as well.
const double kS3 = std::sqrt(3.0), kS6 = std::sqrt(6.0);
// Regular tetrahedron with unit edges, positive volume.
const std::vector<double> kRegular = {0, 0, 0, 1, 0, 0, 0.5, kS3 / 2, 0, 0.5, kS3 / 6, kS6 / 3};
// The identity order; swapping two entries reverses the orientation and so the sign of the volume.
const int kTet[4] = {0, 1, 2, 3};

// Address of point i in a flat xyz array; each point takes three doubles.
const double *pt(const std::vector<double> &p, int i) { return p.data() + 3 * i; }

}  // namespace

TEST(TetrahedronMeasures, RegularTetrahedron) {
  const double *p = kRegular.data();
  // For unit edges the volume is 1/(6√2) ≈ 0.1179.
  EXPECT_NEAR(tetrahedron_volume(p, kTet), 1 / (6 * std::sqrt(2.0)), 1e-15);
  EXPECT_NEAR(tetrahedron_quality(p, kTet), 1.0, 1e-14);
  // tetrahedron_square is the total area of the four faces: 4 × √3/4 = √3.
  EXPECT_NEAR(tetrahedron_square(pt(kRegular, 0), pt(kRegular, 1), pt(kRegular, 2), pt(kRegular, 3)), kS3, 1e-14);
  // Every edge of a regular tetrahedron has the dihedral angle acos(1/3) ≈ 70.53°, so min, max and
  // all six angles equal it.
  const double dihedral = std::acos(1.0 / 3.0);
  EXPECT_NEAR(tetrahedron_min_angle(p, kTet), dihedral, 1e-12);
  EXPECT_NEAR(tetrahedron_max_angle(p, kTet), dihedral, 1e-12);
  double angles[6];
  tetrahedron_angles(p, kTet, angles);
  for (double a : angles) EXPECT_NEAR(a, dihedral, 1e-12);
  // Each height, from vertex k to the plane of the other three, is √6/3.
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(tetrahedron_height(p, kTet, k), kS6 / 3, 1e-14) << k;
  EXPECT_NEAR(tetrahedron_min_height(p, kTet), kS6 / 3, 1e-14);

  // Both sphere centres are at the centroid (0.5, √3/6, √6/12). The circumradius is √6/4, three
  // quarters of the height, and the inradius is √6/12, one quarter.
  double centre[3], radius = 0;
  EXPECT_EQ(tetrahedron_circumscribed_sphere(pt(kRegular, 0), pt(kRegular, 1), pt(kRegular, 2), pt(kRegular, 3),
                                             centre, &radius),
            1);
  EXPECT_NEAR(radius, kS6 / 4, 1e-14);
  EXPECT_NEAR(centre[0], 0.5, 1e-14);
  EXPECT_NEAR(centre[2], kS6 / 12, 1e-14);
  // The radius alone is computed too.
  radius = 0;
  // With a null centre the radius is still written.
  EXPECT_EQ(tetrahedron_circumscribed_sphere(pt(kRegular, 0), pt(kRegular, 1), pt(kRegular, 2), pt(kRegular, 3),
                                             nullptr, &radius),
            1);
  EXPECT_NEAR(radius, kS6 / 4, 1e-14);
  EXPECT_EQ(tetrahedron_inscribed_sphere(pt(kRegular, 0), pt(kRegular, 1), pt(kRegular, 2), pt(kRegular, 3), centre,
                                         &radius),
            1);
  EXPECT_NEAR(radius, kS6 / 12, 1e-14);
  EXPECT_NEAR(centre[1], kS3 / 6, 1e-14);
  EXPECT_NEAR(centre[2], kS6 / 12, 1e-14);

  // The regular shape is rejected by the plane, cover and sliver tests.
  EXPECT_FALSE(tetrahedron_is_plane(p, kTet, 0.5));
  EXPECT_FALSE(tetrahedron_is_cover(p, kTet, 0.5, 0.5));
  EXPECT_EQ(tetrahedron_is_sliver(p, kTet, 0.3, 0.0, nullptr), 0);
}

// A corner tetrahedron with legs 1, 1 and 2 along the axes, so its volume is 1·1·2/6.
TEST(TetrahedronMeasures, HeightsAndVolumeOfTheCornerTetrahedron) {
  const std::vector<double> p = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2};
  EXPECT_DOUBLE_EQ(tetrahedron_volume(p.data(), kTet), 2.0 / 6.0);
  // Vertex 3 lies 2 above the face in z = 0; vertices 1 and 2 lie 1 away from the faces in x = 0
  // and y = 0.
  EXPECT_DOUBLE_EQ(tetrahedron_height(p.data(), kTet, 3), 2.0);
  EXPECT_DOUBLE_EQ(tetrahedron_height(p.data(), kTet, 2), 1.0);
  EXPECT_DOUBLE_EQ(tetrahedron_height(p.data(), kTet, 1), 1.0);
  EXPECT_NEAR(tetrahedron_min_height(p.data(), kTet), 2.0 / 3.0, 1e-15);  // 1/|(1, 1, 1/2)|
  // Right angles at the edges of the corner; the slanted face 0 meets the
  // planes x = 0, y = 0, z = 0 at acos(2/3), acos(2/3), acos(1/3).
  const double right = std::acos(0.0);
  // The first two entries, acos(2/3), belong to the slanted-face edges in x = 0 and y = 0. The
  // third, acos(1/3), belongs to the edge in z = 0. The three edges at the corner give right
  // angles.
  const double want[6] = {std::acos(2.0 / 3.0), std::acos(2.0 / 3.0), std::acos(1.0 / 3.0), right, right, right};
  double angles[6];
  tetrahedron_angles(p.data(), kTet, angles);
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(angles[k], want[k], 1e-12) << k;
  EXPECT_NEAR(tetrahedron_max_angle(p.data(), kTet), right, 1e-12);
  // acos(2/3) ≈ 48.19° is below acos(1/3) ≈ 70.53°, so it is the minimum.
  EXPECT_NEAR(tetrahedron_min_angle(p.data(), kTet), std::acos(2.0 / 3.0), 1e-12);
}

TEST(TetrahedronMeasures, InvertedFlatAndDegenerate) {
  // Two vertices swapped: the volume changes sign and the quality drops to 0.
  const int swapped[4] = {1, 0, 2, 3};
  // Swapping vertices 0 and 1 keeps the magnitude and negates the volume.
  EXPECT_NEAR(tetrahedron_volume(kRegular.data(), swapped), -1 / (6 * std::sqrt(2.0)), 1e-15);
  EXPECT_EQ(tetrahedron_quality(kRegular.data(), swapped), 0.0);
  // Even at the tight threshold 1e-3, the inverted element counts as plane.
  EXPECT_TRUE(tetrahedron_is_plane(kRegular.data(), swapped, 1e-3));

  // Four coplanar points.
  const std::vector<double> flat = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
  // The four corners of a unit square in z = 0 give exactly zero volume.
  EXPECT_EQ(tetrahedron_volume(flat.data(), kTet), 0.0);
  EXPECT_EQ(tetrahedron_quality(flat.data(), kTet), 0.0);
  // The outputs are preset to 7 so the test can see whether a failing call writes to them.
  double centre[3] = {7, 7, 7}, radius = 7;
  EXPECT_EQ(tetrahedron_circumscribed_sphere(pt(flat, 0), pt(flat, 1), pt(flat, 2), pt(flat, 3), centre, &radius), 0);
  EXPECT_TRUE(std::isnan(centre[0]) && std::isnan(centre[1]) && std::isnan(centre[2]));
  EXPECT_TRUE(std::isnan(radius));
  // Reset so that the NaN checked next comes from the inscribed-sphere call.
  centre[0] = radius = 7;
  EXPECT_EQ(tetrahedron_inscribed_sphere(pt(flat, 0), pt(flat, 1), pt(flat, 2), pt(flat, 3), centre, &radius), 0);
  EXPECT_TRUE(std::isnan(centre[0]) && std::isnan(radius));
  double l[4] = {7, 7, 7, 7};
  const double x[3] = {0.2, 0.2, 0};
  // The flat case returns 0 and leaves every coordinate at its preset 7.
  EXPECT_EQ(tetrahedron_barycentric_coords(pt(flat, 0), pt(flat, 1), pt(flat, 2), pt(flat, 3), x, l), 0);
  EXPECT_EQ(l[0], 7.0);

  // Two coincident vertices: every face through them is degenerate.
  const std::vector<double> pinched = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1};
  // Vertices 0 and 1 coincide, so min and max are NaN rather than taken over the remaining angles.
  EXPECT_TRUE(std::isnan(tetrahedron_min_angle(pinched.data(), kTet)));
  EXPECT_TRUE(std::isnan(tetrahedron_max_angle(pinched.data(), kTet)));
  double angles[6] = {0, 0, 0, 0, 0, 0};
  tetrahedron_angles(pinched.data(), kTet, angles);
  for (double a : angles) EXPECT_TRUE(std::isnan(a));
  EXPECT_EQ(tetrahedron_quality(pinched.data(), kTet), 0.0);
  // A degenerate face: no inscribed sphere and the outputs stay.
  centre[0] = radius = 7;
  EXPECT_EQ(tetrahedron_inscribed_sphere(pt(pinched, 0), pt(pinched, 1), pt(pinched, 2), pt(pinched, 3), centre,
                                         &radius),
            0);
  // Unlike the flat case, where the inscribed-sphere call wrote NaN, here the preset values are
  // left untouched.
  EXPECT_EQ(centre[0], 7.0);
  EXPECT_EQ(radius, 7.0);
  EXPECT_FALSE(tetrahedron_is_cover(pinched.data(), kTet, 0.5, 0.5));
}

TEST(TetrahedronMeasures, SliverAndCoverTests) {
  // Corners of a square lifted alternately: the diagonals nearly cross.
  const double h = 0.05;
  const std::vector<double> sliver = {0, 0, 0, 1, 0, h, 1, 1, 0, 0, 1, h};
  int pair = -1;
  EXPECT_EQ(tetrahedron_is_sliver(sliver.data(), kTet, 0.1, 0.0, &pair), 1);
  EXPECT_EQ(pair, 1);  // the diagonals (0, 2) and (1, 3)
  // Not flat enough for a tighter ratio.
  EXPECT_EQ(tetrahedron_is_sliver(sliver.data(), kTet, 0.03, 0.0, nullptr), 0);
  EXPECT_TRUE(tetrahedron_is_plane(sliver.data(), kTet, 0.5));
  // Two faces look up, two down: two nearly parallel pairs.
  EXPECT_TRUE(tetrahedron_is_cover(sliver.data(), kTet, 0.5, 0.5));
  // The same shape fails the cover test once the first threshold drops from 0.5 to 0.01.
  EXPECT_FALSE(tetrahedron_is_cover(sliver.data(), kTet, 0.01, 0.5));

  // A flat tetrahedron with one vertex over the triangle of the others.
  const std::vector<double> cap = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0.3, 0.3, 0.01};
  EXPECT_EQ(tetrahedron_is_sliver(cap.data(), kTet, 0.3, 0.0, nullptr), 0);
  EXPECT_TRUE(tetrahedron_is_plane(cap.data(), kTet, 0.5));
  EXPECT_FALSE(tetrahedron_is_cover(cap.data(), kTet, 0.5, 0.5));  // three parallel pairs
}

TEST(TetrahedronMeasures, BarycentricCoordinates) {
  // For this unit corner tetrahedron the coordinates are l0 = 1 − x − y − z and l1..l3 = x, y, z.
  // For example, (1, 1, 0) gives (−1, 1, 1, 0), with a negative entry because the point lies
  // outside.
  const std::vector<double> p = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  struct Case {
    double x[3];
    double l[4];
  };
  const Case cases[] = {
      {{0, 0, 0}, {1, 0, 0, 0}},
      {{0, 0, 1}, {0, 0, 0, 1}},
      {{0.25, 0.25, 0.25}, {0.25, 0.25, 0.25, 0.25}},
      {{1, 1, 0}, {-1, 1, 1, 0}},
  };
  for (const Case &c : cases) {
    double l[4];
    ASSERT_EQ(tetrahedron_barycentric_coords(pt(p, 0), pt(p, 1), pt(p, 2), pt(p, 3), c.x, l), 1);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(l[k], c.l[k], 1e-15) << c.x[0] << " " << k;
    double twin[4];
    // The second spelling must give bit-for-bit the same values, hence EXPECT_EQ rather than
    // EXPECT_NEAR.
    ASSERT_EQ(tetrahedron_baricentric_coords(pt(p, 0), pt(p, 1), pt(p, 2), pt(p, 3), c.x, twin), 1);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(twin[k], l[k]);
  }
}
