/*
 * Tests sol_uesolv and its envelope LU building blocks on CSR matrices from csr_fixture, whose ia
 * offsets start at 0 and whose ja column indexes start at 1. The solve wrapper passes the matrix
 * arrays and x, b vectors. The expected codes are 0 for success, a positive count of pivot sign
 * changes, -1 for a zero or tiny pivot, and other negative values for bad data or short arrays. A
 * successful solve leaves the caller's arrays holding a renumbered matrix, while refused input
 * leaves them unchanged. Printed diagnostics are captured with run_in_child and compared as exact
 * text.
 */
#include "optimizer/envelope_lu.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/run_program.h"
#include "tests/optimizer/csr_fixture.h"

namespace {

// sol_uesolv takes n by address; b is only read, and x receives the solution.
int solve(Csr &c, std::vector<double> &x, const std::vector<double> &b, int msglev) {
  return sol_uesolv(&c.n, c.ia, c.ja, c.a, x, b, msglev);
}

TEST(EnvelopeLu, SmallSystems) {
  struct Case {
    Dense m;
    std::vector<double> b, x;
    int result;
  };
  const Case cases[] = {
      {{{2, 1}, {1, 2}}, {3, 3}, {1, 1}, 0},
      {{{1, 2}, {2, 1}}, {3, 3}, {1, 1}, 1},  // pivots 1 and -3: one sign change
      {{{2, 0, 0}, {0, 4, 0}, {0, 0, 8}}, {2, 2, 2}, {1, 0.5, 0.25}, 0},
      {{{1e-20, 0}, {0, 1}}, {1e-20, 2}, {1, 2}, -1},  // tiny pivot reported, solved
  };
  for (const Case &tc : cases) {
    Csr c = csr_from_dense(tc.m, false);
    // x starts at -9 so that every expected value must actually be written by the solver.
    std::vector<double> x(c.n, -9.0);
    EXPECT_EQ(solve(c, x, tc.b, 0), tc.result);
    for (int i = 0; i < c.n; ++i) EXPECT_NEAR(x[i], tc.x[i], 1e-12);
  }
}

TEST(EnvelopeLu, NonSymmetricValuesWithReordering) {
  // A scrambled chain with extra couplings, non-symmetric values.
  const int n = 9;
  const int label[n] = {4, 9, 1, 7, 2, 8, 5, 3, 6};
  Dense m(n, std::vector<double>(n, 0.0));
  // Each link sets both m[i][j] and m[j][i], so the pattern is structurally symmetric as the
  // solver requires (code -4 below), while the values differ in the two directions.
  for (int k = 0; k < n; ++k) {
    const int i = label[k] - 1;
    m[i][i] = 6.0 + k;
    if (k + 1 < n) {
      const int j = label[k + 1] - 1;
      m[i][j] = -1.0 - 0.1 * k;
      m[j][i] = -2.0 + 0.05 * k;
    }
    if (k + 3 < n) {
      const int j = label[k + 3] - 1;
      m[i][j] = 0.5;
      m[j][i] = -0.25;
    }
  }
  Csr c = csr_from_dense(m, false);
  const Csr before = c;
  std::vector<double> b(n), x(n, 0.0);
  for (int i = 0; i < n; ++i) b[i] = std::cos(i + 0.5);
  const std::vector<double> b0 = b;
  EXPECT_EQ(solve(c, x, b, 0), 0);
  // b must be left untouched, and x must solve the original system.
  EXPECT_EQ(b, b0);
  const std::vector<double> y = dense_mult(m, x);
  for (int i = 0; i < n; ++i) EXPECT_NEAR(y[i], b[i], 1e-12);
  // The caller's arrays now hold a renumbering of the same matrix with
  // sorted rows.
  EXPECT_NE(c.ja, before.ja);
  // The renumbered arrays keep the same number of entries and sort each row by column, and the
  // multiset of values is unchanged.
  EXPECT_EQ(c.ia.back(), before.ia.back());
  for (int i = 0; i < n; ++i)
    for (int k = c.ia[i] + 1; k < c.ia[i + 1]; ++k) EXPECT_LT(c.ja[k - 1], c.ja[k]);
  std::vector<double> sortedBefore = before.a, sortedAfter = c.a;
  std::sort(sortedBefore.begin(), sortedBefore.end());
  std::sort(sortedAfter.begin(), sortedAfter.end());
  EXPECT_EQ(sortedBefore, sortedAfter);
}

TEST(EnvelopeLu, ZeroPivot) {
  for (int msglev : {0, 1}) {
    const RunResult r = run_in_child([msglev] {
      // The first pivot is 0, so the solver returns -1 and x keeps its starting values 7, 7.
      Csr c = csr_from_dense({{0, 1}, {1, 0}}, false);
      std::vector<double> x = {7, 7};
      const int code = solve(c, x, {1, 1}, msglev);
      printf("[%d %g %g]", code, x[0], x[1]);
    });
    if (msglev == 0) {
      EXPECT_EQ(r.out, "1 -TH ZERO PIVOT\n[-1 7 7]");
    } else {
      // At msglev 1 the zero-pivot line also appears, surrounded by the processing status and a
      // floating-point warning.
      EXPECT_NE(r.out.find(" PROCESSING IERR =3 \n1 -TH ZERO PIVOT\n"
                           " WARNING: BAD 1 -TH LU PIVOT, FLOATING POINT ERRORS ARE POSSIBLE\n[-1 7 7]"),
                std::string::npos)
          << r.out;
    }
  }
}

TEST(EnvelopeLu, InputErrors) {
  struct Case {
    const char *name;
    Csr c;
    int code;
    const char *line;
  };
  const Csr good = csr_from_dense({{2, 1}, {1, 2}}, false);  // ia {0,2,4}, ja {1,2,1,2}
  Csr n0 = good;
  n0.n = 0;
  Csr ia0 = good;
  // ia must start at 0 and never decrease; decreasing sets row 1 to end at 5 while row 2 ends at
  // 4.
  ia0.ia[0] = 1;
  Csr decreasing = good;
  decreasing.ia[1] = 5;
  decreasing.ia[2] = 4;
  Csr col0 = good;
  // Column indexes run from 1 to n, so 0 is out of range.
  col0.ja[1] = 0;
  Csr unsym = good;  // row 1 holds column 2, row 2 lacks column 1
  unsym.ja = {1, 2, 2};
  unsym.a = {2, 1, 2};
  unsym.ia = {0, 2, 3};
  Csr repeated = good;  // row 2 holds column 2 twice
  repeated.ja = {1, 2, 1, 2, 2};
  repeated.a = {2, 1, 1, 2, 2};
  repeated.ia = {0, 2, 5};
  const Case cases[] = {
      {"n", n0, -1, ""},
      {"ia(1)", ia0, -2, " THE SEQUENCE IA(I) MUST BE NONDECREASING WITH IA(1)=0\n"},
      {"decreasing", decreasing, -2, " THE SEQUENCE IA(I) MUST BE NONDECREASING WITH IA(1)=0\n"},
      {"column 0", col0, -3, " THE INDEXES JA(K) MUST BE POSITIVE INTEGERS NOT GREATER THAN N\n"},
      {"unsymmetric", unsym, -4, " THE SPARSITY PATTERN OF THE MATRIX IS NOT STRUCTURALLY SYMMETRIC\n"},
      {"repeated", repeated, -5,
       " EACH ROW SEGMENT OF ARRAY  JA  MUST CONTAIN PAIRWISE DISTINCT INDEXES\n"},
  };
  for (const Case &tc : cases) {
    const RunResult r = run_in_child([&] {
      Csr c = tc.c;
      const Csr before = c;
      std::vector<double> x = {5, 5};
      // The first call at msglev 0 prints only its code. The second prints the diagnostic, and the
      // closing 1 confirms that ia, ja and x were left as they were.
      printf("[%d]", solve(c, x, {1, 1}, 0));
      const int code = solve(c, x, {1, 1}, 1);
      printf("[%d %d]", code, c.ia == before.ia && c.ja == before.ja && x[0] == 5);
    });
    EXPECT_EQ(r.out, "[" + std::to_string(tc.code) + "] DATA       IERR =" + std::to_string(tc.code) +
                         " \n INCORRECTLY DEFINED  N,JA,IA\n" + tc.line + "[" +
                         std::to_string(tc.code) + " 1]")
        << tc.name;
  }
}

TEST(EnvelopeLu, ShortArraysAreRefused) {
  Csr c = csr_from_dense({{2, 1}, {1, 2}}, false);
  std::vector<double> x(1);
  // x is shorter than n, giving -1. A truncated a or ja, shorter than ia[n] = 4, gives -2.
  EXPECT_EQ(solve(c, x, {1, 1}, 0), -1);
  c.a.resize(3);
  std::vector<double> y(2);
  EXPECT_EQ(solve(c, y, {1, 1}, 0), -2);
  c = csr_from_dense({{2, 1}, {1, 2}}, false);
  c.ja.resize(3);
  EXPECT_EQ(solve(c, y, {1, 1}, 0), -2);
}

TEST(EnvelopeLu, TraceLines) {
  const RunResult r = run_in_child([] {
    Csr c = csr_from_dense({{2, 1}, {1, 2}}, false);
    std::vector<double> x(2);
    solve(c, x, {3, 3}, 1);
  });
  // The system [[2,1],[1,2]] x = (3,3) has the exact solution (1,1), so the reported residual norm
  // is 0.
  EXPECT_EQ(r.out,
            " DATA       IERR =0 \n"
            " THE EXACT STORAGE NEEDED FOR INTEGERS IS       MXIBF =11 \n"
            " >>>>====>  for the original matrix: \n"
            " >>>>====>  for the permuted matrix: \n"
            " THE EXACT STORAGE NEEDED FOR REAL*8 NUMBERS IS  MXBF =6 \n"
            " PROCESSING IERR =0 \n"
            " EUCLIDEAN NORM OF THE RESIDUAL =0 \n");
  const RunResult sign = run_in_child([] {
    Csr c = csr_from_dense({{1, 2}, {2, 1}}, false);
    std::vector<double> x(2);
    solve(c, x, {3, 3}, 1);
  });
  // Pivots 1 and -3 differ in sign once, which triggers the not-definite warning.
  EXPECT_NE(sign.out.find(" WARNING: LU PIVOTS CHANGE SIGN 1  TIMES, YOUR MATRIX IS NOT DEFINITE\n"),
            std::string::npos);
}

TEST(EnvelopeLu, FactorAndSubstitutionsOnAnEnvelope) {
  // Full 3 x 3 (envelope of every row reaches column 1).
  const Dense m = {{4, 1, 2}, {3, 5, 1}, {1, 2, 6}};
  const Csr c = csr_from_dense(m, false);
  std::vector<int> env(4);
  std::vector<double> diag(3), lower(3), upper(3);
  genvlu(3, c.a, c.ja, c.ia, env, diag, lower, upper, {});
  // env holds offsets into lower and upper: rows 1, 2 and 3 have 0, 1 and 2 envelope entries.
  // lower stores each row's strictly-lower entries left to right, and upper stores each column's
  // entries above the diagonal top to bottom.
  EXPECT_EQ(env, (std::vector<int>{0, 0, 1, 3}));
  EXPECT_EQ(lower, (std::vector<double>{3, 1, 2}));
  EXPECT_EQ(upper, (std::vector<double>{1, 2, 1}));
  int ierr = -7;
  // ierr starts at -7, so reading 0 afterwards shows that uesfct wrote it.
  uesfct(3, env, diag, lower, upper, 1e-16, &ierr);
  EXPECT_EQ(ierr, 0);
  // The solve is forward substitution with lower, multiplication by the factored diag, then back
  // substitution with upper. Each entry must return to 1.
  std::vector<double> y = {7, 9, 9};  // A (1, 1, 1)
  uelslv(3, env, lower, y);
  for (int i = 0; i < 3; ++i) y[i] *= diag[i];
  ueuslv(3, env, upper, y);
  for (double v : y) EXPECT_NEAR(v, 1.0, 1e-14);
  std::vector<double> z(3);
  // weamv forms A x from the CSR arrays; the row sums 4+1+2, 3+5+1 and 1+2+6 give 7, 9, 9.
  weamv(3, c.a, c.ja, c.ia, std::vector<double>{1, 1, 1}, z);
  EXPECT_EQ(z, (std::vector<double>{7, 9, 9}));
}

}  // namespace
