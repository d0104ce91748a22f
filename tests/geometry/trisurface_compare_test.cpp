/*
 * Checks the signed distances that the surface comparison gives from a polygon surface's points
 * and face centroids to a reference triangle surface, and the progress and summary text it prints.
 * Each reference comes from makeSurface, then is reconstructed and given edge lengths, because the
 * printed average edge length comes from that step. compare captures standard output around the
 * call. Results are checked against known heights of flat faces, against the 1e6 value given where
 * no distance is found, and, on a large sheet, against a nearest-triangle search run point by
 * point.
 */
#include "src/primary_geometry/trisurface_compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "geometry/polygon_fixtures.h"
#include "geometry/surface_fixtures.h"
#include "src/mesh/polyhedron.h"
#include "src/mesh/polyhedron_queries.h"
#include "src/primary_geometry/nearest_triangle_search.h"

namespace {

// The plane z = 0 over [0, 2] x [0, 2] as eight triangles, normals up.
Polyhedron referencePlane() {
  std::vector<double> pts;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) pts.insert(pts.end(), {double(i), double(j), 0.0});
  std::vector<int> tris;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      // Point a is (i, j), a + 1 is (i + 1, j), a + 4 is (i + 1, j + 1) and a + 3 is (i, j + 1),
      // so both triangles run counterclockwise seen from above and their normals point up; a = 0
      // gives (0, 1, 4) and (0, 4, 3).
      const int a = 3 * j + i;
      tris.insert(tris.end(), {a, a + 1, a + 4, a, a + 4, a + 3});
    }
  Polyhedron r = makeSurface(pts, tris);
  // Reconstruction and edge lengths must come before the comparison, which prints
  // average_edge_length as its first line.
  polyhedron_reconstruct(&r, nullptr);
  polyhedron_compute_edge_lengths(&r);
  return r;
}

std::string compare(const PolyhedralComplex &s, const Polyhedron &r, std::vector<double> *faces,
                    std::vector<double> *points) {
  // Everything the comparison prints is captured, so tests can match progress and summary lines
  // exactly.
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
  // One value per point: the four quad points at 0.5 and the three triangle points at -2, signed
  // by the upward normals.
  ASSERT_EQ(points.size(), 7u);
  for (int p = 0; p < 4; ++p) EXPECT_NEAR(points[p], 0.5, 1e-12);
  for (int p = 4; p < 7; ++p) EXPECT_NEAR(points[p], -2.0, 1e-12);
  ASSERT_EQ(faces.size(), 3u);
  EXPECT_NEAR(faces[0], 0.5, 1e-12);
  EXPECT_NEAR(faces[1], -2.0, 1e-12);
  // The third face has no points, so it has no centroid and gets exactly 1e6.
  EXPECT_EQ(faces[2], 1e6);  // no vertices, no centroid
  char avg[64];
  snprintf(avg, sizeof avg, "average length: %f\n", r.average_edge_length);
  // Point 4 is the first of the three points at -2, the largest magnitude, so it is the reported
  // maximum; progress shows only 0 because there are fewer than 5000 points and faces.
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
  // Both triangles lie on the reference plane, so every distance is zero.
  for (double d : points) EXPECT_NEAR(d, 0.0, 1e-12);
  EXPECT_NE(out.find("Maximum deviation 0.000000 in point "), std::string::npos) << out;

  Polyhedron none;
  polyhedron_empty(&none);
  // Against an empty reference every point and face gets 1e6; the vectors from the first call are
  // refilled.
  compare(s, none, &faces, &points);
  for (double d : points) EXPECT_EQ(d, 1e6);
  for (double d : faces) EXPECT_EQ(d, 1e6);
}

}  // namespace

namespace {

// A wavy sheet of (n + 1)^2 points and 2 n^2 triangles, lifted by dz.
void wavy_sheet(int n, double dz, std::vector<double> *pts, std::vector<int> *tris) {
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const double x = double(i) / n, y = double(j) / n;
      pts->insert(pts->end(), {x, y, 0.1 * std::sin(7 * x) * std::cos(5 * y) + dz});
    }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const int a = j * (n + 1) + i;
      // Point a is (i, j) in rows of n + 1, a + n + 2 is its diagonal neighbour and a + n + 1 the
      // point above it.
      tris->insert(tris->end(), {a, a + 1, a + n + 2, a, a + n + 2, a + n + 1});
    }
}

}  // namespace

// Enough points and faces for several progress steps, so that the queries
// are shared out among threads where there are processors for them: every
// value is the one the search gives point by point in order, and the
// progress lines come in order.
TEST(TrisurfaceCompare, LargeSurfaceAnswersAsOneSearchInOrder) {
  std::vector<double> rpts, spts;
  std::vector<int> rtris, stris;
  wavy_sheet(90, 0, &rpts, &rtris);
  // The test sheet has a different resolution and sits 0.03 higher, so its points fall between
  // reference points; n = 75 gives 76^2 = 5776 points and 2 * 75^2 = 11250 faces.
  wavy_sheet(75, 0.03, &spts, &stris);
  Polyhedron r = makeSurface(rpts, rtris);
  polyhedron_reconstruct(&r, nullptr);
  polyhedron_compute_edge_lengths(&r);
  std::vector<std::vector<int>> faces;
  for (std::size_t t = 0; t < stris.size(); t += 3) faces.push_back({stris[t], stris[t + 1], stris[t + 2]});
  PolyhedralComplex s = makeComplex(spts, faces);
  const int np = s.npoints, nf = s.nfaces;
  // These sizes give progress lines at 0 and 5000 for points and at 0, 5000 and 10000 for faces.
  ASSERT_GT(np, 5000);
  ASSERT_GT(nf, 10000);

  std::vector<double> got_faces, got_points;
  const std::string out = compare(s, r, &got_faces, &got_points);

  NearestTriangleSearch search(r.nfaces, r.points.data(), r.faces.data(), r.face_neighbours.data(),
                               r.average_edge_length);
  ASSERT_EQ(got_points.size(), std::size_t(np));
  double max_value = 0;
  int max_point = -1;
  for (int p = 0; p < np; ++p) {
    const double want = search.signed_distance(&spts[3 * std::size_t(p)], nullptr, nullptr);
    // ASSERT_EQ asks for the very same double, not a near value.
    ASSERT_EQ(got_points[p], want) << "point " << p;
    // Strict > keeps the first point of largest magnitude, the one whose number the output
    // reports.
    if (std::fabs(want) > std::fabs(max_value)) {
      max_value = want;
      max_point = p;
    }
  }
  ASSERT_EQ(got_faces.size(), std::size_t(nf));
  for (int f = 0; f < nf; ++f) {
    double c[3] = {0, 0, 0};
    for (int v : faces[f])
      for (int k = 0; k < 3; ++k) c[k] += spts[3 * std::size_t(v) + k];
    // Face values are taken at the centroid, the mean of the three corners.
    for (int k = 0; k < 3; ++k) c[k] /= 3;
    ASSERT_EQ(got_faces[f], search.signed_distance(c, nullptr, nullptr)) << "face " << f;
  }

  char line[128];
  std::string want;
  snprintf(line, sizeof line, "average length: %f\nADT constructed\n", r.average_edge_length);
  want += line;
  // One progress line per 5000 items, starting at 0.
  for (int p = 0; p < np; p += 5000) want += "\033[2K\r" + std::to_string(p) + " / " + std::to_string(np);
  snprintf(line, sizeof line, "\033[2K\rpoints height done\nMaximum deviation %f in point %d \nSee output file \n ",
           max_value, max_point);
  want += line;
  for (int f = 0; f < nf; f += 5000) want += "\033[2K\r" + std::to_string(f) + " / " + std::to_string(nf);
  want += "\033[2K\rcenter height done\n";
  EXPECT_EQ(out, want);
}
