#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "optimizer/qi3d_gradient.h"
#include "optimizer/qi3d_surface.h"

namespace {

// F = x^2 + 2 y^2 + 3 z^2 - 1, counting its calls.
void ellipsoid(const double *p, double *out, int count, void *fdata, int, int, int, int, int, int, int) {
  ++*static_cast<int *>(fdata);
  for (int i = 0; i < count; ++i) {
    const double *x = p + 3 * i;
    out[i] = x[0] * x[0] + 2 * x[1] * x[1] + 3 * x[2] * x[2] - 1;
  }
}

const double kZ = std::sqrt(0.32 / 3);  // (0.6, 0.4, kZ) lies on the surface
const int kCell[4] = {0, 1, 2, 3};

double dot(const double *a, const double *b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

TEST(Qi3dSurface, FrameOfASurfacePoint) {
  const std::vector<double> pts = {0.6, 0.4, kZ, 1.6, 0.4, kZ, 0.6, 1.4, kZ, 0.6, 0.4, kZ + 1};
  const int masks[4] = {2, 1, 0, 1};
  int calls = 0;
  double M[36];
  get_ml(pts.data(), kCell, masks, ellipsoid, &calls, M);
  EXPECT_EQ(calls, 4);  // the point and one raised coordinate per axis
  const double t1[3] = {M[0], M[3], M[6]}, t2[3] = {M[1], M[4], M[7]};
  EXPECT_EQ(M[2], 0.0);
  EXPECT_EQ(M[5], 0.0);
  EXPECT_EQ(M[8], 1.0);
  double n[3] = {2 * 0.6, 4 * 0.4, 6 * kZ};
  const double nn = std::sqrt(dot(n, n));
  for (double &x : n) x /= nn;
  EXPECT_NEAR(dot(t1, t1), 1.0, 1e-15);
  EXPECT_NEAR(dot(t2, t2), 1.0, 1e-15);
  EXPECT_NEAR(dot(t1, t2), 0.0, 1e-15);
  EXPECT_NEAR(dot(t1, n), 0.0, 2e-3);  // forward-difference normal
  EXPECT_NEAR(dot(t2, n), 0.0, 2e-3);
  // The trial axis is x (smallest normal component): t2 = n x t1 has no x part.
  EXPECT_NEAR(t2[0], 0.0, 1e-15);
  for (int e = 0; e < 9; ++e) {
    EXPECT_EQ(M[9 + e], e % 4 == 0 ? 1.0 : 0.0);
    EXPECT_EQ(M[18 + e], 0.0);
  }

  // change_p maps the frame coordinates (1, 0, 0) and (0, 1, 0) to t1 and t2.
  const int mask[2] = {2, 2};
  std::vector<double> where = {0.6, 0.4, kZ, 0.6, 0.4, kZ};
  std::vector<double> dir = {1, 0, 0, 0, 2, 0};
  change_p(where.data(), dir.data(), 2, mask, ellipsoid, &calls);
  for (int a = 0; a < 3; ++a) {
    EXPECT_EQ(dir[a], t1[a]);
    EXPECT_DOUBLE_EQ(dir[3 + a], 2 * t2[a]);
  }
}

TEST(Qi3dSurface, CellDerivativesInTheFrames) {
  const std::vector<double> pts = {0.6, 0.4, kZ, 1.5, 0.5, kZ, 0.7, 1.3, kZ + 0.1, 0.6, 0.5, kZ + 0.9};
  const int all_free[4] = {1, 1, 1, 1};
  const int bound[4] = {2, 1, 1, 1};
  Qi3dParams p;
  p.eps = 0.05;
  p.theta = 0.1;
  int calls = 0;
  double g1[12] = {}, h1[36] = {}, g2[12] = {}, h2[36] = {}, d, v, q;
  qi3dlowgradh(&p, pts.data(), kCell, nullptr, nullptr, 1, all_free, 4, g1, h1, &d, &v, &q, 0.0, nullptr, 0, 1.0,
               nullptr, nullptr);
  qi3dlowgradh(&p, pts.data(), kCell, nullptr, nullptr, 1, bound, 4, g2, h2, &d, &v, &q, 0.0, nullptr, 0, 1.0,
               ellipsoid, &calls);
  double M[36];
  get_ml(pts.data(), kCell, bound, ellipsoid, &calls, M);
  const double g[3] = {g1[0], g1[4], g1[8]};
  EXPECT_DOUBLE_EQ(g2[0], g[0] * M[0] + g[1] * M[3] + g[2] * M[6]);
  EXPECT_DOUBLE_EQ(g2[4], g[0] * M[1] + g[1] * M[4] + g[2] * M[7]);
  EXPECT_EQ(g2[8], 0.0);
  for (int i = 1; i < 4; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(g2[i + 4 * k], g1[i + 4 * k]);
  // Diagonal of the bound point: sum over the axes of K_a[0][0] M[a][d]^2.
  for (int dd = 0; dd < 3; ++dd) {
    double expect = 0;
    for (int a = 0; a < 3; ++a) expect += h1[4 * a] * M[3 * a + dd] * M[3 * a + dd];
    EXPECT_DOUBLE_EQ(h2[4 * dd], expect) << dd;
  }
}

TEST(Qi3dSurface, GradientAndProjection) {
  std::vector<double> pts = {0.3, -0.2, 0.5, 1.1, 0.0, 0.0, 0.0, 0.9, 0.0};
  const std::vector<double> before = pts;
  int calls = 0;
  double g[9];
  Grad_Implicit(pts.data(), g, 3, ellipsoid, &calls);
  EXPECT_EQ(calls, 6);
  for (int j = 0; j < 3; ++j) {
    EXPECT_NEAR(g[3 * j], 2 * pts[3 * j], 1e-12);
    EXPECT_NEAR(g[3 * j + 1], 4 * pts[3 * j + 1], 1e-12);
    EXPECT_NEAR(g[3 * j + 2], 6 * pts[3 * j + 2], 1e-12);
  }

  // Nothing bound off the surface: one evaluation, nothing moves.
  const int none[3] = {1, 0, 1};
  calls = 0;
  EXPECT_EQ(projector(pts.data(), 3, none, ellipsoid, &calls), 0);
  EXPECT_EQ(calls, 7);
  EXPECT_EQ(pts, before);
  EXPECT_EQ(projector(pts.data(), 3, none, nullptr, nullptr), 0);

  // Points 1 and 2 bound: half Newton steps bring them onto the surface, point 0 stays.
  const int mask[3] = {1, 2, 2};
  pts[3] = 1.001;
  pts[7] = 0.7075;
  EXPECT_EQ(projector(pts.data(), 3, mask, ellipsoid, &calls), 0);
  for (int a = 0; a < 3; ++a) EXPECT_EQ(pts[a], before[a]);
  for (int j = 1; j < 3; ++j) {
    double f;
    ellipsoid(&pts[3 * j], &f, 1, &calls, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_LT(std::fabs(f), 1e-5);
  }
  EXPECT_NEAR(pts[3], 1.0, 1e-6);
  EXPECT_NEAR(pts[7], std::sqrt(0.5), 1e-6);
  EXPECT_EQ(pts[4], 0.0);

  // Too far for eleven halving sweeps: 1, after 1 + 11 evaluations, closer than before.
  pts[3] = 1.1;
  calls = 0;
  EXPECT_EQ(projector(pts.data(), 3, mask, ellipsoid, &calls), 1);
  EXPECT_EQ(calls, 12 * 7);
  EXPECT_LT(pts[3], 1.001);
  EXPECT_GT(pts[3], 1.0);
}

}  // namespace
