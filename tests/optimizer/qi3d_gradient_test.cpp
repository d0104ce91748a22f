/*
 * Tests of the per-cell gradient and Hessian routine qi3dlowgradh and the mesh assembly qi3dgradh.
 * evalCell runs a cell twice, once into dense gradient and diagonal arrays and once into a sparse
 * store from sma_init, then reads the three within-axis 4×4 blocks back with sma_db_elem.
 * Gradients are checked against hand formulas and central differences of the returned value. The
 * blocks are checked against mixed second differences plus a known chi-curvature term, and against
 * the decoupling of fixed points and a cell-by-cell sum.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "optimizer/qi3d_gradient.h"

namespace {

const double kS3 = std::sqrt(3.0);
const std::vector<double> kRegular = {0, 0, 0, 1, 0, 0, 0.5, kS3 / 2, 0, 0.5, kS3 / 6, std::sqrt(2.0 / 3.0)};
// A distorted cell (positive volume) and a tangled one.
const std::vector<double> kDistorted = {0.1, -0.05, 0.02, 1.2, 0.1, -0.1, 0.4, 0.7, 0.15, 0.6, 0.3, 0.5};
const std::vector<double> kTangled = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0.3, 0.2, -0.4};
const int kCell[4] = {0, 1, 2, 3};
const int kFree[4] = {1, 1, 1, 1};

// vol is not set here, unlike the functional tests.
Qi3dParams params(double eps, double theta) {
  Qi3dParams p;
  p.diagmin = 1e-9;
  p.eps = eps;
  p.theta = theta;
  return p;
}

struct CellEval {
  // Indexed grad[point + 4 × axis].
  double grad[12] = {};   // component-major over the 4 points
  // The 3×3 block of point i starts at 9i; entry 9i + 4k is its (k, k) diagonal.
  double hess[36] = {};   // 9 per point
  double K[3][4][4] = {}; // element matrices, through a full sparse store
  // Filled from the dense call; the sparse call's scalar outputs are discarded.
  double det = 0, value = 0, quality = 0;
};

CellEval evalCell(const Qi3dParams &p, const std::vector<double> &pts, const std::vector<double> *ref, int mode,
                  const int *mask, double t, double w = 1.0) {
  CellEval e;
  const double *rp = ref ? ref->data() : nullptr;
  const int *rc = ref ? kCell : nullptr;
  qi3dlowgradh(&p, pts.data(), kCell, rp, rc, mode, mask, 4, e.grad, e.hess, &e.det, &e.value, &e.quality, t,
               nullptr, 0, w, nullptr, nullptr);
  // sma_init(0, ...) builds the store for the second call, whose gradient goes into a scratch
  // array.
  auto sma = sma_init(0, 3, 4, mask);
  double g[12] = {}, d, v, q;
  qi3dlowgradh(&p, pts.data(), kCell, rp, rc, mode, mask, 4, g, nullptr, &d, &v, &q, t, sma.get(), 0, w, nullptr,
               nullptr);
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        // A unit diagonal on fixed points is subtracted, so K holds only the cell's contribution,
        // which FixedPointIsDecoupled expects to be zero there.
        const double base = (i == j && mask[i] == 0) ? 1.0 : 0.0;
        e.K[k][i][j] = sma_db_elem(sma.get(), k, k, i, j) - base;
      }
  return e;
}

// Value of the gradient routine (c0 u / chi) at displaced points.
double valueAt(const Qi3dParams &p, std::vector<double> pts, const std::vector<double> *ref, int mode, double t,
               int point, int axis, double h) {
  // pts is a copy, so the displacement does not reach the caller's points.
  pts[3 * point + axis] += h;
  return evalCell(p, pts, ref, mode, kFree, t).value;
}

struct GradCase {
  const char *name;
  const std::vector<double> *pts;
  bool with_ref;
  int mode;
  double eps, theta, t;
};

TEST(Qi3dGradient, HandValuesOfTheRegularCell) {
  const double eps = 0.01;
  Qi3dParams p = params(eps, 0.0);
  CellEval e = evalCell(p, kRegular, nullptr, 1, kFree, 0.0);
  double det, q;
  EXPECT_DOUBLE_EQ(e.value, qi3dlowfun(&p, kRegular.data(), kCell, nullptr, nullptr, 1, 0, &det, &q, 0, 0, 1));
  EXPECT_NEAR(e.det, 1 / std::sqrt(2.0), 1e-15);
  // For the regular cell F = 1, D = 1/sqrt2: g = (V^1.5 + eps V) / chi(D).
  const double D = 1 / std::sqrt(2.0), s = std::sqrt(D * D + eps * eps);
  // chi' = (1 + D/s) / 2 = chi / s, and u = F^3 + eps F^2 = 1 + eps at F = 1.
  const double chi = (D + s) / 2, dchi = chi / s, u = 1 + eps;
  // With V = F^2 the numerator is V^1.5 + eps V, so dV gives (1.5 + eps) / chi, and dD gives -u
  // chi' / chi^2.
  const double gV = (1.5 + eps) / chi, gD = -u * dchi / (chi * chi);
  // Points 1 to 3 along x: J-space gradient (2/3) gV J_0 + gD Cof_0 with J_0 = (1, 1/2, 1/2)
  // (the x-coordinates of the edges) and Cof_0 = J_1 x J_2 = (1/sqrt2, 0, 0).
  const double J0[3] = {1, 0.5, 0.5};
  const double C0[3] = {1 / std::sqrt(2.0), 0, 0};
  for (int e3 = 0; e3 < 3; ++e3)
    EXPECT_NEAR(e.grad[1 + e3], (2.0 / 3.0) * gV * J0[e3] + gD * C0[e3], 1e-12) << e3;
  // Diagonal block entry of point 1, axis x: H_0[0][0].
  const double gVV = 2.25 / (3.0 * chi) - 0.0;
  const double gDD = 2 * u * dchi * dchi / (chi * chi * chi);
  const double gVD = -(1.5 + eps) * dchi / (chi * chi);
  // Chain rule with dV/dJ = 2J/3: first-order term, the VV term, twice the VD cross term, and the
  // DD term.
  const double H00 = (2.0 / 3.0) * gV + (4.0 / 9.0) * gVV * J0[0] * J0[0] + (2.0 / 3.0) * gVD * 2 * J0[0] * C0[0] +
                     gDD * C0[0] * C0[0];
  EXPECT_NEAR(e.hess[9 * 1 + 0], H00, 1e-11);
  EXPECT_NEAR(e.K[0][1][1], H00, 1e-11);
}

TEST(Qi3dGradient, GradientMatchesFiniteDifferences) {
  const std::vector<double> ref = {0, 0, 0, 1.5, 0.1, 0, 0.2, 1.1, 0, 0.1, 0.3, 0.9};
  const GradCase cases[] = {
      {"regular", &kRegular, false, 1, 0.01, 0.0, 0.0},
      {"distorted theta", &kDistorted, false, 1, 0.05, 0.4, 0.0},
      {"tangled", &kTangled, false, 1, 0.1, 0.0, 0.0},
      {"t phase", &kDistorted, false, 1, 0.05, 0.2, 0.1},
      {"reference inverse", &kDistorted, true, 1, 0.05, 0.3, 0.0},
      {"reference diagonal", &kTangled, true, 0, 0.2, 0.0, 0.05},
  };
  for (const GradCase &c : cases) {
    Qi3dParams p = params(c.eps, c.theta);
    const std::vector<double> *r = c.with_ref ? &ref : nullptr;
    CellEval e = evalCell(p, *c.pts, r, c.mode, kFree, c.t);
    // The value is compared with qi3dlowfun only for t ≤ 0.
    if (c.t <= 0) {
      double det, q;
      EXPECT_DOUBLE_EQ(e.value, qi3dlowfun(&p, c.pts->data(), kCell, r ? r->data() : nullptr, r ? kCell : nullptr,
                                           c.mode, 0, &det, &q, c.t, 0, 1.0))
          << c.name;
    }
    const double h = 1e-6;
    for (int pnt = 0; pnt < 4; ++pnt)
      for (int k = 0; k < 3; ++k) {
        const double fd = (valueAt(p, *c.pts, r, c.mode, c.t, pnt, k, h) -
                           valueAt(p, *c.pts, r, c.mode, c.t, pnt, k, -h)) / (2 * h);
        // Relative tolerance 1e-6 (1 + |fd|), with the gradient read component-major.
        EXPECT_NEAR(e.grad[pnt + 4 * k], fd, 1e-6 * (1 + std::fabs(fd))) << c.name << " point " << pnt << " axis " << k;
      }
  }
}

// For t = 0 and all points free, K_k equals the within-axis block of the exact
// Hessian plus c0 u chi'' / chi^2 Cof_k Cof_k^T mapped to the points.
TEST(Qi3dGradient, HessianMatchesFiniteDifferencesUpToTheChiTerm) {
  const std::vector<double> *shapes[] = {&kRegular, &kDistorted, &kTangled};
  for (const std::vector<double> *pts : shapes) {
    const double eps = 0.1, theta = 0.3;
    Qi3dParams p = params(eps, theta);
    CellEval e = evalCell(p, *pts, nullptr, 1, kFree, 0.0);
    double J[3][3], C[3][3], R[3][3], D, w;
    qi3dbasis(pts->data(), kCell, nullptr, nullptr, 1, J[0], J[1], J[2], C[0], C[1], C[2], &D, R[0], R[1], R[2], &w);
    double F2 = 0;
    for (auto &row : J)
      for (double x : row) F2 += x * x;
    const double F = std::sqrt(F2 / 3);
    const double u = (1 - theta) * F * F * F + theta * (1 + D * D) / 2 + eps * F * F;
    const double s = std::sqrt(D * D + eps * eps);
    const double chi = qi3dxi(D, eps);
    // chi'' = (1/s - D^2/s^3) / 2 = eps^2 / (2 s^3), so corr = u chi'' / chi^2.
    const double corr = u * (eps * eps / (2 * s * s * s)) / (chi * chi);
    const double h = 1e-4;
    for (int k = 0; k < 3; ++k) {
      double rowsum[4] = {};
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
          rowsum[i] += e.K[k][i][j];
          std::vector<double> x = *pts;
          auto f = [&](double di, double dj) {
            std::vector<double> y = x;
            y[3 * i + k] += di;
            y[3 * j + k] += dj;
            return evalCell(p, y, nullptr, 1, kFree, 0.0).value;
          };
          // For i == j the two offsets add, giving the usual second difference with step 2h.
          const double fd = (f(h, h) - f(h, -h) - f(-h, h) + f(-h, -h)) / (4 * h * h);
          // Cof row k mapped to the points: (-sum, c0, c1, c2).
          const double ci = i == 0 ? -(C[k][0] + C[k][1] + C[k][2]) : C[k][i - 1];
          const double cj = j == 0 ? -(C[k][0] + C[k][1] + C[k][2]) : C[k][j - 1];
          EXPECT_NEAR(e.K[k][i][j], fd + corr * ci * cj, 2e-5 * (1 + std::fabs(fd))) << k << " " << i << " " << j;
        }
      // Moving all points together along axis k leaves the value unchanged, so each row of the
      // block sums to zero.
      for (double r : rowsum) EXPECT_NEAR(r, 0.0, 1e-9);
      // The dense diagonal must equal the sparse diagonal bit for bit.
      for (int i = 0; i < 4; ++i) EXPECT_EQ(e.hess[9 * i + 4 * k], e.K[k][i][i]);
    }
  }
}

TEST(Qi3dGradient, FixedPointIsDecoupled) {
  const int mask[4] = {1, 0, 1, 1};
  Qi3dParams p = params(0.05, 0.0);
  CellEval free = evalCell(p, kDistorted, nullptr, 1, kFree, 0.0);
  // Fixing point 1 zeroes its gradient and its rows and columns, while the entries of the other
  // points stay bit-identical to the all-free run.
  CellEval e = evalCell(p, kDistorted, nullptr, 1, mask, 0.0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(e.grad[1 + 4 * k], 0.0);
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(e.K[k][1][j], 0.0);
      EXPECT_EQ(e.K[k][j][1], 0.0);
    }
    for (int i : {0, 2, 3}) {
      EXPECT_EQ(e.grad[i + 4 * k], free.grad[i + 4 * k]);
      for (int j : {0, 2, 3}) EXPECT_EQ(e.K[k][i][j], free.K[k][i][j]);
    }
  }
}

TEST(Qi3dGradient, AssemblyOverTheMesh) {
  // Two cells sharing the face 1 2 3; point 0 fixed, point 5 dangling and free.
  std::vector<double> pts = kDistorted;
  const double extra[6] = {1.0, 1.0, 1.0, 7, 7, 7};
  // Point 4 is the far apex of the second cell, and point 5 at (7,7,7) belongs to no cell.
  pts.insert(pts.end(), extra, extra + 6);
  const std::vector<int> tets = {0, 1, 2, 3, 4, 3, 2, 1};
  const std::vector<int> mask = {0, 1, 1, 1, 1, 1}, modes = {1, 1}, active = {1, 1};
  const int n = 6;
  Qi3dParams p = params(0.05, 0.2);
  // Prefilled with 99, while g2 and h2 start at 0 and are only added to; equality below shows that
  // qi3dgradh clears its outputs before summing.
  std::vector<double> grad(3 * n, 99.0), hess(9 * n, 99.0);
  double Jmin, fsum, qmin;
  qi3dgradh(&p, pts.data(), tets.data(), nullptr, nullptr, modes.data(), active.data(), 2, mask.data(), n,
            grad.data(), hess.data(), &Jmin, &fsum, &qmin, 0.0, nullptr, 0, 0, nullptr, nullptr);
  // Cell by cell.
  std::vector<double> g2(3 * n, 0.0), h2(9 * n, 0.0);
  double d[2], f[2], q[2];
  for (int c = 0; c < 2; ++c)
    qi3dlowgradh(&p, pts.data(), tets.data() + 4 * c, nullptr, nullptr, 1, mask.data(), n, g2.data(), h2.data(),
                 &d[c], &f[c], &q[c], 0.0, nullptr, 0, 1.0, nullptr, nullptr);
  EXPECT_EQ(grad, g2);
  EXPECT_EQ(hess, h2);
  EXPECT_EQ(fsum, f[0] + f[1]);
  EXPECT_EQ(Jmin, std::min(d[0], d[1]));
  EXPECT_EQ(qmin, std::min(q[0], q[1]));
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(grad[0 + k * n], 0.0);
    // The fixed point 0 and the dangling point 5 get zero gradient, while point 4, which lies only
    // in cell 1, does not.
    EXPECT_EQ(grad[5 + k * n], 0.0);
    EXPECT_NE(grad[4 + k * n], 0.0);
  }
  // With an upper store: fixed point's diagonal 2.0, others as the diagonal blocks.
  auto sma = sma_init(1, 3, n, mask.data());
  qi3dgradh(&p, pts.data(), tets.data(), nullptr, nullptr, modes.data(), active.data(), 2, mask.data(), n,
            grad.data(), nullptr, &Jmin, &fsum, &qmin, 0.0, sma.get(), 0, 0, nullptr, nullptr);
  EXPECT_EQ(grad, g2);
  for (int k = 0; k < 3; ++k) {
    // In the mode-1 store a fixed point's diagonal holds 2.0 with no coupling, and the dangling
    // point's diagonal stays 0.
    EXPECT_EQ(sma_db_elem(sma.get(), k, k, 0, 0), 2.0);
    EXPECT_EQ(sma_db_elem(sma.get(), k, k, 0, 1), 0.0);
    EXPECT_EQ(sma_db_elem(sma.get(), k, k, 5, 5), 0.0);
    for (int pt = 1; pt < 5; ++pt) EXPECT_DOUBLE_EQ(sma_db_elem(sma.get(), k, k, pt, pt), hess[9 * pt + 4 * k]);
    EXPECT_EQ(sma_db_elem(sma.get(), k, (k + 1) % 3, 1, 1), 0.0);  // no coupling between axes
  }
}

}  // namespace
