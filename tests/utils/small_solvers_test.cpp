/*
 * Checks the 2x2 and 3x3 linear solvers and get_orthogonal_matrix. Each solver returns 1 when
 * solved and 0 when a pivot falls below a fixed bound, and leaves its outputs untouched on
 * failure. Exact solution bits pin which coefficient wins a pivot tie. The four 3x3 entry forms
 * (separate scalars, rows, columns, a flat row-major array) must agree bit for bit. The frame
 * builder must give a right-handed orthonormal frame whose third row is the normalised normal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "utils/small_solvers.h"

namespace {
// Written into every output before a call, so that a failed solve that writes nothing can be told
// apart from a real answer.
const double UNSET = -777.0;
}

TEST(SmallSolvers, TwoByTwo) {
  struct Case {
    double a11, a12, a21, a22, b1, b2;
    int solved;  // with complete pivoting
    double x1, x2;
    int solvedQ;  // without pivoting
  };
  // On failure m2_2 is expected to leave x1 and x2 as UNSET, which is why the failing rows list
  // UNSET as the solution. The last row shows that coefficients of 2e-10 still pass.
  const std::vector<Case> cases = {
      {1, 0, 0, 1, 3, 4, 1, 3, 4, 1},
      {0, 1, 1, 0, 3, 4, 1, 4, 3, 0},  // zero diagonal: only the pivoting form solves it
      {1, 2, 2, 4, 1, 1, 0, UNSET, UNSET, 0},
      {2, 1, 1, 3, 5, 10, 1, 1, 3, 1},
      {1e-11, 0, 0, 1e-11, 1, 1, 0, UNSET, UNSET, 0},  // pivot below 1e-10
      {1, 0, 0, 5e-11, 1, 1, 0, UNSET, UNSET, 0},      // reduced coefficient below 1e-10
      {2e-10, 0, 0, 2e-10, 2e-10, 4e-10, 1, 1, 2, 1},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case &c = cases[i];
    double x1 = UNSET, x2 = UNSET;
    EXPECT_EQ(m2_2(c.a11, c.a12, c.a21, c.a22, c.b1, c.b2, &x1, &x2), c.solved) << "case " << i;
    EXPECT_NEAR(x1, c.x1, 1e-15) << "case " << i;
    EXPECT_NEAR(x2, c.x2, 1e-15) << "case " << i;
    double y1 = UNSET, y2 = UNSET;
    EXPECT_EQ(m2_2q(c.a11, c.a12, c.a21, c.a22, c.b1, c.b2, &y1, &y2), c.solvedQ) << "case " << i;
    // m2_2q's outputs are compared only when it solves; otherwise they must keep the sentinel.
    if (c.solvedQ) {
      EXPECT_NEAR(y1, c.x1, 1e-15);
      EXPECT_NEAR(y2, c.x2, 1e-15);
    } else {
      EXPECT_EQ(y1, UNSET);
      EXPECT_EQ(y2, UNSET);
    }
  }
}

TEST(SmallSolvers, TwoByTwoPivotTieGoesToTheEarlierCoefficient) {
  // |a11| = |a12|: pivoting on a11 gives x1 = -0.025000000000000008, on a12
  // it would give -0.025000000000000001.
  double x1 = 0, x2 = 0;
  // The system is 2 x1 - 2 x2 = 0.1 and -x1 - x2 = 0.1, giving x1 = -0.025 and x2 = -0.075. Exact
  // equality on the last bits fixes the pivot choice.
  ASSERT_EQ(m2_2(2, -2, -1, -1, 0.1, 0.1, &x1, &x2), 1);
  EXPECT_EQ(x1, -0.025000000000000008);
  EXPECT_EQ(x2, -0.075000000000000011);
  // Pivoting on a11 is what the non-pivoting form does too.
  double y1 = 0, y2 = 0;
  ASSERT_EQ(m2_2q(2, -2, -1, -1, 0.1, 0.1, &y1, &y2), 1);
  EXPECT_EQ(x1, y1);
  EXPECT_EQ(x2, y2);
}

TEST(SmallSolvers, ThreeByThreeFormsAgree) {
  struct Case {
    double A[9], b[3];
    int solved;
    double x[3];
  };
  const std::vector<Case> cases = {
      {{0, 1, 0, 0, 0, 1, 1, 0, 0}, {1, 2, 3}, 1, {3, 1, 2}},  // permutation
      {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {-1, 0.5, 7}, 1, {-1, 0.5, 7}},
      {{2, 1, 1, 1, 3, 2, 1, 0, 0}, {4, 5, 6}, 1, {6, 15, -23}},
      {{9e-15, 0, 0, 0, 9e-15, 0, 0, 0, 9e-15}, {1, 1, 1}, 0, {UNSET, UNSET, UNSET}},  // below 1e-14
      {{1, 2, 3, 2, 4, 6, 1, 0, 1}, {1, 2, 3}, 0, {UNSET, UNSET, UNSET}},                // rank 2
      {{0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0}, 0, {UNSET, UNSET, UNSET}},
      // First pivot tie: a11 = 4 is taken before a12 = -4 (with a12 the last
      // bits would differ: 0.36521739130434788, -0.21739130434782611, ...).
      {{4, -4, -3, -3, -3, 1, -3, 2, 3},
       {0.1, 0.3, 0.7},
       1,
       {0.36521739130434777, -0.21739130434782608, 0.74347826086956514}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case &c = cases[i];
    const double *A = c.A;
    // The same matrix laid out as rows for m3_3v and as columns for m3_3h.
    const double r1[3] = {A[0], A[1], A[2]}, r2[3] = {A[3], A[4], A[5]}, r3[3] = {A[6], A[7], A[8]};
    const double c1[3] = {A[0], A[3], A[6]}, c2[3] = {A[1], A[4], A[7]}, c3[3] = {A[2], A[5], A[8]};
    double xs[4][3];
    // Every form starts from UNSET, so the failing cases also check that nothing was written.
    for (auto &x : xs) x[0] = x[1] = x[2] = UNSET;
    EXPECT_EQ(m3_3(A[0], A[1], A[2], A[3], A[4], A[5], A[6], A[7], A[8], c.b[0], c.b[1], c.b[2], &xs[0][0],
                   &xs[0][1], &xs[0][2]),
              c.solved)
        << "case " << i;
    EXPECT_EQ(m3_3v(r1, r2, r3, c.b, xs[1]), c.solved) << "case " << i;
    EXPECT_EQ(m3_3h(c1, c2, c3, c.b, xs[2]), c.solved) << "case " << i;
    EXPECT_EQ(m3_3m(A, c.b, xs[3]), c.solved) << "case " << i;
    // Bit-for-bit equality across all four forms means they must share one elimination order and
    // one tie rule.
    for (const auto &x : xs)
      for (int k = 0; k < 3; ++k) EXPECT_EQ(x[k], c.x[k]) << "case " << i << " component " << k;
  }
}

// The output array may be the right-hand side itself. With diagonal 2, 4, 8 and b all 2, the
// result is 1, 0.5, 0.25.
TEST(SmallSolvers, ThreeByThreeSolutionMayOverwriteTheRightHandSide) {
  const double r1[3] = {2, 0, 0}, r2[3] = {0, 4, 0}, r3[3] = {0, 0, 8};
  double b[3] = {2, 2, 2};
  ASSERT_EQ(m3_3v(r1, r2, r3, b, b), 1);
  EXPECT_EQ(b[0], 1.0);
  EXPECT_EQ(b[1], 0.5);
  EXPECT_EQ(b[2], 0.25);
}

TEST(OrthogonalMatrix, FrameAroundANormal) {
  struct Case {
    double n[3];
    bool hint;
    double h[3];
    double M[9];
  };
  // M is row-major, and its third row is n normalised. A hint first loses its part along n: {1, 0,
  // 1} becomes x. A hint shorter than a small bound is ignored. A hint along y makes y the first
  // row and -x the second, to keep the frame right-handed.
  const std::vector<Case> cases = {
      {{0, 0, 5}, false, {}, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {{0, 0, 5}, true, {1, 0, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 1}},   // hint loses its part along n
      {{0, 0, 5}, true, {1e-13, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0, 1}},  // too short: ignored
      {{0, 0, 5}, true, {0, 3, 0}, {0, 1, 0, -1, 0, 0, 0, 0, 1}},
      {{2, 0, 0}, false, {}, {0, 1, 0, 0, 0, 1, 1, 0, 0}},  // y beats x, z only when strictly smaller
      {{0, 7, 0}, false, {}, {1, 0, 0, 0, 0, -1, 0, 1, 0}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case &c = cases[i];
    double M[9];
    // A missing hint is passed as nullptr.
    get_orthogonal_matrix(M, c.n, c.hint ? c.h : nullptr);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(M[k], c.M[k], 1e-15) << "case " << i << " entry " << k;
  }
  // A general normal: rows orthonormal and right-handed, third row along n.
  const double n[3] = {1, -2, 0.5}, hint[3] = {0.3, 0.1, 0.9};
  for (const double *h : {static_cast<const double *>(nullptr), hint}) {
    double M[9];
    get_orthogonal_matrix(M, n, h);
    for (int r = 0; r < 3; ++r)
      for (int s = 0; s < 3; ++s) {
        // The dot product of rows r and s must equal 1 when r equals s and 0 otherwise, that is,
        // the rows must be orthonormal.
        const double dot = M[3 * r] * M[3 * s] + M[3 * r + 1] * M[3 * s + 1] + M[3 * r + 2] * M[3 * s + 2];
        EXPECT_NEAR(dot, r == s ? 1.0 : 0.0, 1e-15);
      }
    const double len = std::sqrt(1 + 4 + 0.25);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(M[6 + k], n[k] / len, 1e-15);
    // A determinant of +1 rather than -1 rules out a reflected frame.
    const double det = M[0] * (M[4] * M[8] - M[5] * M[7]) - M[1] * (M[3] * M[8] - M[5] * M[6]) +
                       M[2] * (M[3] * M[7] - M[4] * M[6]);
    EXPECT_NEAR(det, 1.0, 1e-15);
  }
}
