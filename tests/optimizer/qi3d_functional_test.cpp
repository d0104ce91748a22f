/*
 * Tests of the single-cell pieces qi3dbasis, qi3dlowfun and qi3dxi and of the sum qi3dfun. They
 * use hand values on a regular unit tetrahedron, reference shapes in two modes, mirrored, flat and
 * collapsed cells, the saturation of the sum at 1e32, and the min/max statistics and inverted-cell
 * count that qi3dfun reports. Cases that print are run in a child so that their stdout can be
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "optimizer/qi3d_functional.h"
#include "support/run_program.h"

namespace {

const double kS3 = std::sqrt(3.0);
// Regular tetrahedron with unit edges: F = 1, det = 1/sqrt(2).
const std::vector<double> kRegular = {0, 0, 0, 1, 0, 0, 0.5, kS3 / 2, 0, 0.5, kS3 / 6, std::sqrt(2.0 / 3.0)};
// Indexes the first four points, so each cell test reads points 0..3 of its array.
const int kCell[4] = {0, 1, 2, 3};

// vol = 1 is the v in the theta term (v + D^2 / v) / 2 used in the expected values below.
Qi3dParams params(double eps, double theta) {
  Qi3dParams p;
  p.diagmin = 1e-9;
  p.eps = eps;
  p.vol = 1.0;
  p.theta = theta;
  return p;
}

double chi(double e, double eps) {
  // (e + sqrt(e^2 + eps^2)) / 2 written two ways; the negative branch is the same value rearranged
  // so that no cancellation occurs for large negative e. For example, chi(0, eps) = eps / 2 and
  // chi(-1, eps) ≈ eps^2 / 4.
  return e >= 0 ? (e + std::sqrt(e * e + eps * eps)) / 2 : (eps * eps / 2) / (std::sqrt(e * e + eps * eps) - e);
}

TEST(Qi3dFunctional, RegularTetrahedronWithoutReference) {
  double J[3][3], C[3][3], R[3][3], D, w;
  // Without a reference the basis is the edge matrix itself, R is the identity and the weight is
  // 1.
  qi3dbasis(kRegular.data(), kCell, nullptr, nullptr, 1, J[0], J[1], J[2], C[0], C[1], C[2], &D, R[0], R[1],
            R[2], &w);
  EXPECT_NEAR(D, 1 / std::sqrt(2.0), 1e-15);
  EXPECT_EQ(w, 1.0);
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(R[k][j], k == j ? 1.0 : 0.0);
      // Point 0 is the origin, so the edge to point j+1 equals that point's coordinates.
      EXPECT_EQ(J[k][j], kRegular[3 * (j + 1) + k]);  // row k: k-th coordinates of the edges
    }
  // Cofactors: J * Cof^T = det * I.
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) {
      // Row a of J dotted with cofactor row b gives det on the diagonal and 0 elsewhere.
      const double s = J[a][0] * C[b][0] + J[a][1] * C[b][1] + J[a][2] * C[b][2];
      EXPECT_NEAR(s, a == b ? D : 0.0, 1e-15);
    }

  const double eps = 0.01;
  Qi3dParams p = params(eps, 0.0);
  double det, q;
  // With theta 0 and F = 1 the value is (1 + eps) / chi(D), and the quality equals D = 1/sqrt(2).
  const double f = qi3dlowfun(&p, kRegular.data(), kCell, nullptr, nullptr, 1, 0, &det, &q, 0.0, 0, 1.0);
  EXPECT_NEAR(q, 1 / std::sqrt(2.0), 1e-15);
  EXPECT_NEAR(f, (1 + eps) / chi(1 / std::sqrt(2.0), eps), 1e-13);
  // Weight, t and the volume term: (1 - t) w G' / chi(D - t G').
  p = params(eps, 0.5);
  const double t = 0.25;
  // With theta 0.5, F = 1, v = 1 and D^2 = 0.5: G = 0.5 + 0.5 × 1.5 / 2 = 0.875.
  const double G = 0.5 + 0.5 * (1 + 0.5) / 2;  // (1 - th) F^3 + th (v + D^2 / v) / 2
  const double Gc = G + eps;
  const double f2 = qi3dlowfun(&p, kRegular.data(), kCell, nullptr, nullptr, 1, 0, &det, &q, t, 0, 2.0);
  EXPECT_NEAR(q, (1 / std::sqrt(2.0)) / G, 1e-14);
  EXPECT_NEAR(f2, 2.0 * (1 - t) * Gc / chi(1 / std::sqrt(2.0) - t * Gc, eps), 1e-12);
  // A negative flag ignores theta and t.
  const double f3 = qi3dlowfun(&p, kRegular.data(), kCell, nullptr, nullptr, 1, 0, &det, &q, t, -1, 1.0);
  EXPECT_EQ(f3, f);
}

TEST(Qi3dFunctional, ReferenceShapes) {
  // Reference equal to the cell: J = I, weight = det S.
  double J[3][3], C[3][3], R[3][3], D, w;
  // When the reference equals the cell, J is the identity, D = 1 and the weight is the reference
  // determinant 1/sqrt(2).
  qi3dbasis(kRegular.data(), kCell, kRegular.data(), kCell, 1, J[0], J[1], J[2], C[0], C[1], C[2], &D, R[0],
            R[1], R[2], &w);
  EXPECT_NEAR(w, 1 / std::sqrt(2.0), 1e-15);
  EXPECT_NEAR(D, 1.0, 1e-14);
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(J[k][j], k == j ? 1.0 : 0.0, 1e-15);
  Qi3dParams p = params(0.01, 0.0);
  double det, q;
  const double f = qi3dlowfun(&p, kRegular.data(), kCell, kRegular.data(), kCell, 1, 0, &det, &q, 0.0, 0, 1.0);
  EXPECT_NEAR(q, 1.0, 1e-14);
  EXPECT_NEAR(f, w * (1 + 0.01) / chi(1.0, 0.01), 1e-12);

  // Mode 0: columns of A scaled by the inverse row norms of S; weight = their product.
  const std::vector<double> ref = {0, 0, 0, 2, 0, 0, 0, 3, 0, 1, 0, 4};  // rows (2,0,1), (0,3,0), (0,0,4)
  // The reference edges (2,0,0), (0,3,0) and (1,0,4) form the columns of S; its rows have norms
  // sqrt(5), 3 and 4, so the weight is 12 sqrt(5).
  qi3dbasis(kRegular.data(), kCell, ref.data(), kCell, 0, J[0], J[1], J[2], C[0], C[1], C[2], &D, R[0], R[1],
            R[2], &w);
  const double norms[3] = {std::sqrt(5.0), 3.0, 4.0};
  EXPECT_DOUBLE_EQ(w, norms[0] * norms[1] * norms[2]);
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(R[k][j], k == j ? 1.0 / norms[k] : 0.0);
      // Column j of J is divided by the norm of row j of S.
      EXPECT_DOUBLE_EQ(J[k][j], kRegular[3 * (j + 1) + k] / norms[j]);
    }
}

TEST(Qi3dFunctional, NegativeReferenceIsReported) {
  const std::vector<double> mirrored = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, -1};
  // The mirrored reference has determinant -1; qi3dbasis prints it, the cell indices and the
  // reference points, and the weight comes back as -1.
  RunResult r = run_in_child([&] {
    double J[3][3], C[3][3], R[3][3], D, w;
    qi3dbasis(kRegular.data(), kCell, mirrored.data(), kCell, 1, J[0], J[1], J[2], C[0], C[1], C[2], &D,
              R[0], R[1], R[2], &w);
    std::printf("w %g\n", w);
  });
  EXPECT_EQ(r.out,
            "-1.000000e+00 \n0 1 2 3 \n0.000000e+00 0.000000e+00 0.000000e+00 \n"
            "1.000000e+00 0.000000e+00 0.000000e+00 \n0.000000e+00 1.000000e+00 0.000000e+00 \n"
            "0.000000e+00 0.000000e+00 -1.000000e+00 \nw -1\n");
}

TEST(Qi3dFunctional, DegenerateCells) {
  const double eps = 1e-3;
  Qi3dParams p = params(eps, 0.0);
  double det, q;
  // Unit right-angle cell mirrored: D = -1.
  const std::vector<double> mirrored = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, -1};
  // The mirrored unit cell has J = diag(1, 1, -1), so |J|^2 / 3 = 1.
  const double F2 = 1.0;  // |J|^2 / 3
  double f = qi3dlowfun(&p, mirrored.data(), kCell, nullptr, nullptr, 1, 0, &det, &q, 0.0, 0, 1.0);
  EXPECT_EQ(det, -1.0);
  EXPECT_EQ(q, -1.0);
  // The negative branch of chi gives about eps^2 / 4, so f ≈ 4e6, checked to an absolute 1e-3.
  EXPECT_NEAR(f, (1 + eps * F2) / ((eps * eps / 2) / (std::sqrt(1 + eps * eps) + 1)), 1e-3);
  // Flat cell: chi = eps / 2.
  const std::vector<double> flat = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
  f = qi3dlowfun(&p, flat.data(), kCell, nullptr, nullptr, 1, 0, &det, &q, 0.0, 0, 1.0);
  EXPECT_EQ(det, 0.0);
  EXPECT_EQ(q, 0.0);
  EXPECT_EQ(qi3dxi(0.0, eps), eps / 2);
  // All points equal: F = 0, G = theta v / 2, quality -1 when theta = 0.
  const std::vector<double> point(12, 0.5);
  f = qi3dlowfun(&p, point.data(), kCell, nullptr, nullptr, 1, 0, &det, &q, 0.0, 0, 1.0);
  EXPECT_EQ(q, -1.0);
  EXPECT_EQ(f, 0.0);
  Qi3dParams pt = params(eps, 0.5);
  f = qi3dlowfun(&pt, point.data(), kCell, nullptr, nullptr, 1, 0, &det, &q, 0.0, 0, 1.0);
  EXPECT_EQ(q, 0.0);
  EXPECT_EQ(f, 0.25 / (eps / 2));
}

// Mesh of n copies of the mirrored unit cell on separate points.
struct Copies {
  std::vector<double> points;
  std::vector<int> tets, modes, active;
  explicit Copies(int n) {
    for (int c = 0; c < n; ++c) {
      const double x = 3.0 * c;
      const double p[12] = {x, 0, 0, x + 1, 0, 0, x, 1, 0, x, 0, -1};
      points.insert(points.end(), p, p + 12);
      for (int i = 0; i < 4; ++i) tets.push_back(4 * c + i);
      modes.push_back(1);
      active.push_back(1);
    }
  }
};

TEST(Qi3dFunctional, SumSaturates) {
  Copies mesh(3);
  double Jmin, qmin, qmax, det, q;
  int imax;
  // Each mirrored cell is worth about 4 / eps^2.
  Qi3dParams p = params(std::sqrt(4.0 / 6e31), 0.0);
  const double one = qi3dlowfun(&p, mesh.points.data(), mesh.tets.data(), nullptr, nullptr, 1, 0, &det, &q, 0, 0, 1);
  ASSERT_GT(2 * one, 1e32);
  ASSERT_LT(one, 1e32);
  mesh.active[2] = 0;
  double s = qi3dfun(&p, mesh.points.data(), mesh.tets.data(), nullptr, nullptr, mesh.modes.data(),
                     mesh.active.data(), 3, 0, &Jmin, &qmin, &qmax, &imax, 0.0, 0);
  EXPECT_EQ(s, one + one);
  mesh.active[2] = 1;
  s = qi3dfun(&p, mesh.points.data(), mesh.tets.data(), nullptr, nullptr, mesh.modes.data(), mesh.active.data(),
              3, 0, &Jmin, &qmin, &qmax, &imax, 0.0, 0);
  // Three active cells exceed 1e32, and the sum is clamped to exactly 1e32.
  EXPECT_EQ(s, 1e32);
  // One cell beyond 1e32 alone.
  p = params(1e-20, 0.0);
  mesh.active = {0, 1, 0};
  s = qi3dfun(&p, mesh.points.data(), mesh.tets.data(), nullptr, nullptr, mesh.modes.data(), mesh.active.data(),
              3, 0, &Jmin, &qmin, &qmax, &imax, 0.0, 0);
  EXPECT_EQ(s, 1e32);
}

TEST(Qi3dFunctional, SumStatisticsAndInvertedCount) {
  // Cell 0 regular, cell 1 mirrored unit cell, cell 2 the regular cell again, cell 3 inactive flat.
  std::vector<double> pts = kRegular;
  const double m[12] = {5, 0, 0, 6, 0, 0, 5, 1, 0, 5, 0, -1};
  pts.insert(pts.end(), m, m + 12);
  const double flat[12] = {9, 0, 0, 10, 0, 0, 9, 1, 0, 10, 1, 0};
  pts.insert(pts.end(), flat, flat + 12);
  std::vector<int> tets = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 8, 9, 10, 11};
  std::vector<int> modes(4, 1), active = {1, 1, 1, 0};
  Qi3dParams p = params(0.01, 0.0);
  RunResult r = run_in_child([&] {
    double Jmin, qmin, qmax;
    int imax;
    const double s = qi3dfun(&p, pts.data(), tets.data(), nullptr, nullptr, modes.data(), active.data(), 4, 0,
                             &Jmin, &qmin, &qmax, &imax, 0.0, 1);
    double d, q;
    const double a = qi3dlowfun(&p, pts.data(), kCell, nullptr, nullptr, 1, 0, &d, &q, 0, 0, 1);
    const double b = qi3dlowfun(&p, pts.data(), tets.data() + 4, nullptr, nullptr, 1, 0, &d, &q, 0, 0, 1);
    const double expect = (a + b) + a;  // summed in cell order
    std::printf("%d %.6f %.6f %.6f %d\n", s == expect, Jmin, qmin, qmax, imax);
  });
  // Expected: the sum matches (a + b) + a bit for bit, Jmin -1, qmin -1, qmax 1/sqrt(2) and imax
  // 0.
  EXPECT_EQ(r.out, "number of inverted tets 1 \n1 -1.000000 -1.000000 0.707107 0\n");
}

TEST(Qi3dFunctional, NoActiveCell) {
  std::vector<int> active(1, 0), modes(1, 1);
  Qi3dParams p = params(0.01, 0.0);
  double Jmin = 7, qmin = 7, qmax = 7;
  int imax = 7;
  // With no active cell the sum is 0 and qmin and qmax are reset from the sentinel 7 to 0.
  const double s = qi3dfun(&p, kRegular.data(), kCell, nullptr, nullptr, modes.data(), active.data(), 1, 0, &Jmin,
                           &qmin, &qmax, &imax, 0.0, 0);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(qmin, 0.0);
  EXPECT_EQ(qmax, 0.0);
}

}  // namespace
