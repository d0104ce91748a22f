/*
 * Table-driven checks of the scalar helpers and the polynomial root solvers: exact powers and the
 * order of their products, min and max over arrays and argument lists with NaN values, a modulo
 * that never goes negative, the pickers that return the remaining index or value, and the return
 * codes and root slots of the quadratic and cubic solvers. Most expectations use exact equality,
 * so any change in the order of floating-point operations inside the helpers shows up here.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "utils/polynomial_roots.h"
#include "utils/scalar_helpers.h"

TEST(ScalarHelpers, PowerRecursesOnFourthPowers) {
  EXPECT_EQ(power(2, 10), 1024.0);
  EXPECT_EQ(power(2, -2), 0.25);
  EXPECT_EQ(power(0, 0), 1.0);
  EXPECT_EQ(power(-3, 0), 1.0);
  EXPECT_EQ(power(-3, 1), -3.0);
  EXPECT_EQ(power(-3, 3), -27.0);
  // A zero base with a negative exponent is expected to give positive infinity, the reciprocal of
  // 0^1.
  EXPECT_EQ(power(0, -1), INFINITY);
  // The exact sequence of products: x^7 = ((x x)(x x)) (x (x x)).
  const double x = 1.1;
  EXPECT_EQ(power(x, 7), ((x * x) * (x * x)) * (x * (x * x)));
  const double x2 = x * x;
  const double x5 = (x2 * x2) * x;             // q = 1, r = 1
  EXPECT_EQ(power(x, 5), x5);
  const double p5sq = (x5 * x5) * (x5 * x5);  // x^20 = (x^5)^4
  // 22 splits as 4 * 5 + 2, so the expected value is (x^5)^4 times x * x. The negative exponent is
  // expected to be exactly one over the same product.
  EXPECT_EQ(power(x, 22), p5sq * (x * x));
  EXPECT_EQ(power(x, -22), 1.0 / (p5sq * (x * x)));
  // The most negative exponent does not overflow.
  EXPECT_EQ(power(1.0, INT_MIN), 1.0);
  // 2 to the most negative int exponent is expected to underflow to exactly 0.0.
  EXPECT_EQ(power(2.0, INT_MIN), 0.0);
}

// Every array is scanned from its first value. A NaN in the first slot stays, because any
// comparison with NaN is false. A NaN later on is never taken. Worked example for v2 = {1, NaN,
// 2}: the scan starts at 1, NaN fails the comparison, 2 > 1 replaces it, and the max is 2.
TEST(ScalarHelpers, MinMaxTakeTheFirstValueAndReplaceOnlyOnStrictComparison) {
  const double nan = NAN;
  const double v1[3] = {nan, 1, 2}, v2[3] = {1, nan, 2}, v3[4] = {3, -1, 7, 0};
  EXPECT_TRUE(std::isnan(maxRa(3, v1)));
  EXPECT_TRUE(std::isnan(minRa(3, v1)));
  EXPECT_EQ(maxRa(3, v2), 2.0);
  EXPECT_EQ(minRa(3, v2), 1.0);
  EXPECT_EQ(maxRa(4, v3), 7.0);
  EXPECT_EQ(minRa(4, v3), -1.0);
  // A count of zero or below still returns the first element, so the array must hold at least one
  // value.
  EXPECT_EQ(maxRa(0, v3), 3.0);
  EXPECT_EQ(minRa(-5, v3), 3.0);
  const int iv[4] = {5, 9, -2, 9};
  EXPECT_EQ(maxIa(4, iv), 9);
  EXPECT_EQ(minIa(4, iv), -2);
  EXPECT_EQ(maxIa(0, iv), 5);
  EXPECT_EQ(minIa(1, iv), 5);
  // The variadic forms take a count and then that many values.
  EXPECT_EQ(maxi(3, 4, -8, 6), 6);
  EXPECT_EQ(mini(3, 4, -8, 6), -8);
  EXPECT_EQ(mini(1, 4), 4);
  EXPECT_EQ(maxR(3, 0.5, 2, -1.5), 2.0);  // an int value counts as a double
  EXPECT_EQ(minR(3, 0.5, 2, -1.5), -1.5);
  // maxR(2, nan, 1.0) keeps the leading NaN. minR skips the middle NaN, and 0 < 1 replaces the 1.
  EXPECT_TRUE(std::isnan(maxR(2, nan, 1.0)));
  EXPECT_EQ(minR(3, 1.0, nan, 0.0), 0.0);
  EXPECT_EQ(maxR(2, 1.0, 5.0, 9.0), 5.0);  // only the first n values count
}

TEST(ScalarHelpers, ModAndRemainingIndices) {
  // Unlike C's %, mod maps a negative left operand into [0, m). For example, -1 % 5 is -1 but mod
  // gives 4.
  EXPECT_EQ(mod(-1, 5), 4);
  EXPECT_EQ(mod(7, 5), 2);
  EXPECT_EQ(mod(-10, 5), 0);
  EXPECT_EQ(mod(4, 5), 4);
  EXPECT_EQ(mod(INT_MIN, 3), 1);  // INT_MIN = -2147483648 = -715827883 * 3 + 1
  EXPECT_EQ(mod(INT_MAX, 7), INT_MAX % 7);

  // getSecond returns the other of 0 and 1. 256 is treated as 0.
  EXPECT_EQ(getSecond(0), 1);
  EXPECT_EQ(getSecond(1), 0);
  EXPECT_EQ(getSecond(256), 1);  // only the low byte counts
  struct Third {
    int i, j, want;
  };
  // getThird returns the member of {0, 1, 2} that is neither argument, in either order. 256 acts
  // like 0 here.
  for (const Third &t : std::vector<Third>{{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {0, 2, 1}, {1, 2, 0}, {2, 1, 0},
                                           {256, 1, 2}})
    EXPECT_EQ(getThird(t.i, t.j), t.want) << t.i << " " << t.j;
  struct Fourth {
    int i, j, k, want;
  };
  // getFourth returns the member of {0, 1, 2, 3} not given. 258 acts like 2, so with 1 and 0 the
  // answer is 3.
  for (const Fourth &f :
       std::vector<Fourth>{{0, 2, 1, 3}, {3, 2, 1, 0}, {0, 3, 2, 1}, {1, 3, 0, 2}, {258, 1, 0, 3}})
    EXPECT_EQ(getFourth(f.i, f.j, f.k), f.want);

  // The array forms return the stored value that differs from the given ones, not its index.
  const int s[2] = {7, 9}, t[3] = {4, 6, 5}, q[4] = {5, 4, 8, 6};
  EXPECT_EQ(getSecondA(7, s), 9);
  EXPECT_EQ(getSecondA(9, s), 7);
  EXPECT_EQ(getThirdA(4, 5, t), 6);
  EXPECT_EQ(getThirdA(4, 6, t), 5);
  EXPECT_EQ(getThirdA(6, 5, t), 4);
  EXPECT_EQ(getFourthA(4, 5, 6, q), 8);
  EXPECT_EQ(getFourthA(5, 4, 8, q), 6);
  EXPECT_EQ(getFourthA(8, 6, 4, q), 5);
}

TEST(PolynomialRoots, Quadratic) {
  struct Case {
    double a, b, c;
    int code;
    double r0, r1;
  };
  // Codes are -1 when every coefficient is negligible, 0 for no real root, 1 for one root and 2
  // for two. Unused slots are expected to be 0, overwriting the 99s. Coefficients of 5e-11 count
  // as zero. The expected order puts (-b + sqrt D)/(2a) first: 2 before 1 for a = 1, and -2 before
  // 2 for a = -1.
  const std::vector<Case> cases = {
      {0, 0, 0, -1, 0, 0},     {0, 0, 1, 0, 0, 0},       {0, 2, -4, 1, 2, 0},   {1, -3, 2, 2, 2, 1},
      {1, 2, 1, 1, -1, 0},     {1, 0, 1, 0, 0, 0},       {-1, 0, 4, 2, -2, 2},  {5e-11, 1, -3, 1, 3, 0},
      {0, 5e-11, 1, 0, 0, 0},  {0, 0, 5e-11, -1, 0, 0},  {1, 0, -2.5e-11, 1, 0, 0},  // |D| = 1e-10: double root
      {1, 0, -1e-10, 2, std::sqrt(4e-10) / 2, -std::sqrt(4e-10) / 2},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case &c = cases[i];
    double r[2] = {99, 99};
    EXPECT_EQ(equation_quadratic(r, c.a, c.b, c.c), c.code) << "case " << i;
    EXPECT_EQ(r[0], c.r0) << "case " << i;
    EXPECT_EQ(r[1], c.r1) << "case " << i;
  }
}

TEST(PolynomialRoots, Cubic) {
  struct Case {
    double a, b, c, d;
    int code;
    double r[3];
    double tol;
  };
  // The code counts the real roots found, and the slots after them are expected to be 0. A zero
  // leading coefficient falls back to the quadratic's codes and roots. The first case matches its
  // roots only to 1e-14.
  const std::vector<Case> cases = {
      {1, -6, 11, -6, 3, {1, 3, 2}, 1e-14},
      {1, 0, 0, -1, 1, {1, 0, 0}, 0},
      {1, 0, 0, 1, 1, {-1, 0, 0}, 0},
      {1, 0, -3, 2, 2, {-2, 1, 0}, 0},
      {2, 0, -6, 4, 2, {-2, 1, 0}, 0},  // the same, scaled
      {1, 0, 1, 0, 1, {0, 0, 0}, 1e-15},  // x (x^2 + 1): one real root, the complex pair dropped
      {1, 0, 0, 0, 2, {0, 0, 0}, 0},      // x^3: w = 0, so V = 0, and a zero imaginary part
      {1, -3, 3, -1, 2, {1, 1, 0}, 0},    // (x - 1)^3
      {0, 1, -3, 2, 2, {2, 1, 0}, 0},   // not a cubic: the quadratic's answer
      {0, 0, 0, 0, -1, {0, 0, 0}, 0},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case &c = cases[i];
    double r[3] = {99, 99, 99};
    EXPECT_EQ(equation_cubic(r, c.a, c.b, c.c, c.d), c.code) << "case " << i;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(r[k], c.r[k], c.tol) << "case " << i << " root " << k;
  }
}
