/*
 * Tests the solvers on the scalar and block stores. It checks that each front end converts the
 * store and reaches a small residual, and that it returns -1 with a message on the wrong storage
 * flag or an empty row. It also checks the block PCG on the 3 x 3 and 2 x 2 stores and the search
 * direction from qi3d_invhessian, both with and without a store. Printed messages are captured by
 * running each case in a child process.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "optimizer/qi3d_direction.h"
#include "optimizer/sma_solvers.h"
#include "support/run_program.h"

namespace {

// 1D Laplacian-like store on n nodes (one component): 4 on the diagonal, -1 beside it.
std::unique_ptr<SmaMatrix> laplace(int upper, int n) {
  // Both (i, i+1) and (i+1, i) are added, so an upper store keeps one of each pair and a full
  // store keeps both.
  auto m = sma_init(upper, 1, n, nullptr);
  for (int i = 0; i < n; ++i) {
    sma_add1(m.get(), 0, 0, i, i, 4.0);
    if (i + 1 < n) {
      sma_add1(m.get(), 0, 0, i, i + 1, -1.0);
      sma_add1(m.get(), 0, 0, i + 1, i, -1.0);
    }
  }
  return m;
}

// Residual of the 1D Laplacian for x against b.
double residual(const std::vector<double> &x, const std::vector<double> &b) {
  // Computes the Euclidean norm of Ax - b for the tridiagonal 4, -1 matrix directly, independent
  // of the store.
  double s = 0;
  const size_t n = x.size();
  for (size_t i = 0; i < n; ++i) {
    double ax = 4 * x[i];
    if (i > 0) ax -= x[i - 1];
    if (i + 1 < n) ax -= x[i + 1];
    s += (ax - b[i]) * (ax - b[i]);
  }
  return std::sqrt(s);
}

TEST(SmaSolvers, SymmetricFrontEnds) {
  const std::vector<double> b = {1, 2, 3, 4, 5};
  using Front = int (*)(SmaMatrix *, double *, double *, void *, PcgMatvec, double, int, int);
  const Front fronts[] = {sma_pcg_pj, sma_pcg_ic0, sma_pcg_ic};
  for (Front f : fronts) {
    auto m = laplace(1, 5);
    std::vector<double> x(5, 0.0), rhs = b;
    // Each front end must converge and leave the store converted, so ia is filled.
    EXPECT_EQ(f(m.get(), x.data(), rhs.data(), nullptr, nullptr, 1e-12, 50, 0), 0);
    EXPECT_LT(residual(x, b), 1e-10);
    EXPECT_FALSE(m->ia.empty());
  }
  auto full = laplace(0, 5);
  std::vector<double> x(5, 0.0), rhs = b;
  // sma_uesolv is given the full store that the PCG fronts refuse.
  EXPECT_EQ(sma_uesolv(full.get(), x.data(), rhs.data(), 0), 0);
  EXPECT_LT(residual(x, b), 1e-12);
}

TEST(SmaSolvers, Ilu2GmresOnANonsymmetricStore) {
  for (int maxit : {-30, 500}) {
    // Convection-diffusion-like rows: 4 on the diagonal, -1.5 left, -0.5 right.
    auto m = sma_init(0, 1, 6, nullptr);
    for (int i = 0; i < 6; ++i) {
      sma_add1(m.get(), 0, 0, i, i, 4.0);
      if (i > 0) sma_add1(m.get(), 0, 0, i, i - 1, -1.5);
      if (i + 1 < 6) sma_add1(m.get(), 0, 0, i, i + 1, -0.5);
    }
    std::vector<double> b = {1, 0, 2, 0, 3, 1}, x(6, 0.0);
    // Both a negative maxit and a positive one must still solve the system; the closing trace
    // below tells the two apart.
    EXPECT_EQ(sma_ilu2mr(m.get(), x.data(), b.data(), 1e-12, maxit, 0), 0);
    for (int i = 0; i < 6; ++i) {
      double ax = 4 * x[i];
      if (i > 0) ax -= 1.5 * x[i - 1];
      if (i + 1 < 6) ax -= 0.5 * x[i + 1];
      EXPECT_NEAR(ax, b[i], 1e-9) << maxit << " " << i;
    }
  }
  // The Krylov dimension shows in the solver's closing line.
  for (int maxit : {-30, 500}) {
    RunResult g = run_in_child([&] {
      auto m = laplace(0, 4);
      std::vector<double> x(4, 0.0), b(4, 1.0);
      sma_ilu2mr(m.get(), x.data(), b.data(), 1e-10, maxit, 2);
    });
    // maxit -30 gives a Krylov dimension of 30, and 500 gives 100.
    EXPECT_NE(g.out.find(maxit < 0 ? " GMRES(30 ) METHOD" : " GMRES(100 ) METHOD"), std::string::npos) << g.out;
  }
  RunResult r = run_in_child([] {
    auto upper = laplace(1, 3);
    std::vector<double> x(3, 0.0), b(3, 1.0);
    std::printf("%d\n", sma_ilu2mr(upper.get(), x.data(), b.data(), 1e-8, 10, 1));
  });
  EXPECT_EQ(r.out, "Error in sma_ilu2mr: inconsistent parameter upper = 1\n-1\n");
}

TEST(SmaSolvers, WrongStorageAndEmptyRows) {
  RunResult r = run_in_child([] {
    std::vector<double> x(5, 0.0), b(5, 1.0);
    auto full = laplace(0, 5);
    std::printf("%d\n", sma_pcg_pj(full.get(), x.data(), b.data(), nullptr, nullptr, 1e-8, 10, 1));
    std::printf("%d\n", sma_pcg_ic(full.get(), x.data(), b.data(), nullptr, nullptr, 1e-8, 10, 1));
    std::printf("%d\n", sma_pcg_ic0(full.get(), x.data(), b.data(), nullptr, nullptr, 1e-8, 10, 0));
    // After the refused calls, the full store is still unconverted: ia is empty and head keeps its
    // 5 lists.
    std::printf("%d %d\n", static_cast<int>(full->ia.size()), static_cast<int>(full->head.size()));
    auto upper = laplace(1, 5);
    std::printf("%d\n", sma_uesolv(upper.get(), x.data(), b.data(), 2));
    // A free node that received nothing.
    auto holes = sma_init(1, 1, 3, nullptr);
    sma_add1(holes.get(), 0, 0, 0, 0, 1.0);
    sma_add1(holes.get(), 0, 0, 2, 2, 1.0);
    // Node 1 got no entry, so conversion stops at row 1 and the solver returns -1.
    std::printf("%d\n", sma_pcg_pj(holes.get(), x.data(), b.data(), nullptr, nullptr, 1e-8, 10, 0));
  });
  EXPECT_EQ(r.out,
            "Error in sma_pcg_pj: inconsistent parameter upper = 0\n-1\n"
            "Error in sma_pcg_ic: inconsistent parameter upper = 0\n-1\n-1\n0 5\n"
            "Error in sma_uesolv: inconsistent parameter upper = 1\n-1\n"
            "Empty row is discovered: i = 1\n-1\n");
}

TEST(SmaSolvers, BlockSolvesPerComponent) {
  auto m = sma33_init(1, 2, nullptr);
  double D[3][3] = {{4, 0, 0}, {0, 4, 0}, {0, 0, 4}};
  double C[3][3] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
  sma33_add1(m.get(), 0, 0, D);
  sma33_add1(m.get(), 1, 1, D);
  sma33_add1(m.get(), 0, 1, C);
  std::vector<double> x(6, 0.0), b = {1, 2, 3, 4, 5, 6};
  // The block solver needs a converted store and returns -1 before sma33_iaja.
  EXPECT_EQ(sma33_pcg_ic(m.get(), x.data(), b.data(), nullptr, nullptr, 1e-12, 10, 0), -1);  // not converted
  ASSERT_EQ(sma33_iaja(m.get()), m.get());
  EXPECT_EQ(sma33_pcg_ic(m.get(), x.data(), b.data(), nullptr, nullptr, 1e-12, 10, 0), 0);
  // Component d (entries 2d, 2d + 1) solves [[1, -1/4], [-1/4, 1]] y = b_d in the scaled variables.
  for (int d = 0; d < 3; ++d) {
    const double p = b[2 * d], q = b[2 * d + 1];
    EXPECT_NEAR(x[2 * d] - 0.25 * x[2 * d + 1], p, 1e-10) << d;
    EXPECT_NEAR(x[2 * d + 1] - 0.25 * x[2 * d], q, 1e-10) << d;
  }
  EXPECT_EQ(m->ja, (std::vector<int>{1, 2, 2}));  // restored after every solve

  auto t = sma22_init(1, 1, nullptr);
  const double T[2][2] = {{4, 0}, {0, 9}};
  sma22_add1(t.get(), 0, 0, T);
  sma22_iaja(t.get());
  std::vector<double> y(2, 0.0), c = {2, 3};
  // The scaled 2 x 2 system is the identity (4/(2*2) and 9/(3*3)), so y equals c.
  EXPECT_EQ(sma22_pcg_ic(t.get(), y.data(), c.data(), nullptr, nullptr, 1e-12, 10, 0), 0);
  EXPECT_NEAR(y[0], 2.0, 1e-14);
  EXPECT_NEAR(y[1], 3.0, 1e-14);
}

TEST(SmaSolvers, SearchDirection) {
  // Diagonal blocks of 2 points: zero, tiny and usable diagonal entries.
  Qi3dParams p;
  // Diagonal entries below diagmin are treated as unusable.
  p.diagmin = 1e-9;
  std::vector<double> hess(18, 0.0), grad = {1, 2, 3, 4, 5, 6}, dir(6, -1.0);
  hess[0] = 2.0;        // point 0, x
  hess[4] = 1e-10;      // point 0, y: below diagmin
  hess[9 + 8] = 4.0;    // point 1, z
  RunResult r = run_in_child([&] {
    qi3d_invhessian(&p, hess.data(), dir.data(), grad.data(), 2, nullptr);
    for (double d : dir) std::printf("%g ", d);
    std::printf("\n");
  });
  // grad is component-major: x of points 0,1 = 1,2; y = 3,4; z = 5,6.
  EXPECT_EQ(r.out, "qi3d_invhessian starts \nnumber of zero's on diagonal 3 , nv 2 \n0.5 0 0 0 0 1.5 \n");

  // With a store: Jacobi CG at message level 10, result point-major.
  RunResult s = run_in_child([&] {
    auto m = sma_init(1, 3, 2, nullptr);
    for (int k = 0; k < 3; ++k) {
      sma_add1(m.get(), k, k, 0, 0, 2.0);
      sma_add1(m.get(), k, k, 1, 1, 4.0);
    }
    qi3d_invhessian(&p, nullptr, dir.data(), grad.data(), 2, m.get());
    std::printf("\n%g %g\n", m->tau1, m->tau2);
    for (double d : dir) std::printf("%g ", d);
    std::printf("\n");
  });
  EXPECT_EQ(s.out.rfind("qi3d_invhessian starts \n   iter sqrt(rHr/rHr0) sqrt(rr/rr0)\n", 0), 0u) << s.out;
  // The store's tau1 and tau2 read 0.001 and 0.0001 after the call, not the 0.01 and 0.0005 set at
  // init. Each point's direction is the gradient over its diagonal: 1/2, 3/2 and 5/2 for point 0,
  // and 2/4, 4/4 and 6/4 for point 1.
  EXPECT_NE(s.out.find("\n0.001 0.0001\n0.5 1.5 2.5 0.5 1 1.5 \n"), std::string::npos) << s.out;
}

TEST(SmaSolvers, ConvertOnlyAndFree) {
  RunResult r = run_in_child([] {
    auto m = laplace(1, 3);
    std::vector<double> rhs(3, 1.0);
    // Prjsma_free returns 0 for both stores. For the empty one, the only sign of trouble is the
    // printed empty-row message for row 0.
    std::printf("%d\n", Prjsma_free(std::move(m), rhs.data(), 3));
    auto e = sma_init(1, 1, 2, nullptr);
    std::printf("%d\n", Prjsma_free(std::move(e), rhs.data(), 2));
  });
  EXPECT_EQ(r.out, "0\nEmpty row is discovered: i = 0\n0\n");
}

}  // namespace
