/*
 * Small matrix helpers over plain double arrays in row order: 4 entries for 2 x 2 and 9 for 3 x 3.
 * Functions returning a pointer change their first argument in place and return it, so calls can
 * nest, as in matrix22mult(matrix22move(J, Mm), inv). Inverses are built column by column from
 * linear solves. Eigenvalues come from the roots of the characteristic quadratic.
 */
#include "tools/mapping_quality/small_matrices.h"

#include <algorithm>
#include <cmath>

#include "utils/polynomial_roots.h"
#include "utils/small_solvers.h"
#include "utils/vector_kernels.h"

void matrix22(double a, double b, double c, double d, double *m) {
  m[0] = a, m[1] = b, m[2] = c, m[3] = d;
}

double *matrix22move(double *dst, const double *src) {
  std::copy_n(src, 4, dst);
  return dst;
}

int matrix22inverse(double *inv, const double *m) {
  double c0[2], c1[2];
  // Column k of the inverse solves m · x = e_k; a failed solve makes the whole inverse fail with
  // 1.
  if (!m2_2(m[0], m[1], m[2], m[3], 1, 0, &c0[0], &c0[1])) return 1;
  if (!m2_2(m[0], m[1], m[2], m[3], 0, 1, &c1[0], &c1[1])) return 1;
  // The solutions are columns, so they are stored transposed into row order: (c0[0], c1[0], c0[1],
  // c1[1]).
  matrix22(c0[0], c1[0], c0[1], c1[1], inv);
  return 0;
}

double *matrix22mult(double *A, const double *B) {
  // The product goes into a temporary first because A is both input and output; writing A directly
  // would reuse overwritten entries.
  const double r[4] = {A[0] * B[0] + A[1] * B[2], A[0] * B[1] + A[1] * B[3], A[2] * B[0] + A[3] * B[2],
                       A[2] * B[1] + A[3] * B[3]};
  return matrix22move(A, r);
}

double *matrix22multScalar(double *A, double s) {
  for (int k = 0; k < 4; ++k) A[k] *= s;
  return A;
}

double *matrix22transpose(double *A) {
  std::swap(A[1], A[2]);
  return A;
}

double matrix22tr(const double *A) { return A[0] + A[3]; }
double matrix22det(const double *A) { return A[0] * A[3] - A[1] * A[2]; }

void matrix33FromVectors(const double *a, const double *b, const double *c, double *m) {
  for (int r = 0; r < 3; ++r) m[3 * r] = a[r], m[3 * r + 1] = b[r], m[3 * r + 2] = c[r];
}

void matrix33move(double *dst, const double *src) { std::copy_n(src, 9, dst); }

int matrix33inverse(double *inv, const double *m) {
  double cols[3][3];
  for (int c = 0; c < 3; ++c) {
    // e is the c-th unit vector, so cols[c] becomes the c-th column of the inverse.
    const double e[3] = {c == 0 ? 1.0 : 0.0, c == 1 ? 1.0 : 0.0, c == 2 ? 1.0 : 0.0};
    if (!m3_3m(m, e, cols[c])) return 1;
  }
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) inv[3 * r + c] = cols[c][r];
  return 0;
}

double *matrix33mult(double *A, const double *B) {
  double r[9];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[3 * i + j] = A[3 * i] * B[j] + A[3 * i + 1] * B[3 + j] + A[3 * i + 2] * B[6 + j];
  matrix33move(A, r);
  return A;
}

double *matrix33multScalar(double *A, double s) {
  for (int k = 0; k < 9; ++k) A[k] *= s;
  return A;
}

double *matrix33transpose(double *A) {
  std::swap(A[1], A[3]);
  std::swap(A[2], A[6]);
  std::swap(A[5], A[7]);
  return A;
}

double matrix33tr(const double *A) { return A[0] + A[4] + A[8]; }

double matrix33det(const double *A) {
  return A[0] * A[4] * A[8] + A[1] * A[5] * A[6] + A[2] * A[3] * A[7] - A[2] * A[4] * A[6] - A[0] * A[5] * A[7] -
         A[1] * A[3] * A[8];
}

// Places e1 on the first axis of a local frame, giving column 0 = (|e1|, 0) and column 1 =
// (|along|, |across|). Example: p0 at the origin, p1 = (2,0,0) and p2 = (1,1,0) give m = (2, 1, 0,
// 1).
void matrix22formTriangle(const double *p0, const double *p1, const double *p2, double *m) {
  double e1[3], e2[3], along[3], across[3];
  for (int k = 0; k < 3; ++k) e1[k] = p1[k] - p0[k], e2[k] = p2[k] - p0[k];
  vec_orthogonal_decomposition(e1, e2, along, across);
  matrix22(veclen(e1), veclen(along), 0.0, veclen(across), m);
}

int matrix22eigenvalues(const double *A, double *l1, double *l2) {
  double roots[2] = {0, 0};
  // The characteristic polynomial is λ² − trace·λ + det.
  const int n = equation_quadratic(roots, 1.0, -(A[0] + A[3]), A[0] * A[3] - A[1] * A[2]);
  if (n == 2) {
    *l1 = std::max(roots[0], roots[1]);
    *l2 = std::min(roots[0], roots[1]);
    return 2;
  }
  // A double root is reported as two equal eigenvalues, so callers can treat 2 as "both real".
  if (n == 1) {
    *l1 = *l2 = roots[0];
    return 2;
  }
  return n;
}
