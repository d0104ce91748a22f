/*
 * Tests the preconditioned conjugate gradient drivers, with Jacobi, IC(0) and second-order IC
 * preconditioners, plus the ric2s factorisation and isort2. Matrices come from csr_fixture with
 * the true flag, which stores only the upper triangle with each row's diagonal first, as the
 * input-error cases show. solve takes the Csr and b by value, so in-place scaling or reordering by
 * one driver never reaches the next driver in a loop. An optional PcgMatvec callback, given user
 * data, supplies the matrix-vector product in place of the stored matrix.
 */
#include "optimizer/pcg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "support/run_program.h"
#include "tests/optimizer/csr_fixture.h"

namespace {

enum class Driver { kJacobi, kIc0, kIc, kIcReordered };
// Lists every configuration so that each test can loop over all four drivers.
const Driver kDrivers[] = {Driver::kJacobi, Driver::kIc0, Driver::kIc, Driver::kIcReordered};

// Solves with one of the drivers on copies of the matrix and right-hand side.
int solve(Driver d, Csr c, std::vector<double> &x, std::vector<double> b, double eps, int maxit,
          int msglev, PcgMatvec fn = nullptr, void *udata = nullptr) {
  switch (d) {
    case Driver::kJacobi:
      return sol_pcg_pj(c.n, c.ia, c.ja, c.a, x, b, udata, fn, eps, maxit, msglev);
    case Driver::kIc0:
      return sol_pcg_ic0(c.n, c.ia, c.ja, c.a, x, b, udata, fn, eps, maxit, msglev);
    case Driver::kIc:
      // The two flags ahead of 15.0 are 0 here and 1 for kIcReordered. The ScalingAndReordering
      // test shows that 1, 1 scales the matrix to a unit diagonal and changes b.
      return sol_pcg_ic(c.n, c.ia, c.ja, c.a, x, b, udata, fn, 0, 0, 15.0, 0.01, 0.0005, 1.0, eps,
                        maxit, msglev);
    case Driver::kIcReordered:
      return sol_pcg_ic(c.n, c.ia, c.ja, c.a, x, b, udata, fn, 1, 1, 15.0, 0.01, 0.0005, 1.0, eps,
                        maxit, msglev);
  }
  // Reached only for a value outside the enumeration.
  return 99;
}

// Euclidean norm of m x - b, computed on the dense original.
double residual_norm(const Dense &m, const std::vector<double> &x, const std::vector<double> &b) {
  const std::vector<double> y = dense_mult(m, x);
  double s = 0.0;
  for (size_t i = 0; i < b.size(); ++i) s += (y[i] - b[i]) * (y[i] - b[i]);
  return std::sqrt(s);
}

TEST(Pcg, OneByOneSystemEveryDriver) {
  const Csr c = csr_from_dense({{4.0}}, true);
  for (Driver d : kDrivers) {
    std::vector<double> x = {0.0};
    // 4 x = 8 gives exactly 2 for every driver.
    EXPECT_EQ(solve(d, c, x, {8.0}, 1e-10, 10, 0), 0);
    EXPECT_DOUBLE_EQ(x[0], 2.0);
  }
}

TEST(Pcg, GridLaplacianEveryDriver) {
  const Dense m = grid_laplacian(6, 0.1);
  const Csr c = csr_from_dense(m, true);
  std::vector<double> b(c.n);
  for (int i = 0; i < c.n; ++i) b[i] = std::sin(1.0 + i);
  for (Driver d : kDrivers) {
    std::vector<double> x(c.n, 0.0);
    EXPECT_EQ(solve(d, c, x, b, 1e-10, 200, 0), 0) << static_cast<int>(d);
    EXPECT_LT(residual_norm(m, x, b), 1e-8) << static_cast<int>(d);
  }
}

TEST(Pcg, SolvedStartIsKept) {
  const Dense m = {{2, -1}, {-1, 2}};
  const Csr c = csr_from_dense(m, true);
  for (Driver d : kDrivers) {
    std::vector<double> x = {1.0, 1.0};
    // (1, 1) already solves [[2,-1],[-1,2]] x = (1, 1), so x must come back bitwise unchanged.
    EXPECT_EQ(solve(d, c, x, {1.0, 1.0}, 1e-12, 5, 0), 0);
    EXPECT_EQ(x, (std::vector<double>{1.0, 1.0}));
  }
}

TEST(Pcg, ExactFactorsConvergeInOneStep) {
  // A tridiagonal matrix has no fill: IC(0) is its Cholesky factor.
  const Dense tri = {{4, 1, 0, 0}, {1, 4, 1, 0}, {0, 1, 4, 1}, {0, 0, 1, 4}};
  const Csr t = csr_from_dense(tri, true);
  const std::vector<double> b = {1, 2, 3, 4};
  std::vector<double> x(4, 0.0);
  // maxit 1 allows a single iteration, so success requires the preconditioner to be exact.
  EXPECT_EQ(solve(Driver::kIc0, t, x, b, 1e-12, 1, 0), 0);
  EXPECT_LT(residual_norm(tri, x, b), 1e-12);

  // With tau1 = tau2 = 0 and theta = 0 the second-order factor is exact too,
  // fill included.
  const Dense m = grid_laplacian(4, 0.0);
  Csr c = csr_from_dense(m, true);
  std::vector<double> y(c.n, 0.0), rhs(c.n, 1.0);
  // dens is lowered to 0.5 here; the flags 0, 0 leave the system unscaled and unreordered.
  EXPECT_EQ(sol_pcg_ic(c.n, c.ia, c.ja, c.a, y, rhs, nullptr, nullptr, 0, 0, 0.5, 0.0, 0.0, 0.0,
                       1e-10, 1, 0),
            0);
  EXPECT_LT(residual_norm(m, y, std::vector<double>(c.n, 1.0)), 1e-10);
}

TEST(Pcg, ScalingAndReorderingLeaveTheSystemTransformed) {
  const Dense m = grid_laplacian(3, 1.0);
  Csr c = csr_from_dense(m, true);
  const Csr before = c;
  std::vector<double> x(c.n, 0.0), b(c.n);
  for (int i = 0; i < c.n; ++i) b[i] = i + 1.0;
  const std::vector<double> b0 = b;
  EXPECT_EQ(sol_pcg_ic(c.n, c.ia, c.ja, c.a, x, b, nullptr, nullptr, 1, 1, 15.0, 0.01, 0.0005, 1.0,
                       1e-12, 100, 0),
            0);
  // x must solve the original system with b0, even though b and the values of a come back changed.
  EXPECT_LT(residual_norm(m, x, b0), 1e-9);
  EXPECT_NE(b, b0);
  EXPECT_NE(c.a, before.a);
  // After scaling, the first entry of each row, its diagonal, must be 1.
  for (int i = 0; i < c.n; ++i) EXPECT_NEAR(c.a[c.ia[i]], 1.0, 1e-15);
}

TEST(Pcg, CallerProductIsUsed) {
  struct Counter {
    Dense m;
    int calls = 0;
  } counter{grid_laplacian(3, 0.5), 0};
  // Computes the dense product with Counter::m and counts each call, so the test can check how
  // often the driver asks for A x.
  const auto product = [](int n, void *udata, const double *x, double *y) {
    auto *c = static_cast<Counter *>(udata);
    ++c->calls;
    for (int i = 0; i < n; ++i) {
      y[i] = 0.0;
      for (int j = 0; j < n; ++j) y[i] += c->m[i][j] * x[j];
    }
  };
  // The stored matrix is only the identity: the product decides the result.
  const Csr id = csr_from_dense(Dense{{1, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0, 0, 0},
                                      {0, 0, 1, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0, 0},
                                      {0, 0, 0, 0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1, 0, 0, 0},
                                      {0, 0, 0, 0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 1, 0},
                                      {0, 0, 0, 0, 0, 0, 0, 0, 1}},
                                true);
  std::vector<double> x(9, 0.0), b(9, 1.0);
  EXPECT_EQ(solve(Driver::kJacobi, id, x, b, 1e-12, 50, 0, product, &counter), 0);
  EXPECT_LT(residual_norm(counter.m, x, b), 1e-10);
  EXPECT_GE(counter.calls, 2);

  counter.calls = 0;
  std::vector<double> z(9, 0.0);
  // eps 0 cannot be reached, so three iterations run and the code is 1.
  EXPECT_EQ(solve(Driver::kJacobi, id, z, b, 0.0, 3, 0, product, &counter), 1);
  EXPECT_EQ(counter.calls, 4);  // maxit + 1 products
}

TEST(Pcg, InputErrors) {
  struct Case {
    const char *name;
    std::function<void(Csr &, double &, int &)> edit;
    int code;
    const char *msg;
  };
  const Case cases[] = {
      {"n", [](Csr &c, double &, int &) { c.n = 0; }, -1,
       "Error in sol_pcg: incorrect input parameter: n =0 \n"},
      {"ia(1)", [](Csr &c, double &, int &) { c.ia[0] = 1; }, -2,
       "Error in sol_pcg: incorrect input parameter: ia(1) =1 \n"},
      {"order", [](Csr &c, double &, int &) { c.ia[1] = 5; }, -2,
       "Error in sol_pcg: incorrect input parameter: i =2 ; ia(i) =5  must be <= a(i+1) =4 \n"},
      {"beyond", [](Csr &c, double &, int &) { c.ia[3] = 9; }, -2,
       "Error in sol_pcg: incorrect input parameter: ia(n+1) =9 \n"},
      {"lower", [](Csr &c, double &, int &) { c.ja[3] = 1; }, -3,
       "Error in sol_pcg: incorrect input parameter: i =2 ; ia(i) =2 ; a(i+1) =4 ; k =4 ; the value ja(k) =1 is out of range\n"},
      {"nodiag", [](Csr &c, double &, int &) { std::swap(c.ja[0], c.ja[1]); }, -3,
       "Error in sol_pcg: incorrect input parameter: i =1 ; ia(i) =0 ; absence of diagonal entry; k =1 ; the value ja(k) =2  must be equal to i\n"},
      {"emptyrow", [](Csr &c, double &, int &) { c.ia[3] = 4; }, -3,
       "Error in sol_pcg: incorrect input parameter: i =3 ; ia(i) =4 ; absence of diagonal entry; k =5 ; the value ja(k) =0  must be equal to i\n"},
      {"zero", [](Csr &c, double &, int &) { c.a[2] = 0.0; }, -4,
       "Error in sol_pcg: incorrect input parameter: i =2 ; ia(i) =2 ; k =2 ; the diagonal entry a(k) =0  must be > 0\n"},
      {"eps", [](Csr &, double &eps, int &) { eps = -1.0; }, -7,
       "Error in sol_pcg: incorrect input parameter: eps =-1 \n"},
      {"maxit", [](Csr &, double &, int &maxit) { maxit = 0; }, -8,
       "Error in sol_pcg: incorrect input parameter: maxite =0 \n"},
  };
  // ia {0, 2, 4, 5}, ja {1, 2, 2, 3, 3}
  const Csr good = csr_from_dense({{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}}, true);
  for (const Case &tc : cases) {
    for (Driver d : kDrivers) {
      for (int msglev : {0, 1}) {
        // Every case must be refused the same way by all four drivers at both message levels, and
        // x must stay equal to x0.
        const RunResult r = run_in_child([&] {
          Csr c = good;
          double eps = 1e-8;
          int maxit = 10;
          tc.edit(c, eps, maxit);
          std::vector<double> x = {0.5, 0.5, 0.5};
          const std::vector<double> x0 = x;
          const int code = solve(d, c, x, {1.0, 1.0, 1.0}, eps, maxit, msglev);
          printf("[%d %d]", code, x == x0);
        });
        // Only msglev 1 prints the message; both levels print the code and the unchanged-x flag.
        const std::string want = (msglev ? std::string(tc.msg) : std::string()) + "[" +
                                 std::to_string(tc.code) + " 1]";
        EXPECT_EQ(r.out, want) << tc.name << " driver " << static_cast<int>(d);
      }
    }
  }
}

TEST(Pcg, ShortVectorsAreRefused) {
  const Csr c = csr_from_dense({{2, -1}, {-1, 2}}, true);
  std::vector<double> x(1, 0.0);
  // x holds one value for a 2 x 2 system, so every driver returns -1.
  for (Driver d : kDrivers) EXPECT_EQ(solve(d, c, x, {1.0, 1.0}, 1e-8, 10, 0), -1);
}

TEST(Pcg, Ic0BreakdownFallsBackToJacobi) {
  const RunResult r = run_in_child([] {
    const Csr c = csr_from_dense({{1, 2}, {2, 1}}, true);
    std::vector<double> x = {0.0, 0.0};
    const int code = sol_pcg_ic0(c.n, c.ia, c.ja, c.a, x, std::vector<double>{3.0, 3.0}, nullptr,
                                 nullptr, 1e-10, 5, 1);
    printf("[%d %g %g]\n", code, x[0], x[1]);
  });
  // The output must begin with the breakdown line; the pivot -3 is 1 - 2*2.
  EXPECT_EQ(r.out.rfind("ic0: pivot =-3 factored 100%\n", 0), 0u) << r.out;
  // Jacobi on this matrix reaches the solution (1, 1) in one step.
  EXPECT_NE(r.out.find("[0 1 1]"), std::string::npos) << r.out;
}

TEST(Pcg, TraceLines) {
  const RunResult one = run_in_child([] {
    const Csr c = csr_from_dense({{4.0}}, true);
    std::vector<double> x = {0.0};
    sol_pcg_pj(1, c.ia, c.ja, c.a, x, std::vector<double>{8.0}, nullptr, nullptr, 1e-10, 10, 1);
  });
  // The 1 x 1 system converges at iteration 1 with zero residual, so only rows 0 and 1 appear
  // before the limits line.
  EXPECT_EQ(one.out,
            "   iter sqrt(rHr/rHr0) sqrt(rr/rr0)\n"
            "      0    1.00000e+00  1.00000e+00\n\r      1    0.00000e+00  0.00000e+00\n"
            " maxite =    10   eps = 1.00000e-10\n");

  // Without convergence: a blank line every 10 lines (every 50 when maxit
  // exceeds 200) at msglev 2, and the closing message.
  for (int maxit : {30, 300}) {
    const RunResult r = run_in_child([maxit] {
      const Csr c = csr_from_dense(grid_laplacian(8, 0.0), true);
      std::vector<double> x(c.n, 0.0), b(c.n, 1.0);
      // eps 0 prevents convergence, so every iteration up to maxit is printed at msglev 2.
      const int code = sol_pcg_pj(c.n, c.ia, c.ja, c.a, x, b, nullptr, nullptr, 0.0, maxit, 2);
      printf("[%d]", code);
    });
    const std::string &out = r.out;
    EXPECT_NE(out.find("1.00000e+00\n      1  "), std::string::npos) << maxit;
    EXPECT_EQ(out.find("\n\n     51  ") != std::string::npos, maxit == 300);
    EXPECT_EQ(out.find("\n\n     11  ") != std::string::npos, maxit == 30);
  }
}

TEST(Pcg, NotConvergedMessage) {
  const RunResult r = run_in_child([] {
    const Csr c = csr_from_dense(grid_laplacian(4, 0.0), true);
    std::vector<double> x(c.n, 0.0), b(c.n, 1.0);
    // eps 1e-14 is not reached within two iterations, so the closing message appears and the code
    // is 1.
    printf("[%d]", sol_pcg_pj(c.n, c.ia, c.ja, c.a, x, b, nullptr, nullptr, 1e-14, 2, 1));
  });
  EXPECT_NE(r.out.find("\n The convergence is not achieved\n\n maxite =     2   eps = 1.00000e-14\n[1]"),
            std::string::npos)
      << r.out;
}

TEST(Ric2s, StorageTooSmallAndBreakdown) {
  // Ten uncoupled rows with room for twenty entries: the reserve of 4 (n - 1)
  // does not fit.
  const RunResult small = run_in_child([] {
    Dense m(10, std::vector<double>(10, 0.0));
    for (int i = 0; i < 10; ++i) m[i][i] = 1.0;
    const Csr c = csr_from_dense(m, true);
    std::vector<int> iu(11), ju(20);
    std::vector<double> u(20);
    int cap = 20, ierr = 0;
    ric2s(10, c.ia, c.ja, c.a, 0.01, 0.001, 1.0, iu, ju, u, {}, {}, {}, &cap, &ierr, 1);
    printf("[%d]", ierr);
  });
  EXPECT_EQ(small.out, " MXG=20  IS NOT SUFFICIENT LENGTH FOR G,JG IN *RIC2S*\n[40]");

  for (double theta : {1.0, 0.5}) {
    const RunResult r = run_in_child([theta] {
      // The first pivot is 1 and the second is 1 - 2*2 = -3. Both theta values fail with -1, but
      // below 1.0 the message calls it a nonpositive pivot and suggests theta 1.0.
      const Csr c = csr_from_dense({{1, 2}, {2, 1}}, true);
      std::vector<int> iu(3), ju(12);
      std::vector<double> u(12);
      int cap = 12, ierr = 0;
      ric2s(2, c.ia, c.ja, c.a, 0.0, 0.0, theta, iu, ju, u, {}, {}, {}, &cap, &ierr, 1);
      printf("[%d]", ierr);
    });
    if (theta == 1.0)
      EXPECT_EQ(r.out, " THE MATRIX IS NOT SPD: RIC2S ERROR ON STEP1 \n IROW, J, DIAG =0 2 -3 \n[-1]");
    else
      EXPECT_EQ(r.out,
                " NONPOSITIVE PIVOT FOUND: RIC2S ERROR ON STEP1 \n IROW, J, DIAG =0 2 -3 \n"
                " USE THETA = 1.0\n[-1]");
  }
}

TEST(Ric2s, RowBeyondTheCapacityIsRefused) {
  // Row 1 repeats its diagonal column: two entries for a capacity of one.
  const std::vector<int> ia = {0, 2}, ja = {1, 1};
  const std::vector<double> a = {4.0, 1.0};
  std::vector<int> iu(2), ju(1);
  std::vector<double> u(1);
  int cap = 1, ierr = 0;
  // The entry count for the single row exceeds cap, so ierr is 4.
  ric2s(1, ia, ja, a, 0.01, 0.001, 1.0, iu, ju, u, {}, {}, {}, &cap, &ierr, 0);
  EXPECT_EQ(ierr, 4);
}

TEST(Ric2s, DroppedEntriesAreCompensatedOnTheDiagonal) {
  // The entry 0.001 is dropped (below tau2 = 0.01) and, with theta = 1,
  // added to both diagonals.
  const Csr c = csr_from_dense({{1, 0.001}, {0.001, 1}}, true);
  std::vector<int> iu(3), ju(8);
  std::vector<double> u(8);
  int cap = 8, ierr = -5;
  ric2s(2, c.ia, c.ja, c.a, 0.1, 0.01, 1.0, iu, ju, u, {}, {}, {}, &cap, &ierr, 0);
  // Each row keeps only its compensated diagonal, so cap returns 2 used entries, iu is {0, 1, 2},
  // and each diagonal factor entry is sqrt(1 + 0.001).
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(cap, 2);
  EXPECT_EQ(iu, (std::vector<int>{0, 1, 2}));
  EXPECT_DOUBLE_EQ(u[0], std::sqrt(1.001));
  EXPECT_DOUBLE_EQ(u[1], std::sqrt(1.001));
}

TEST(Isort2, SortsAndRefusesHugeLengths) {
  std::vector<int> list = {5, -3, 9, 0, 7, 7, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // Only the first seven entries are sorted, with the duplicate 7s kept.
  isort2(7, list);
  EXPECT_EQ(std::vector<int>(list.begin(), list.begin() + 7), (std::vector<int>{-3, 0, 1, 5, 7, 7, 9}));
  std::vector<int> tight = {3, 1, 2};  // no room for scratch: sorted all the same
  isort2(3, tight);
  EXPECT_EQ(tight, (std::vector<int>{1, 2, 3}));
  const RunResult r = run_in_child([] {
    std::vector<int> l = {2, 1};
    // The oversized length makes isort2 print its refusal and end the child with status 0.
    isort2((1 << 29) + 1, l);
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, " YOUR VECTOR IS TOO LONG FOR *ISORT2* \n");
}

}  // namespace
