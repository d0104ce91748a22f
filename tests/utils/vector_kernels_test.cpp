/*
 * Checks the three-component vector kernels. In-place arithmetic returns the first argument so
 * calls can chain. Also covered are the dot, cross and triple products, normalisation, cosine,
 * angle and squared sine with small-length cutoffs, a strict null test, a right-handed basis built
 * along a vector, a differ test with a relative tolerance, and splitting a vector along and across
 * an axis. Tolerances of zero demand results that are exact to the bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "utils/vector_kernels.h"

namespace {

struct V3 {
  double x, y, z;
};

// A tolerance of 0 makes EXPECT_NEAR an exact comparison.
void expectVec(const double *got, V3 want, double tol = 0.0) {
  EXPECT_NEAR(got[0], want.x, tol);
  EXPECT_NEAR(got[1], want.y, tol);
  EXPECT_NEAR(got[2], want.z, tol);
}

}  // namespace

TEST(VectorKernels, InPlaceOperationsReturnTheirFirstArgument) {
  double a[3] = {1, 2, 3};
  const double b[3] = {4, -5, 6};
  EXPECT_EQ(vecadd(a, b), a);
  expectVec(a, {5, -3, 9});
  EXPECT_EQ(vecdec(a, b), a);
  expectVec(a, {1, 2, 3});
  EXPECT_EQ(vecmul(a, -2.0), a);
  expectVec(a, {-2, -4, -6});
  EXPECT_EQ(vecmov(a, b), a);
  expectVec(a, {4, -5, 6});
  // vecmlv stores a × b in a: (4, -5, 6) × (0, 0, 1) = (-5·1 - 6·0, 6·0 - 4·1, 0) = (-5, -4, 0).
  EXPECT_EQ(vecmlv(a, (const double[]){0, 0, 1}), a);
  expectVec(a, {-5, -4, 0});
  EXPECT_EQ(vecnll(a), a);
  expectVec(a, {0, 0, 0});
  EXPECT_EQ(vecnan(a), a);
  EXPECT_TRUE(std::isnan(a[0]) && std::isnan(a[1]) && std::isnan(a[2]));
}

// The cross product of a vector with itself, written over that vector, is expected to be exactly
// zero.
TEST(VectorKernels, CrossOfAVectorWithItselfIsNull) {
  double a[3] = {1, 2, 3};
  vecmlv(a, a);
  expectVec(a, {0, 0, 0});
}

TEST(VectorKernels, Products) {
  const double ex[3] = {1, 0, 0}, ey[3] = {0, 1, 0}, ez[3] = {0, 0, 1};
  // vecmlt is the triple product: +1 for x, y, z and -1 once two are swapped.
  EXPECT_EQ(vecmlt(ex, ey, ez), 1.0);
  EXPECT_EQ(vecmlt(ey, ex, ez), -1.0);
  EXPECT_EQ(vecmlt(ex, ez, ey), -1.0);
  const double a[3] = {1, 2, 3}, b[3] = {-2, 0.5, 4};
  // Worked values: 1·(-2) + 2·0.5 + 3·4 = 11, and 1 + 4 + 9 = 14. vecdiff is the distance, here
  // the length of (3, 0, 4), which is 5.
  EXPECT_EQ(vecmls(a, b), 11.0);
  EXPECT_EQ(vecsln(a), 14.0);
  EXPECT_EQ(veclen((const double[]){3, 0, 4}), 5.0);
  EXPECT_EQ(vecdiff((const double[]){1, 1, 1}, (const double[]){4, 1, 5}), 5.0);
}

TEST(VectorKernels, NormaliseMultipliesByTheInverseLength) {
  struct Case {
    V3 in;
    double len;
    V3 out;
  };
  // vecnrm returns the length. Below its cutoff it returns 0 and leaves the vector as it was.
  const std::vector<Case> cases = {
      {{1e-13, 0, 0}, 0.0, {1e-13, 0, 0}},  // too short: unchanged
      {{0, 0, 0}, 0.0, {0, 0, 0}},
      // 3 * (1/5) = 0.6000000000000001, where 3 / 5 would give 0.6.
      {{3, 0, 4}, 5.0, {3 * (1.0 / 5.0), 0, 4 * (1.0 / 5.0)}},
      {{0, -2, 0}, 2.0, {0, -1, 0}},
  };
  for (const Case &c : cases) {
    double a[3] = {c.in.x, c.in.y, c.in.z};
    EXPECT_EQ(vecnrm(a), c.len);
    expectVec(a, c.out);
  }
  double a[3] = {3, 0, 4};
  vecnrm(a);
  // Exact proof that it multiplies by the reciprocal rather than dividing each component.
  EXPECT_NE(a[0], 0.6);
}

TEST(VectorKernels, CosinesAnglesAndSinesWithClamps) {
  struct Case {
    V3 a, b;
    double cos, ang, ssin;
  };
  // pi is written as the exact double so the clamped ends can be compared with EXPECT_EQ.
  const double pi = 3.141592653589793, half = std::acos(0.0), r = 1.0 / std::sqrt(2.0);
  const std::vector<Case> cases = {
      {{1, 0, 0}, {2, 0, 0}, 1.0, 0.0, 0.0},
      {{1, 0, 0}, {-1, 0, 0}, -1.0, pi, 0.0},
      {{0, 0, 0}, {1, 2, 3}, 1.0, 0.0, 0.0},  // a null vector is parallel to everything
      {{1, 2, 3}, {0, 0, 0}, 1.0, 0.0, 0.0},
      {{1, 0, 0}, {0, 1, 0}, 0.0, half, 1.0},
      {{1, 1, 0}, {1, 0, 0}, r, std::acos(r), 0.5},
      // Length product 1e-13 * 5 is below 1e-12, squared lengths too.
      {{1e-13, 0, 0}, {0, 5, 0}, 1.0, 0.0, 0.0},
      // Length product 2e-6 * 1 is a real angle, squared length 4e-12 too.
      {{2e-6, 0, 0}, {0, 1, 0}, 0.0, half, 1.0},
      // Length product 9e-7 * 10 is a real angle, but the squared length
      // 8.1e-13 makes the squared sine 0.
      {{9e-7, 0, 0}, {0, 10, 0}, 0.0, half, 0.0},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case &c = cases[i];
    const double a[3] = {c.a.x, c.a.y, c.a.z}, b[3] = {c.b.x, c.b.y, c.b.z};
    EXPECT_NEAR(veccos(a, b), c.cos, 1e-15) << "case " << i;
    EXPECT_NEAR(vecang(a, b), c.ang, 1e-15) << "case " << i;
    EXPECT_NEAR(vecssin(a, b), c.ssin, 1e-15) << "case " << i;
  }
  // Exact ends, no arc cosine of a value rounded past 1.
  EXPECT_EQ(vecang((const double[]){1, 0, 0}, (const double[]){-1, 0, 0}), 3.141592653589793);
  // v is 3u, then -3u. Angle and cosine must come out exactly 0 and 1, then pi and -1, which needs
  // the cosine to be held inside [-1, 1].
  const double u[3] = {0.1, 0.7, 0.3};
  double v[3];
  vecmul(vecmov(v, u), 3.0);
  EXPECT_EQ(vecang(u, v), 0.0);
  EXPECT_EQ(veccos(u, v), 1.0);
  vecmul(v, -1.0);
  EXPECT_EQ(vecang(u, v), 3.141592653589793);
  EXPECT_EQ(veccos(u, v), -1.0);
}

TEST(VectorKernels, NullTestIsStrict) {
  struct Case {
    V3 a;
    int null;
  };
  // Components of magnitude exactly 1e-12 already count as non-null. NaN also counts as non-null,
  // since any comparison with it is false.
  const std::vector<Case> cases = {
      {{0, -9.9e-13, 0}, 1}, {{0, 1e-12, 0}, 0},       {{-1e-12, 0, 0}, 0},
      {{0, 0, 0}, 1},        {{5e-13, 5e-13, 5e-13}, 1}, {{0, 0, NAN}, 0},
  };
  for (const Case &c : cases) {
    const double a[3] = {c.a.x, c.a.y, c.a.z};
    EXPECT_EQ(vecinl(a), c.null) << c.a.x << " " << c.a.y << " " << c.a.z;
  }
}

// A null input leaves all three arrays untouched. Otherwise a is normalised in place, b and c
// complete the frame, and ties between the largest components fall to the third rule.
TEST(VectorKernels, BasisIsARightHandedFrameAlongTheInput) {
  {  // null input: nothing written
    double a[3] = {0, 5e-13, 0}, b[3] = {7, 7, 7}, c[3] = {8, 8, 8};
    vecbasis(a, b, c);
    expectVec(a, {0, 5e-13, 0});
    expectVec(b, {7, 7, 7});
    expectVec(c, {8, 8, 8});
  }
  struct Case {
    V3 in, a, b, c;
  };
  const double r = 1.0 / std::sqrt(2.0);
  const std::vector<Case> cases = {
      {{0, 0, 2}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}},
      {{3, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},    // x largest
      {{0, 3, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},    // y largest
      {{1, 1, 0}, {r, r, 0}, {0, 0, 1}, {r, -r, 0}},   // x = y tie: third rule
      {{0, 1, 1}, {0, r, r}, {-1, 0, 0}, {0, -r, r}},  // y = z tie: third rule
  };
  for (const Case &k : cases) {
    double a[3] = {k.in.x, k.in.y, k.in.z}, b[3], c[3];
    vecbasis(a, b, c);
    expectVec(a, k.a, 1e-15);
    expectVec(b, k.b, 1e-15);
    expectVec(c, k.c, 1e-15);
    // A triple product of 1 confirms that the frame is right-handed as well as unit.
    EXPECT_NEAR(vecmlt(a, b, c), 1.0, 1e-15);
  }
}

TEST(VectorKernels, VeceqAnswersOneWhenTheVectorsDiffer) {
  struct Case {
    V3 a, b;
    int differ;
  };
  // veceq returns 1 when the vectors differ. The tolerance is relative: a change of 1e-13 is
  // equal, 1e-11 is not. Zero against any non-zero value differs. Each case is checked both ways
  // round.
  const std::vector<Case> cases = {
      {{-1, -2, -3}, {-1, -2, -3}, 0},
      {{1, 2, 3}, {1, 2, 3.5}, 1},
      {{1, 2, 3}, {1, 2, 3 * (1 + 1e-13)}, 0},
      {{1, 2, 3}, {1, 2, 3 * (1 + 1e-11)}, 1},
      {{0, 0, 0}, {0, 0, 0}, 0},
      {{0, 0, 0}, {0, 1e-300, 0}, 1},  // zero against non-zero always differs
      {{5, 0, 0}, {0, 0, 0}, 1},
  };
  for (const Case &c : cases) {
    const double a[3] = {c.a.x, c.a.y, c.a.z}, b[3] = {c.b.x, c.b.y, c.b.z};
    EXPECT_EQ(veceq(a, b), c.differ);
    EXPECT_EQ(veceq(b, a), c.differ);
  }
}

TEST(VectorKernels, OrthogonalDecomposition) {
  const double a[3] = {0, 0, 2}, v[3] = {1, 2, 3};
  double along[3], across[3];
  // along is the projection of v on a, here (0, 0, 3), and across is v minus it. The return value
  // is the across pointer, and null when across is not wanted.
  EXPECT_EQ(vec_orthogonal_decomposition(a, v, along, across), across);
  expectVec(along, {0, 0, 3});
  expectVec(across, {1, 2, 0});
  // Optional outputs.
  EXPECT_EQ(vec_orthogonal_decomposition(a, v, along, nullptr), nullptr);
  expectVec(along, {0, 0, 3});
  // Outputs may be v itself.
  double w[3] = {1, 2, 3};
  // The projection must be complete before an output that aliases v is written.
  vec_orthogonal_decomposition(a, w, nullptr, w);
  expectVec(w, {1, 2, 0});
  double w2[3] = {1, 2, 3};
  vec_orthogonal_decomposition(a, w2, w2, nullptr);
  expectVec(w2, {0, 0, 3});
  // Tiny axis: |a|^2 = 1e-20 < 1e-18 gives null outputs.
  double al[3] = {9, 9, 9}, ac[3] = {9, 9, 9};
  // An axis whose squared length is below 1e-18 sets both outputs to zero instead of dividing.
  vec_orthogonal_decomposition((const double[]){1e-10, 0, 0}, v, al, ac);
  expectVec(al, {0, 0, 0});
  expectVec(ac, {0, 0, 0});
  // |a|^2 = 1e-18 is not below the bound.
  vec_orthogonal_decomposition((const double[]){1e-9, 0, 0}, v, al, ac);
  expectVec(al, {1, 0, 0}, 1e-15);
  expectVec(ac, {0, 2, 3}, 1e-15);
}
