#include "src/primary_geometry/mesh_normals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/run_program.h"

namespace {

// A polygon surface as loose arrays with its point-to-face lists.
struct Surface {
  std::vector<double> points;
  std::vector<std::vector<int>> faces;
  std::vector<int> sizes;
  std::vector<std::vector<int>> pointFaces;
  std::vector<int> counts;

  Surface(std::vector<double> pts, std::vector<std::vector<int>> fs) : points(std::move(pts)), faces(std::move(fs)) {
    const int np = static_cast<int>(points.size() / 3);
    pointFaces.resize(np);
    counts.assign(np, 0);
    for (size_t f = 0; f < faces.size(); ++f) {
      sizes.push_back(static_cast<int>(faces[f].size()));
      for (int p : faces[f]) {
        pointFaces[p].push_back(static_cast<int>(f));
        ++counts[p];
      }
    }
  }
  int npoints() const { return static_cast<int>(points.size() / 3); }
  int nfaces() const { return static_cast<int>(faces.size()); }

  std::vector<WeightedNormal> list(int p) const {
    std::vector<WeightedNormal> l;
    int n = -1;
    list_normals_int_point(points.data(), p, faces.data(), sizes.data(), pointFaces.data(), counts.data(), &l, &n);
    EXPECT_EQ(n, 3 * counts[p]);
    return l;
  }
  std::vector<double> best(int p) const {
    std::vector<WeightedNormal> l = list(p);
    std::vector<double> x(3);
    best_normal(l.data(), static_cast<int>(l.size()), x.data());
    return x;
  }
  std::vector<double> mean(int p) const {
    std::vector<WeightedNormal> l = list(p);
    std::vector<double> x(3);
    mean_normal(l.data(), static_cast<int>(l.size()), x.data());
    return x;
  }
};

void expectVec(const std::vector<double> &got, double x, double y, double z, double tol = 1e-12) {
  EXPECT_NEAR(got[0], x, tol);
  EXPECT_NEAR(got[1], y, tol);
  EXPECT_NEAR(got[2], z, tol);
}

// A flat fan of four triangles around point 0 in z = 0, counter-clockwise.
Surface flatFan() {
  return Surface({0, 0, 0, 1, 0, 0, 0, 1, 0, -1, 0, 0, 0, -1, 0}, {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1}});
}

// The unit cube as six outward quads.
Surface cube() {
  return Surface({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1},
                 {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 4, 7, 3}, {1, 2, 6, 5}});
}

}  // namespace

TEST(MeshNormals, CornerTrianglesOfAPoint) {
  // A trapezoid with the angles 90, 45, 135, 90 degrees; point 1 is vertex 1.
  Surface quad({0, 0, 0, 2, 0, 0, 1, 1, 0, 0, 1, 0}, {{0, 1, 2, 3}});
  std::vector<WeightedNormal> l = quad.list(1);
  ASSERT_EQ(l.size(), 3u);
  // (1, 2, 3) with the angle at 2, (0, 1, 2) at 1, (3, 0, 1) at 0.
  EXPECT_NEAR(l[0].weight, 3 * M_PI / 4, 1e-12);
  EXPECT_NEAR(l[1].weight, M_PI / 4, 1e-12);
  EXPECT_NEAR(l[2].weight, M_PI / 2, 1e-12);
  for (int i = 0; i < 3; ++i) expectVec({l[i].normal[0], l[i].normal[1], l[i].normal[2]}, 0, 0, 1);

  // A triangle gives itself three times with its three angles.
  Surface tri({0, 0, 0, 1, 0, 0, 0, 1, 0}, {{0, 1, 2}});
  l = tri.list(1);
  EXPECT_NEAR(l[0].weight + l[1].weight + l[2].weight, M_PI, 1e-12);
  EXPECT_NEAR(l[1].weight, M_PI / 4, 1e-12);
}

TEST(MeshNormals, MeanAndBestNormals) {
  const double r2 = std::sqrt(0.5), r3 = 1 / std::sqrt(3.0);
  Surface fan = flatFan();
  expectVec(fan.mean(0), 0, 0, 1);
  expectVec(fan.best(0), 0, 0, 1);

  // Ridge of a plane z = 0 (x <= 0) and a plane x = 0 (z <= 0) along the y axis.
  Surface ridge({0, 0, 0, 0, 1, 0, 0, -1, 0, -1, 0, 0, 0, 0, -1}, {{0, 1, 3}, {0, 3, 2}, {0, 4, 1}, {0, 2, 4}});
  expectVec(ridge.mean(0), r2, 0, r2);
  expectVec(ridge.best(0), 1, 0, 1);

  Surface c = cube();
  expectVec(c.mean(6), r3, r3, r3);
  expectVec(c.best(6), 1, 1, 1);
  expectVec(c.best(0), -1, -1, -1);

  // Faces folded back over each other: nothing sees both sides.
  Surface folded({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, {{0, 1, 2}, {0, 3, 1}});
  expectVec(folded.best(0), 1e10, 1e10, 1e10);

  // A degenerate corner triangle leaves the mean unchanged and rules out a
  // best normal.
  Surface degenerate({0, 0, 0, 1, 0, 0, 0, 1, 0, -1, 0, 0, 0, -1, 0, 1, 0, 0},
                     {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1}, {0, 1, 5}});
  expectVec(degenerate.mean(0), 0, 0, 1);
  expectVec(degenerate.best(0), 1e10, 1e10, 1e10);

  double x[3];
  best_normal(nullptr, 0, x);
  expectVec({x[0], x[1], x[2]}, 1e10, 1e10, 1e10);
  const double a[3] = {1, 0, 0}, b[3] = {0, 1, 0}, c3[3] = {0, 0, 2};
  EXPECT_EQ(solve_3normals_system(a, b, c3, x), 1);
  expectVec({x[0], x[1], x[2]}, 1, 1, 0.5);
  EXPECT_EQ(solve_3normals_system(a, b, a, x), 0);
}

TEST(MeshNormals, WholeSurfaceArrays) {
  // The cube plus one point used by no face and a folded pair far away.
  Surface s(
      {0, 0, 0, 1, 0, 0, 1, 1,  0, 0, 1,  0, 0, 0,  1, 1, 0,  1, 1, 1,
       1, 0, 1, 1, 5, 5, 5, 10, 0, 0, 11, 0, 0, 10, 1, 0, 11, 1, 0},
      {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 4, 7, 3}, {1, 2, 6, 5}, {9, 10, 11}, {9, 12, 10}});
  std::vector<double> mean = {7};
  compute_mesh_mean_normals(s.points.data(), s.npoints(), s.faces.data(), s.sizes.data(), s.nfaces(),
                            s.pointFaces.data(), s.counts.data(), &mean);
  ASSERT_EQ(mean.size(), 3u * 13);
  const double r3 = 1 / std::sqrt(3.0);
  expectVec({mean[18], mean[19], mean[20]}, r3, r3, r3);
  expectVec({mean[24], mean[25], mean[26]}, 0, 0, 0);

  std::vector<int> mask(13, 1);
  mask[0] = 0;
  RunResult r = run_in_child([&] {
    std::vector<double> best;
    compute_mesh_best_normals(s.points.data(), s.npoints(), s.faces.data(), s.sizes.data(), s.nfaces(),
                              s.pointFaces.data(), s.counts.data(), mask.data(), &best);
    for (int p : {0, 6, 8, 9, 11}) std::printf("%g %g %g\n", best[3 * p], best[3 * p + 1], best[3 * p + 2]);
  });
  EXPECT_EQ(r.status, 0);
  // Outside the mask, in no face, and folded points (no feasible normal) stay zero.
  EXPECT_EQ(r.out, "Max amount of normals in point: 3\n0 0 0\n1 1 1\n0 0 0\n0 0 0\n0 0 1\n");
}

TEST(MeshNormals, PointMissingFromItsFaceIsFatal) {
  Surface s = flatFan();
  s.pointFaces[1] = {0, 1};  // face 1 does not hold point 1
  s.counts[1] = 2;
  RunResult r = run_in_child([&] {
    std::vector<double> normals;
    compute_mesh_mean_normals(s.points.data(), s.npoints(), s.faces.data(), s.sizes.data(), s.nfaces(),
                              s.pointFaces.data(), s.counts.data(), &normals);
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("\nDie on line 98 in file src/primary_geometry/mesh_normals\n"), std::string::npos) << r.out;
}
