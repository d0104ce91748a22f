/*
 * Tests sol_ilu2mr, which builds an ILU2 preconditioner for a CSR matrix and runs restarted GMRES,
 * together with its input checks and helpers. On entry x holds nrhs right-hand sides of n values
 * each, placed back to back, and on return it holds the solutions in the same layout. Solutions
 * are verified by multiplying the dense original by x. Printed diagnostics are captured with
 * run_in_child and matched either exactly or by substring.
 */
#include "optimizer/ilu2_gmres.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/run_program.h"
#include "tests/optimizer/csr_fixture.h"

namespace {

// Convection-diffusion on a k x k grid: non-symmetric values, symmetric pattern.
Dense convection(int k) {
  // Starts from grid_laplacian and shifts only the nonzero off-diagonal entries, by +0.6 above the
  // diagonal and -0.4 below. The values become non-symmetric while the pattern stays symmetric.
  Dense m = grid_laplacian(k, 0.2);
  const int n = k * k;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (i != j && m[i][j] != 0.0) m[i][j] += (j > i ? 0.6 : -0.4);
  return m;
}

int solve(Csr &c, std::vector<double> &x, int nrhs, int ireord, double tau1, double tau2, int m,
          int maxit, int msglev, double dens = 15.0) {
  // The wrapper fixes the convergence tolerance at 1e-10 and passes x for both the right-hand
  // sides and the solutions.
  return sol_ilu2mr(c.n, c.ia, c.ja, c.a, nrhs, x, ireord, dens, tau1, tau2, 1e-10, m, maxit,
                    msglev);
}

void expect_solves(const Dense &m, const std::vector<double> &x, const std::vector<double> &b,
                   double tol) {
  const std::vector<double> y = dense_mult(m, x);
  for (size_t i = 0; i < b.size(); ++i) EXPECT_NEAR(y[i], b[i], tol) << "row " << i;
}

TEST(Ilu2Gmres, DiagonalSystem) {
  Csr c = csr_from_dense({{2, 0}, {0, 2}}, false);
  std::vector<double> x = {2, 4};
  // Entering with x = b = (2, 4), the diagonal system 2 x = b must return (1, 2).
  EXPECT_EQ(solve(c, x, 1, 1, 0.01, 0.0005, 100, 50, 0), 0);
  EXPECT_NEAR(x[0], 1.0, 1e-14);
  EXPECT_NEAR(x[1], 2.0, 1e-14);
}

TEST(Ilu2Gmres, NonSymmetricSystemWithAndWithoutReordering) {
  const Dense m = convection(7);
  const int n = 49;
  std::vector<double> b(n);
  for (int i = 0; i < n; ++i) b[i] = 1.0 + std::sin(0.3 * i);
  for (int ireord : {0, 1}) {
    // A restart length of 4 forces many GMRES restarts on this 49-unknown system; 100 covers it
    // without any.
    for (int restart : {100, 4}) {
      Csr c = csr_from_dense(m, false);
      std::vector<double> x = b;
      EXPECT_EQ(solve(c, x, 1, ireord, 0.01, 0.0005, restart, 500, 0), 0);
      expect_solves(m, x, b, 1e-8);
    }
  }
}

TEST(Ilu2Gmres, TwoRightHandSidesOneFactorisation) {
  const Dense m = convection(4);
  Csr c = csr_from_dense(m, false);
  const int n = 16;
  std::vector<double> b1(n, 1.0), b2(n);
  for (int i = 0; i < n; ++i) b2[i] = i - 7.5;
  std::vector<double> x = b1;
  x.insert(x.end(), b2.begin(), b2.end());
  // Both right-hand sides share one factorisation, and each half of x must solve its own system.
  EXPECT_EQ(solve(c, x, 2, 1, 0.01, 0.0005, 30, 200, 0), 0);
  expect_solves(m, std::vector<double>(x.begin(), x.begin() + n), b1, 1e-8);
  expect_solves(m, std::vector<double>(x.begin() + n, x.end()), b2, 1e-8);
}

TEST(Ilu2Gmres, ExactFactorConvergesInOneStep) {
  const RunResult r = run_in_child([] {
    Csr c = csr_from_dense(convection(4), false);
    std::vector<double> x(16, 1.0);
    // With both thresholds 0 the factor is exact, so a single Krylov step must converge; msglev 2
    // prints the stage headers checked below.
    solve(c, x, 1, 0, 0.0, 0.0, 10, 100, 2, 0.5);
  });
  // One residual, one Krylov step, and the closing residual.
  EXPECT_NE(r.out.find(" GMRES(10 ) METHOD, MVM, ENR =3 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" #=====>> ILU2 preconditioning stage:\n"), std::string::npos);
  EXPECT_NE(r.out.find(" #=====>> GMRes iterations stage:\n"), std::string::npos);
}

TEST(Ilu2Gmres, ZeroDiagonalIsCountedAndShifted) {
  const RunResult r = run_in_child([] {
    Csr c = csr_from_dense({{0, 1}, {1, 0}}, false);
    std::vector<double> x = {1, 2};
    // The solution of [[0,1],[1,0]] x = (1, 2) is (2, 1). The run must warn about the two zero
    // diagonals and still succeed.
    const int code = solve(c, x, 1, 0, 0.01, 0.0005, 10, 20, 1);
    printf("[%d %.12g %.12g]", code, x[0], x[1]);
  });
  // rfind with start 0 succeeds only when the output begins with these lines.
  EXPECT_EQ(r.out.rfind(" CHKMTR: matrix data seem to be O.K.\n"
                        " Warning:2  diagonal elements of the matrix are zero!\n",
                        0),
            0u)
      << r.out;
  EXPECT_NE(r.out.find("[0 2 1]"), std::string::npos) << r.out;
}

TEST(Ilu2Gmres, FailedPivotCorrection) {
  const RunResult r = run_in_child([] {
    Csr c = csr_from_dense({{0, 1}, {1, 0}}, false);
    std::vector<double> x = {1, 2};
    // With both thresholds 0 the zero pivot cannot be corrected, and the code -999 results.
    printf("[%d]", solve(c, x, 1, 0, 0.0, 0.0, 10, 20, 0));
  });
  EXPECT_EQ(r.out, " pivot correction failed:\n irow, gd(irow) =1 0 \n[-999]");
}

TEST(Ilu2Gmres, StorageExhausted) {
  const RunResult r = run_in_child([] {
    Dense m(10, std::vector<double>(10, 0.0));
    for (int i = 0; i < 10; ++i) m[i][i] = i + 1.0;
    Csr c = csr_from_dense(m, false);
    std::vector<double> x(10, 3.0);
    // With dens 1.0 the factor storage is exhausted. The call returns 1 and x[9] keeps its input
    // value 3.
    printf("[%d %g]", solve(c, x, 1, 0, 0.01, 0.0005, 10, 20, 0, 1.0), x[9]);
  });
  EXPECT_EQ(r.out,
            " MXG=0  IS NOT SUFFICIENT LENGTH FOR GL,GU,JG IN *ILU2S*\n"
            " ILU2S  ERR. ON STEP 1 \n"
            "Insufficient memory for ILU2: increase dens, ierr = 1\n[1 3]");
}

TEST(Ilu2Gmres, InputErrors) {
  struct Case {
    const char *name;
    int n;
    std::vector<int> ia, ja;
    int code;
    const char *out;
  };
  const Case cases[] = {
      {"n", 0, {0, 2, 4}, {1, 2, 1, 2}, -1,
       " incorrectly defined matrix data: \n the order of the system is not positive integer: n =0 \n"},
      {"ia(1)", 2, {1, 2, 4}, {1, 2, 1, 2}, -2,
       " incorrectly defined matrix data: \n the condition 0 = ia(1) < ia(2) <...< ia(n+1) is violated \n"
       " i, ia(i), ia(i+1) =1 1 2 \n"},
      {"empty row", 2, {0, 2, 2}, {1, 2, 1, 2}, -2,
       "2 2 2 \n incorrectly defined matrix data: \n the condition 0 = ia(1) < ia(2) <...< ia(n+1) is violated \n"
       " i, ia(i), ia(i+1) =2 2 2 \n"},
      {"range", 2, {0, 2, 4}, {1, 3, 1, 2}, -3,
       " incorrectly defined matrix data: \n the condition 1 _< ja(k) _< n is violated\n i, ja(k) =1 3 \n"},
      {"order", 2, {0, 2, 4}, {1, 2, 2, 1}, -5,
       " incorrectly defined matrix data: \n each row segment of the array  ja  must contain indexes in the increasing order\n"
       " error in the row: i=2 \n"},
      {"diagonal", 2, {0, 1, 2}, {1, 1}, -4,
       " incorrectly defined matrix data: \n the diagonal is lost: i =2 \n"},
  };
  for (const Case &tc : cases) {
    const RunResult r = run_in_child([&] {
      std::vector<int> ia = tc.ia, ja = tc.ja;
      // Every value is 1 and x = (5, 6). The closing "5 6" in the expected output proves that x is
      // untouched on refusal.
      std::vector<double> a(ja.size(), 1.0), x = {5, 6};
      const int code = sol_ilu2mr(tc.n, ia, ja, a, 1, x, 1, 15.0, 0.01, 0.0005, 1e-8, 10, 10, 0);
      printf("[%d %g %g]", code, x[0], x[1]);
    });
    EXPECT_EQ(r.out, std::string(tc.out) + " chkspd ierr =" + std::to_string(tc.code) + " \n[" +
                         std::to_string(tc.code) + " 5 6]")
        << tc.name;
  }
}

TEST(Ilu2Gmres, ShortArraysAndRestartBelowOne) {
  const RunResult r = run_in_child([] {
    Csr c = csr_from_dense({{2, 1}, {1, 2}}, false);
    // With a of length 3 while ia ends at 4, the check reports code -2. The second call asks for
    // two right-hand sides with only two values in x, giving code -1.
    c.a.resize(3);  // offsets reach beyond the values
    std::vector<double> x = {1, 1};
    printf("[%d]", sol_ilu2mr(2, c.ia, c.ja, c.a, 1, x, 0, 15.0, 0.01, 0.0005, 1e-8, 10, 10, 0));
    Csr d = csr_from_dense({{2, 1}, {1, 2}}, false);
    printf("[%d]", sol_ilu2mr(2, d.ia, d.ja, d.a, 2, x, 0, 15.0, 0.01, 0.0005, 1e-8, 10, 10, 0));
  });
  EXPECT_EQ(r.out,
            " incorrectly defined matrix data: \n the condition 0 = ia(1) < ia(2) <...< ia(n+1) is violated \n"
            " i, ia(i), ia(i+1) =2 2 4 \n chkspd ierr =-2 \n[-2] chkspd ierr =-1 \n[-1]");

  // Without Krylov steps GMRES only evaluates residuals until the limit.
  Csr c = csr_from_dense({{2, 1}, {1, 2}}, false);
  std::vector<double> x = {3, 3};
  // A restart length of 0 still returns 0 after maxit residual evaluations.
  EXPECT_EQ(solve(c, x, 1, 0, 0.01, 0.0005, 0, 5, 0), 0);
}

TEST(Ilu2Gmres, ProcessEndingChecks) {
  const RunResult sort = run_in_child([] {
    std::vector<int> l = {2, 1};
    // A length of 2^29 + 1 prints the refusal and ends the child with status 0; nothing else is
    // printed.
    isort2_ilu((1 << 29) + 1, l);
  });
  EXPECT_EQ(sort.status, 0);
  EXPECT_EQ(sort.out, " YOUR VECTOR IS TOO LONG FOR *ISORT2_ilu* \n");

  const RunResult diag = run_in_child([] {
    const std::vector<int> ia = {0, 2, 3}, ja = {1, 2, 1};
    std::vector<int> d(2), counts(3);
    // Row 2 lacks its diagonal, so setlt prints and ends the process, and "not reached" never
    // appears.
    setlt(0, 2, ia, ja, d, counts, {}, {});
    printf("not reached\n");
  });
  EXPECT_EQ(diag.status, 0);
  EXPECT_EQ(diag.out, " Structurally zero A(i,i), i=2 \n");
}

TEST(Ilu2Gmres, Helpers) {
  std::vector<int> list = {4, -1, 4, 0, 9, 0, 0, 0};
  // Only the first five entries are sorted ascending, duplicates kept.
  isort2_ilu(5, list);
  EXPECT_EQ(std::vector<int>(list.begin(), list.begin() + 5), (std::vector<int>{-1, 0, 4, 4, 9}));

  const RunResult r = run_in_child([] {
    int ierr = 0;
    // The expected output shows that the second vector out of range gives -2, the first out of
    // range gives -3, and a first vector that is not the inverse of the second gives -4.
    chkprm_ilu(2, std::vector<int>{2, 1}, std::vector<int>{2, 1}, 2, &ierr);
    printf("[%d]", ierr);
    chkprm_ilu(2, std::vector<int>{1, 2}, std::vector<int>{3, 1}, 0, &ierr);
    printf("[%d]", ierr);
    chkprm_ilu(2, std::vector<int>{0, 2}, std::vector<int>{1, 2}, 0, &ierr);
    printf("[%d]", ierr);
    chkprm_ilu(2, std::vector<int>{1, 1}, std::vector<int>{1, 2}, 0, &ierr);
    printf("[%d]", ierr);
  });
  EXPECT_EQ(r.out,
            " IOC & IOR are O.K. \n[0] CHKPRM_ilu err.: IOR out of range\n[-2]"
            " CHKPRM_ilu err.: IOC out of range\n[-3] CHKPRM_ilu err.: IOR.ne.IOC^{-1}\n[-4]");

  // Lower structure by columns of [[1,0,2],[3,4,0],[5,6,7]].
  const Csr c = csr_from_dense({{1, 0, 2}, {3, 4, 0}, {5, 6, 7}}, false);
  std::vector<int> d(3), counts(4), rows(3), pos(3);
  setlt(0, 3, c.ia, c.ja, d, counts, {}, {});
  // With mode 0, d receives the positions in a of the diagonals (0, 3, 6), and counts receives
  // cumulative offsets for the below-diagonal entries of each column: 2, 1 and 0.
  EXPECT_EQ(d, (std::vector<int>{0, 3, 6}));
  EXPECT_EQ(counts, (std::vector<int>{0, 2, 3, 3}));
  // With mode 1, rows and pos list those entries column by column. Column 1 has rows 2 and 3 at
  // positions 2 and 4 in a (values 3 and 5), and column 2 has row 3 at position 5 (value 6).
  setlt(1, 3, c.ia, c.ja, d, counts, rows, pos);
  EXPECT_EQ(rows, (std::vector<int>{2, 3, 3}));
  EXPECT_EQ(pos, (std::vector<int>{2, 4, 5}));
}

}  // namespace
