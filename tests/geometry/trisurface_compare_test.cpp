#include "src/primary_geometry/trisurface_compare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/polygon_fixtures.h"
#include "geometry/surface_fixtures.h"
#include "src/mesh/polyhedron.h"
#include "src/mesh/polyhedron_queries.h"

namespace {

// The plane z = 0 over [0, 2] x [0, 2] as eight triangles, normals up.
Polyhedron referencePlane() {
  std::vector<double> pts;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) pts.insert(pts.end(), {double(i), double(j), 0.0});
  std::vector<int> tris;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      const int a = 3 * j + i;
      tris.insert(tris.end(), {a, a + 1, a + 4, a, a + 4, a + 3});
    }
  Polyhedron r = makeSurface(pts, tris);
  polyhedron_reconstruct(&r, nullptr);
  polyhedron_compute_edge_lengths(&r);
  return r;
}

std::string compare(const PolyhedralComplex &s, const Polyhedron &r, std::vector<double> *faces,
                    std::vector<double> *points) {
  testing::internal::CaptureStdout();
  polyhedral_complex_trisurface_compare(&s, &r, faces, points);
  return testing::internal::GetCapturedStdout();
}

TEST(TrisurfaceCompare, ParallelPlanes) {
  Polyhedron r = referencePlane();
  // A quad 0.5 above the plane and a triangle 2 below it.
  PolyhedralComplex s = makeComplex({0.5, 0.5, 0.5, 1.5, 0.5, 0.5, 1.5, 1.5, 0.5, 0.5, 1.5, 0.5,  //
                                     0.2, 0.2, -2, 1.8, 0.2, -2, 0.2, 1.8, -2},
                                    {{0, 1, 2, 3}, {4, 5, 6}, {}});
  std::vector<double> faces, points;
  const std::string out = compare(s, r, &faces, &points);
  ASSERT_EQ(points.size(), 7u);
  for (int p = 0; p < 4; ++p) EXPECT_NEAR(points[p], 0.5, 1e-12);
  for (int p = 4; p < 7; ++p) EXPECT_NEAR(points[p], -2.0, 1e-12);
  ASSERT_EQ(faces.size(), 3u);
  EXPECT_NEAR(faces[0], 0.5, 1e-12);
  EXPECT_NEAR(faces[1], -2.0, 1e-12);
  EXPECT_EQ(faces[2], 1e6);  // no vertices, no centroid
  char avg[64];
  snprintf(avg, sizeof avg, "average length: %f\n", r.average_edge_length);
  EXPECT_EQ(out, std::string(avg) +
                     "ADT constructed\n\033[2K\r0 / 7\033[2K\rpoints height done\n"
                     "Maximum deviation -2.000000 in point 4 \nSee output file \n "
                     "\033[2K\r0 / 3\033[2K\rcenter height done\n");
}

TEST(TrisurfaceCompare, IdenticalSurfaceAndEmptyReference) {
  Polyhedron r = referencePlane();
  PolyhedralComplex s = makeComplex(r.points, {{0, 1, 4}, {0, 4, 3}});
  std::vector<double> faces, points;
  const std::string out = compare(s, r, &faces, &points);
  for (double d : points) EXPECT_NEAR(d, 0.0, 1e-12);
  EXPECT_NE(out.find("Maximum deviation 0.000000 in point "), std::string::npos) << out;

  Polyhedron none;
  polyhedron_empty(&none);
  compare(s, none, &faces, &points);
  for (double d : points) EXPECT_EQ(d, 1e6);
  for (double d : faces) EXPECT_EQ(d, 1e6);
}

}  // namespace
