/*
 * Checks the 3 x 3 and 2 x 2 dense kernels against explicit products built with the local helpers
 * mul3, transpose3, unpack and congruence. All matrices are row-major arrays of nine doubles. A
 * lower-triangular factor is passed as six packed entries, and unpack expands them. The shared
 * input kSpd is copied before every in-place call, so later checks still compare against the
 * original. Cases whose output is text printed by the library run through run_in_child, and that
 * text is compared exactly.
 */
#include "optimizer/dense3x3.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/run_program.h"

namespace {

// Components of the unit vectors (1,1,0)/sqrt(2) and (1,1,1)/sqrt(3), used in the expected
// eigenvectors and kernel bases.
const double kS2 = 1.0 / std::sqrt(2.0);
const double kS3 = 1.0 / std::sqrt(3.0);

// Compares got[k] with the k-th wanted value in order and tags a failure with its index; got must
// hold at least as many entries as want.
void expect_vec(const double *got, std::initializer_list<double> want, double tol = 1e-12) {
  int k = 0;
  for (double w : want) {
    EXPECT_NEAR(got[k], w, tol) << "entry " << k;
    ++k;
  }
}

// Full product X * Y of 3 x 3 row-major matrices.
void mul3(const double *X, const double *Y, double *Z) {
  // Z must be a separate array from X and Y, because each Z entry is zeroed and accumulated while
  // rows of X and columns of Y are still being read.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      Z[3 * i + j] = 0.0;
      for (int k = 0; k < 3; ++k) Z[3 * i + j] += X[3 * i + k] * Y[3 * k + j];
    }
}

// T must also be separate from X, or entries swapped across the diagonal would be overwritten
// before they are read.
void transpose3(const double *X, double *T) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) T[3 * j + i] = X[3 * i + j];
}

// The packed order is L00, L10, L20, L11, L21, L22, running down each column of the lower
// triangle; the full matrix gets zeros above the diagonal.
void unpack(const double L[6], double M[9]) {
  const double full[9] = {L[0], 0, 0, L[1], L[3], 0, L[2], L[4], L[5]};
  std::copy(full, full + 9, M);
}

// U^T A U for checking the decomposers.
void congruence(const double *A, const double *U, double *out) {
  // Ut and tmp hold the intermediate products apart from A and U, which mul3 requires.
  double Ut[9], tmp[9];
  transpose3(U, Ut);
  mul3(Ut, A, tmp);
  mul3(tmp, U, out);
}

// Symmetric, with leading minors 4, 11 and 18.59, so it is positive definite.
const double kSpd[9] = {4, 1, 0.5, 1, 3, -0.7, 0.5, -0.7, 2};

TEST(CubicRoots, HandValues) {
  struct Case {
    double a, b, c, d;
    double r0, r1, r2;
  };
  // The first, second and fourth rows are (x-1)(x-2)(x-3), (x-1)^3 and twice the first, so the
  // roots are expected in ascending order and scaling the cubic by a must not change them.
  const Case cases[] = {
      {1, -6, 11, -6, 1, 2, 3},
      {1, -3, 3, -1, 1, 1, 1},
      {1, 0, 0, -8, 0, 0, 0},  // Q = 0: all three roots are -b/3
      {2, -12, 22, -12, 1, 2, 3},
  };
  for (const Case &c : cases) {
    double r[3];
    EXPECT_EQ(cubic_equation_solver_real_roots(c.a, c.b, c.c, c.d, r), 0);
    expect_vec(r, {c.r0, c.r1, c.r2}, 1e-7);
  }
}

TEST(Cholesky3, FactorInverseAndDeterminant) {
  double L[6], M[9], Mt[9], LLt[9];
  // The factor is verified by rebuilding M M^T and comparing it with kSpd entry by entry.
  EXPECT_EQ(create_llt_33_6_col(kSpd, L), 0);
  unpack(L, M);
  transpose3(M, Mt);
  mul3(M, Mt, LLt);
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(LLt[k], kSpd[k], 1e-12);
  const double det = compute_llt_6_col_det(L);
  // The expected determinant is the product of the packed diagonal L[0], L[3] and L[5], which is
  // det L and not det A.
  EXPECT_DOUBLE_EQ(det, L[0] * L[3] * L[5]);

  // Li is a copy because create_llt_6_col_inverse overwrites its argument; the product of M with
  // the unpacked inverse must be the identity.
  double Li[6] = {L[0], L[1], L[2], L[3], L[4], L[5]}, Mi[9], I[9];
  create_llt_6_col_inverse(Li);
  unpack(Li, Mi);
  mul3(M, Mi, I);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(I[3 * i + j], i == j ? 1.0 : 0.0, 1e-12);

  const double x[3] = {1, -2, 3};
  double y[3], z[3];
  mult_l_by_x(L, x, y);
  // Each expected entry is a row of the unpacked M dotted with x = (1, -2, 3); for example, row 2
  // of L x is M[6] - 2 M[7] + 3 M[8].
  expect_vec(y, {M[0] * 1, M[3] - 2 * M[4], M[6] - 2 * M[7] + 3 * M[8]});
  mult_lt_by_x(L, x, z);
  // L^T x uses the columns of M instead, so the first entry mixes M[0], M[3] and M[6].
  expect_vec(z, {M[0] - 2 * M[3] + 3 * M[6], -2 * M[4] + 3 * M[7], 3 * M[8]});
  // In place.
  double w[3] = {1, -2, 3};
  // Passing the same array as input and output must give the same result as y, so the routine has
  // to be safe when x and y alias.
  mult_l_by_x(L, w, w);
  expect_vec(w, {y[0], y[1], y[2]});

  // Li A Li^T has unit diagonal; the off-diagonal part of A is left.
  double A[9];
  std::copy(kSpd, kSpd + 9, A);
  // Because M M^T equals A, Li A Li^T is the identity, which is why every expected diagonal entry
  // is exactly 1.
  diag_li_a_ljT(A, Li, Li);
  expect_vec(A, {1, 1, 0.5, 1, 1, -0.7, 0.5, -0.7, 1});
}

TEST(Cholesky3, NonPositivePivotIsReplacedAndReported) {
  const RunResult r = run_in_child([] {
    // Rows 1 and 2 are equal, so the second pivot is 1 - 1*1 = 0. The expected output shows this
    // pivot reported and L[3] replaced by 1e-07, while L[4] = 0 / 1e-07 = 0 and L[5] = 1 follow as
    // usual.
    const double A[9] = {1, 1, 0, 1, 1, 0, 0, 0, 1};
    double L[6];
    create_llt_33_6_col(A, L);
    printf("%g %g %g %g %g %g\n", L[0], L[1], L[2], L[3], L[4], L[5]);
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "llt: t11 0.000000e+00 t22 1.000000e+00 \n1 1 0 1e-07 0 1\n");
}

TEST(Cholesky2, DiagonalScalingAndKernels) {
  const double A[4] = {4, 1, 1, 9};
  double L[3];
  create_llt_22_3_col(A, L);
  // The expected factor holds sqrt(4) and sqrt(9) with no off-diagonal term, so this 2 x 2 factor
  // scales by the diagonal alone; its determinant is 2 * 3.
  expect_vec(L, {2, 0, 3});
  EXPECT_DOUBLE_EQ(compute_llt_3_col_det(L), 6.0);

  double G[3] = {2, 1, 3};
  const double x[2] = {1, 2};
  double y[2];
  mult_l_by_x_22(G, x, y);
  // G is [[2, 0], [1, 3]], so G x = (2, 1 + 6) and G^T x = (2 + 2, 6).
  expect_vec(y, {2, 7});
  mult_lt_by_x_22(G, x, y);
  expect_vec(y, {4, 6});
  create_llt_3_col_inverse(G);
  expect_vec(G, {0.5, -1.0 / 6.0, 1.0 / 3.0});

  double B[4] = {4, 1, 1, 9};
  // The last expected value is 4/36 - 2/18 + 9/9, which equals 1; the off-diagonal entries keep
  // their value 1.
  diag_li_a_ljT_22(B, G, G);
  // Li A Li^T with Li = [[1/2, 0], [-1/6, 1/3]].
  expect_vec(B, {1.0, 1.0, 1.0, 4.0 / 36.0 - 2.0 / 18.0 + 1.0});
}

TEST(Orthogonal, RotationsMatchExplicitProducts) {
  const double c = std::cos(0.3), s = std::sin(0.3);
  for (auto [p, q] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}}) {
    double G[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // G is the rotation in the (p, q) plane with sine s above the diagonal negated; each kernel is
    // compared with the explicit product G, G^T or G^T A G.
    G[3 * p + p] = G[3 * q + q] = c;
    G[3 * p + q] = -s;
    G[3 * q + p] = s;
    double Gt[9], want[9], tmp[9];
    transpose3(G, Gt);

    double M[9];
    std::copy(kSpd, kSpd + 9, M);
    right_orth_product_3x3(M, c, s, p, q);
    mul3(kSpd, G, want);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(M[k], want[k], 1e-14);

    std::copy(kSpd, kSpd + 9, M);
    left_orth_product_3x3(M, c, s, p, q);
    mul3(Gt, kSpd, want);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(M[k], want[k], 1e-14);

    std::copy(kSpd, kSpd + 9, M);
    symm_orth_product_3x3(M, c, s, p, q);
    mul3(Gt, kSpd, tmp);
    mul3(tmp, G, want);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(M[k], want[k], 1e-14);

    // U^T A U diagonal and the products with vectors.
    double A[9];
    std::copy(kSpd, kSpd + 9, A);
    // Only the diagonal of U^T A U is computed: entry 1 must still equal kSpd[1] exactly, while
    // the diagonal matches want from the symmetric product.
    diag_UiT_a_Uj(A, G, G);
    EXPECT_NEAR(A[0], want[0], 1e-14);
    EXPECT_NEAR(A[4], want[4], 1e-14);
    EXPECT_NEAR(A[8], want[8], 1e-14);
    EXPECT_EQ(A[1], kSpd[1]);
    const double x[3] = {1, 2, 3};
    double y[3], z[3];
    mult_U_by_x(G, x, y);
    mult_UT_by_x(G, y, z);
    // G is orthogonal, so applying mult_U_by_x and then mult_UT_by_x must return x = (1, 2, 3).
    expect_vec(z, {1, 2, 3}, 1e-14);
  }
  const double a[3] = {1, 2, 3}, b[3] = {4, -5, 6};
  // 1*4 + 2*(-5) + 3*6 = 12.
  EXPECT_DOUBLE_EQ(scalar_product1(a, b), 12.0);
}

TEST(KernelVector, TwoDimensionalKernel) {
  const double A[9] = {1, 0.5, 0.5, 0.5, 1, 0.5, 0.5, 0.5, 1};
  for (int kdim : {2, 1}) {
    double v[9];
    int dim = 0;
    // When the requested kdim differs from the dimension found, the return value is 0, but dim and
    // v still report the two basis vectors.
    EXPECT_EQ(kernel_vector_3x3(A, 0.5, v, kdim, 1e-12, &dim), kdim == 2 ? 2 : 0);
    EXPECT_EQ(dim, 2);
    expect_vec(v, {-kS2, 0, kS2, -kS2, kS2, 0});
  }
}

TEST(KernelVector, WholeSpaceAndOneDimension) {
  const double I[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  double v[9];
  int dim = 0;
  EXPECT_EQ(kernel_vector_3x3(I, 1.0, v, 3, 1e-12, &dim), 3);
  EXPECT_EQ(dim, 3);
  expect_vec(v, {1, 0, 0, 0, 1, 0, 0, 0, 1});

  const double D[9] = {1, 0, 0, 0, 2, 0, 0, 0, 3};
  EXPECT_EQ(kernel_vector_3x3(D, 2.0, v, 1, 1e-12, &dim), 1);
  EXPECT_EQ(dim, 1);
  expect_vec(v, {0, 1, 0});
}

TEST(Eigensolver, UnitDiagonalWithDoubleEigenvalue) {
  // A = 0.5 I + 0.5 times the all-ones matrix has eigenvalues 0.5, 0.5 and 2, with (1,1,1)/sqrt(3)
  // belonging to 2; eigenvalues come back ascending and eigenvectors as consecutive triples of v.
  const double A[9] = {1, 0.5, 0.5, 0.5, 1, 0.5, 0.5, 0.5, 1};
  double lambda[3], v[9];
  EXPECT_EQ(eigensolver_sym111_3x3(A, lambda, v, 0.0), 0);
  expect_vec(lambda, {0.5, 0.5, 2}, 1e-7);
  expect_vec(v + 6, {kS3, kS3, kS3}, 1e-7);
  // Every vector is an eigenvector of its eigenvalue.
  for (int k = 0; k < 3; ++k) {
    double Av[3];
    // A is symmetric, so the product is A v whichever orientation mult_U_by_x uses.
    mult_U_by_x(A, v + 3 * k, Av);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Av[i], lambda[k] * v[3 * k + i], 1e-7);
  }
}

TEST(Eigensolver, DistinctEigenvalues) {
  const double A[9] = {1, 0.2, 0.1, 0.2, 1, -0.3, 0.1, -0.3, 1};
  double lambda[3], v[9];
  // All three eigenvalues must be strictly increasing, and each vector must satisfy A v = lambda v
  // and have unit length.
  eigensolver_sym111_3x3(A, lambda, v, 0.0);
  EXPECT_LT(lambda[0], lambda[1]);
  EXPECT_LT(lambda[1], lambda[2]);
  for (int k = 0; k < 3; ++k) {
    double Av[3];
    mult_U_by_x(A, v + 3 * k, Av);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Av[i], lambda[k] * v[3 * k + i], 1e-9);
    EXPECT_NEAR(scalar_product1(v + 3 * k, v + 3 * k), 1.0, 1e-12);
  }
}

TEST(Jacobi, LargestPairRotation) {
  // Only the (0, 1) pair couples, so one rotation diagonalises the block [[2,1],[1,2]] into 3 and
  // 1. V's first column (1,1,0)/sqrt(2) belongs to 3 and its second (-1,1,0)/sqrt(2) to 1.
  double A[9] = {2, 1, 0, 1, 2, 0, 0, 0, 3};
  double V[9];
  EXPECT_EQ(spectral_Jacobi_solver_3x3(A, V, 20), 0);
  expect_vec(A, {3, 0, 0, 0, 1, 0, 0, 0, 3}, 1e-12);
  EXPECT_NEAR(V[0], kS2, 1e-12);
  EXPECT_NEAR(V[3], kS2, 1e-12);
  EXPECT_NEAR(V[6], 0, 1e-12);
  EXPECT_NEAR(V[1], -kS2, 1e-12);
  EXPECT_NEAR(V[4], kS2, 1e-12);
  EXPECT_NEAR(V[7], 0, 1e-12);
}

TEST(Jacobi, ZeroDiagonalPairWithoutCouplingChangesNothing) {
  // With a zero (0, 1) block there is nothing to rotate, yet V must still come back as the
  // identity.
  double A[9] = {0, 0, 0, 0, 0, 0, 0, 0, 5};
  double V[9];
  spectral_Jacobi_solver_3x3(A, V, 3);
  expect_vec(A, {0, 0, 0, 0, 0, 0, 0, 0, 5});
  expect_vec(V, {1, 0, 0, 0, 1, 0, 0, 0, 1});
}

TEST(Jacobi, OrderedSweepsDiagonalise) {
  double A[9];
  std::copy(kSpd, kSpd + 9, A);
  double V[9], back[9], Vt[9], tmp[9];
  spectral_Jacobi_solver_3x3_ordered(A, V, 10);
  // The sweeps stop once every measure A_pq^2 / |A_pp A_qq| is below 1e-10.
  for (auto [p, q] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}})
    EXPECT_LE(A[3 * p + q] * A[3 * p + q] / std::fabs(A[3 * p + p] * A[3 * q + q]), 1e-10);
  // V A' V^T restores the matrix.
  transpose3(V, Vt);
  mul3(V, A, tmp);
  mul3(tmp, Vt, back);
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(back[k], kSpd[k], 1e-9);
}

// For a diagonal A the expected U is diag(1/sqrt(4), 1/sqrt(9), 1/sqrt(16)), which makes U^T A U
// the identity; both decomposers must agree.
TEST(Decomposers, DiagonalMatrix) {
  const double A[9] = {4, 0, 0, 0, 9, 0, 0, 0, 16};
  double U[9];
  EXPECT_EQ(eig_decomposer_3x3(A, U), 0);
  expect_vec(U, {0.5, 0, 0, 0, 1.0 / 3.0, 0, 0, 0, 0.25});
  EXPECT_EQ(eig_scale_decomposer_3x3(A, U), 0);
  expect_vec(U, {0.5, 0, 0, 0, 1.0 / 3.0, 0, 0, 0, 0.25});
}

TEST(Decomposers, CongruenceToIdentity) {
  double U[9], C[9];
  eig_decomposer_3x3(kSpd, U);
  congruence(kSpd, U, C);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(C[3 * i + j], i == j ? 1.0 : 0.0, 1e-4);
  const RunResult r = run_in_child([] {
    double U2[9], C2[9];
    eig_scale_decomposer_3x3(kSpd, U2);
    congruence(kSpd, U2, C2);
    // Entries below 5e-7 are printed as 0.0 so that tiny negative values cannot print as
    // -0.000000; the text comparison then demands the identity to six decimals.
    for (int k = 0; k < 9; ++k) printf("%.6f ", std::fabs(C2[k]) < 5e-7 ? 0.0 : C2[k]);
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "1.000000 0.000000 0.000000 0.000000 1.000000 0.000000 0.000000 0.000000 1.000000 ");
}

}  // namespace
