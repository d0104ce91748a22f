/*
 * Provides small dense kernels on symmetric 3 x 3 and 2 x 2 matrices: packed Cholesky factors with
 * inverse, determinant and triangular products, plane rotations, a trigonometric cubic root
 * finder, null-space extraction and two eigen-decomposers. eig_decomposer_3x3 scales A to unit
 * diagonal and diagonalises it with cyclic Jacobi rotations. eig_scale_decomposer_3x3 instead
 * takes the determinant of the scaled matrix from its Cholesky factor, solves the characteristic
 * cubic and recovers eigenvectors through kernel_vector_3x3. Both build U = D^-1/2 W Lambda^-1/2,
 * so that U^T A U is the identity. Nothing is kept between calls, and degenerate pivots, diagonals
 * and eigenvalues are floored to small positive constants rather than reported as failures.
 */
#include "optimizer/dense3x3.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

// ---------------------------------------------------------------- Cholesky 3x3

int create_llt_33_6_col(const double A[9], double L[6]) {
  // chol(A) = D * chol(C), with D = diag(sqrt(A_ii)) and C = D^-1 A D^-1 the unit-diagonal
  // correlation matrix whose off-diagonal entries are m, t and r.
  const double d0 = std::sqrt(A[0]);
  const double d1 = std::sqrt(A[4]);
  const double d2 = std::sqrt(A[8]);
  const double m = A[1] / (d0 * d1);
  const double t = A[2] / (d0 * d2);
  const double r = A[5] / (d1 * d2);
  // t11 and t22 are the squared second and third pivots of chol(C); below 1e-14 a pivot becomes
  // 1e-7, which is sqrt(1e-14), so the floor meets the square root continuously. Example: A00 = 4,
  // A11 = 1, A01 = 1 give m = 0.5, u = sqrt(0.75), L10 = 0.5, L11 = 0.866, as chol([[4,1],[1,1]]).
  const double t11 = 1.0 - m * m;
  const double u = t11 < 1e-14 ? 1e-7 : std::sqrt(t11);
  const double v = (r - t * m) / u;
  const double t22 = 1.0 - t * t - v * v;
  const double w = t22 < 1e-14 ? 1e-7 : std::sqrt(t22);
  // Each entry in row i of chol(C) is multiplied by d_i to give the factor of A.
  L[0] = d0;
  L[1] = m * d1;
  L[2] = t * d2;
  L[3] = u * d1;
  L[4] = v * d2;
  L[5] = w * d2;
  // Only non-positive squared pivots are printed; small positive ones are floored silently.
  if (t11 <= 0.0 || t22 <= 0.0) printf("llt: t11 %le t22 %le \n", t11, t22);
  return 0;
}

int create_llt_6_col_inverse(double L[6]) {
  // All six entries are copied first because every new entry reads the old factor; i1, the new
  // (1,0) entry, also feeds the (2,0) entry, which equals (l1 l4 - l2 l3) / (l0 l3 l5).
  const double l0 = L[0], l1 = L[1], l2 = L[2], l3 = L[3], l4 = L[4], l5 = L[5];
  const double i1 = -l1 / (l0 * l3);
  L[0] = 1.0 / l0;
  L[1] = i1;
  L[2] = -(l2 / l0 + l4 * i1) / l5;
  L[3] = 1.0 / l3;
  L[4] = -l4 / (l3 * l5);
  L[5] = 1.0 / l5;
  return 0;
}

// For a factor of A this is sqrt(det A); scaled_eigen squares it to recover the determinant.
double compute_llt_6_col_det(const double L[6]) { return L[0] * L[3] * L[5]; }

// The results stay in locals until all three are computed, which is what lets out alias x.
int mult_l_by_x(const double L[6], const double x[3], double out[3]) {
  const double o0 = L[0] * x[0];
  const double o1 = L[1] * x[0] + L[3] * x[1];
  const double o2 = L[2] * x[0] + L[4] * x[1] + L[5] * x[2];
  out[0] = o0;
  out[1] = o1;
  out[2] = o2;
  return 0;
}

int mult_lt_by_x(const double L[6], const double x[3], double out[3]) {
  const double o0 = L[0] * x[0] + L[1] * x[1] + L[2] * x[2];
  const double o1 = L[3] * x[1] + L[4] * x[2];
  const double o2 = L[5] * x[2];
  out[0] = o0;
  out[1] = o1;
  out[2] = o2;
  return 0;
}

namespace {

// Unpacks a packed lower factor into a full row-major 3 x 3 matrix.
void unpack_lower3(const double P[6], double M[9]) {
  M[0] = P[0]; M[1] = 0.0;  M[2] = 0.0;
  M[3] = P[1]; M[4] = P[3]; M[5] = 0.0;
  M[6] = P[2]; M[7] = P[4]; M[8] = P[5];
}

// Diagonal of X * A * Y^T for full k x k matrices (row of X*A, then times Y row).
void diag_x_a_yT(int k, const double *X, const double *A, const double *Y, double *diag) {
  // Only the k diagonal entries are formed, at k^3 multiplications, without building the whole
  // product.
  for (int d = 0; d < k; ++d) {
    double s = 0.0;
    for (int l = 0; l < k; ++l) {
      double row = 0.0;
      for (int m = 0; m < k; ++m) row += X[d * k + m] * A[m * k + l];
      s += row * Y[d * k + l];
    }
    diag[d] = s;
  }
}

}  // namespace

int diag_li_a_ljT(double A[9], const double Li[6], const double Lj[6]) {
  double X[9], Y[9], diag[3];
  unpack_lower3(Li, X);
  unpack_lower3(Lj, Y);
  // The diagonal goes into a temporary because every entry of A is still being read while it is
  // computed.
  diag_x_a_yT(3, X, A, Y, diag);
  A[0] = diag[0];
  A[4] = diag[1];
  A[8] = diag[2];
  return 0;
}

// ---------------------------------------------------------------- Cholesky 2x2

int create_llt_22_3_col(const double A[4], double L[3]) {
  L[0] = std::sqrt(A[0]);
  L[1] = 0.0;
  L[2] = std::sqrt(A[3]);
  return 0;
}

int create_llt_3_col_inverse(double L[3]) {
  const double l0 = L[0], l1 = L[1], l2 = L[2];
  L[0] = 1.0 / l0;
  // Inverse of [[l0,0],[l1,l2]]; factors from create_llt_22_3_col have l1 = 0, so their inverse
  // stays diagonal.
  L[1] = -l1 / (l0 * l2);
  L[2] = 1.0 / l2;
  return 0;
}

double compute_llt_3_col_det(const double L[3]) { return L[0] * L[2]; }

int mult_l_by_x_22(const double L[3], const double x[2], double out[2]) {
  const double o0 = L[0] * x[0];
  const double o1 = L[1] * x[0] + L[2] * x[1];
  out[0] = o0;
  out[1] = o1;
  return 0;
}

int mult_lt_by_x_22(const double L[3], const double x[2], double out[2]) {
  const double o0 = L[0] * x[0] + L[1] * x[1];
  const double o1 = L[2] * x[1];
  out[0] = o0;
  out[1] = o1;
  return 0;
}

int diag_li_a_ljT_22(double A[4], const double Li[3], const double Lj[3]) {
  // Full row-major lower factors rebuilt from the packing L00, L10, L11.
  const double X[4] = {Li[0], 0.0, Li[1], Li[2]};
  const double Y[4] = {Lj[0], 0.0, Lj[1], Lj[2]};
  double diag[2];
  diag_x_a_yT(2, X, A, Y, diag);
  A[0] = diag[0];
  A[3] = diag[1];
  return 0;
}

// ---------------------------------------------------------------- orthogonal

int mult_U_by_x(const double U[9], const double x[3], double out[3]) {
  double o[3];
  // Row i of U dotted with x gives U x; mult_UT_by_x dots column i instead. The temporary o lets
  // out alias x.
  for (int i = 0; i < 3; ++i) o[i] = U[3 * i] * x[0] + U[3 * i + 1] * x[1] + U[3 * i + 2] * x[2];
  std::copy(o, o + 3, out);
  return 0;
}

int mult_UT_by_x(const double U[9], const double x[3], double out[3]) {
  double o[3];
  for (int i = 0; i < 3; ++i) o[i] = U[i] * x[0] + U[3 + i] * x[1] + U[6 + i] * x[2];
  std::copy(o, o + 3, out);
  return 0;
}

double scalar_product1(const double a[3], const double b[3]) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

int diag_UiT_a_Uj(double A[9], const double Ui[9], const double Uj[9]) {
  // Ui^T * A * Uj = X * A * Y^T with X = Ui^T and Y = Uj^T.
  double X[9], Y[9], diag[3];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      X[3 * r + c] = Ui[3 * c + r];
      Y[3 * r + c] = Uj[3 * c + r];
    }
  diag_x_a_yT(3, X, A, Y, diag);
  A[0] = diag[0];
  A[4] = diag[1];
  A[8] = diag[2];
  return 0;
}

int right_orth_product_3x3(double M[9], double c, double s, int p, int q) {
  for (int r = 0; r < 3; ++r) {
    // Both old entries are saved before either is overwritten; only columns p and q change.
    const double mp = M[3 * r + p];
    const double mq = M[3 * r + q];
    M[3 * r + p] = c * mp + s * mq;
    M[3 * r + q] = c * mq - s * mp;
  }
  return 0;
}

int left_orth_product_3x3(double M[9], double c, double s, int p, int q) {
  for (int k = 0; k < 3; ++k) {
    // Only rows p and q change, by the same saved-pair update as the right product.
    const double mp = M[3 * p + k];
    const double mq = M[3 * q + k];
    M[3 * p + k] = c * mp + s * mq;
    M[3 * q + k] = c * mq - s * mp;
  }
  return 0;
}

int symm_orth_product_3x3(double M[9], double c, double s, int p, int q) {
  // M G first, then G^T applied to that result, giving G^T M G.
  right_orth_product_3x3(M, c, s, p, q);
  left_orth_product_3x3(M, c, s, p, q);
  return 0;
}

// ---------------------------------------------------------------- spectral

int cubic_equation_solver_real_roots(double a, double b, double c, double d, double roots[3]) {
  // a must be non-zero; the monic cubic is solved trigonometrically: with Q and R of the depressed
  // cubic the roots are -2 sqrt(Q) cos(phi + 2 pi k / 3) - b / 3a, where phi = acos(R / sqrt(Q^3))
  // / 3.
  const double bb = b / a;
  const double cc = c / a;
  const double dd = d / a;
  double Q = (bb * bb - 3.0 * cc) / 9.0;
  // Negative Q is cut to 0, which makes every root -b / 3a.
  if (Q < 0.0) Q = 0.0;
  const double R = (2.0 * bb * bb * bb - 9.0 * bb * cc + 27.0 * dd) / 54.0;
  const double Q3 = Q * Q * Q;
  const double R2 = R * R;
  // Dividing by sqrt(max(Q^3, R^2)) gives x = +-1 when R^2 exceeds Q^3, so two roots coincide; the
  // clamp catches rounding just beyond +-1.
  const double big = std::max(Q3, R2);
  double x = big > 0.0 ? R / std::sqrt(big) : 0.0;
  x = std::clamp(x, -1.0, 1.0);
  const double phi = std::acos(x) / 3.0;
  const double sq = -2.0 * std::sqrt(Q);
  const double shift = bb / 3.0;
  const double twoThirdsPi = 2.0 * std::numbers::pi / 3.0;
  // Example: x^3 - 3x^2 + 2x has Q = 1/3, R = 0, phi = pi/6 and shift = -1, giving 0, 2 and 1,
  // sorted to 0, 1, 2.
  roots[0] = sq * std::cos(phi) - shift;
  roots[1] = sq * std::cos(phi + twoThirdsPi) - shift;
  roots[2] = sq * std::cos(phi - twoThirdsPi) - shift;
  std::sort(roots, roots + 3);
  return 0;
}

namespace {

double norm3(const double v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

void unit_vectors(double vecs[9]) {
  // Positions 0, 4 and 8 are the diagonal of a row-major 3 x 3 matrix and also the three unit
  // vectors of a vector set.
  for (int k = 0; k < 9; ++k) vecs[k] = (k % 4 == 0) ? 1.0 : 0.0;
}

}  // namespace

int kernel_vector_3x3(const double A[9], double lambda, double vecs[9], int kdim, double tol,
                      int *dim_out) {
  double B[9];
  for (int k = 0; k < 9; ++k) B[k] = A[k];
  B[0] -= lambda;
  B[4] -= lambda;
  B[8] -= lambda;

  // Pivot row w is the row of B with the largest norm; if even it is within tol, B counts as zero
  // and the null space is all of R^3.
  int w = 0;
  double nw = norm3(B);
  for (int r = 1; r < 3; ++r) {
    const double nr = norm3(B + 3 * r);
    if (nr > nw) {
      nw = nr;
      w = r;
    }
  }
  int dim;
  // When one null vector is asked for, a row norm above 1e-16 still counts as non-zero, so a
  // nearly zero B is not promoted to dimension 3.
  if (nw <= tol && !(kdim == 1 && nw > 1e-16)) {
    unit_vectors(vecs);
    dim = 3;
  } else {
    double p[3];
    for (int k = 0; k < 3; ++k) p[k] = B[3 * w + k] / nw;
    // The other two rows without their components along the pivot row.
    int others[2];
    double rem[2][3], remNorm[2];
    for (int r = 0, o = 0; r < 3; ++r) {
      if (r == w) continue;
      const double *row = B + 3 * r;
      const double proj = scalar_product1(row, p);
      for (int k = 0; k < 3; ++k) rem[o][k] = row[k] - proj * p[k];
      remNorm[o] = norm3(rem[o]);
      others[o++] = r;
    }
    // A remainder above tol means rank 2: the one null vector is orthogonal to both rows, hence
    // their normalised cross product.
    const int sel = remNorm[1] > remNorm[0] ? 1 : 0;
    if (remNorm[sel] > tol) {
      dim = 1;
      double q[3];
      for (int k = 0; k < 3; ++k) q[k] = rem[sel][k] / remNorm[sel];
      double v[3] = {p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2],
                     p[0] * q[1] - p[1] * q[0]};
      const double nv = norm3(v);
      for (int k = 0; k < 3; ++k) v[k] /= nv;
      // Row indices sum to 3, so free is the row used neither as pivot nor as second row; the sign
      // makes that component non-negative. Example: A = diag(1,2,3), lambda = 1 gives B =
      // diag(0,1,2), w = 2, second row 1, cross product (-1,0,0), free = 0, flipped to (1,0,0).
      const int free = 3 - w - others[sel];
      if (v[free] < 0.0)
        for (int k = 0; k < 3; ++k) v[k] = -v[k];
      std::copy(v, v + 3, vecs);
    } else {
      // Rank 1: null vectors need only satisfy the pivot row; each of the two sets one non-pivot
      // component to 1 and solves for the pivot component by dividing by B[w][w], and the pair is
      // not orthogonalised.
      dim = 2;
      const int idx[2] = {(w + 2) % 3, (w + 1) % 3};
      for (int t = 0; t < 2; ++t) {
        const int k = idx[t];
        double v[3] = {0.0, 0.0, 0.0};
        v[k] = 1.0;
        v[w] = -B[3 * w + k] / B[3 * w + w];
        const double nv = norm3(v);
        for (int i = 0; i < 3; ++i) vecs[3 * t + i] = v[i] / nv;
      }
    }
  }
  *dim_out = dim;
  return dim == kdim ? kdim : 0;
}

namespace {

// Null vectors of A - lambda I written from vector `first` on; vectors that
// would fall beyond the third are not written.
void kernel_into(const double A[9], double lambda, double vecs[9], int first, int kdim) {
  double tmp[9];
  int dim = 0;
  kernel_vector_3x3(A, lambda, tmp, kdim, 1e-12, &dim);
  // A dimension other than kdim is not rejected: the vectors found are copied, cut to the slots
  // left from first on.
  const int count = std::min(dim, 3 - first);
  std::copy(tmp, tmp + 3 * count, vecs + 3 * first);
}

}  // namespace

int eigensolver_sym111_3x3(const double A[9], double lambda[3], double vecs[9], double det) {
  // With unit diagonal the characteristic polynomial is l^3 - 3 l^2 + h l - det A, h being the sum
  // of the principal 2 x 2 minors; h and the determinant computed here are floored at 1e-16.
  const double a01 = A[1], a02 = A[2], a12 = A[5];
  double h = 3.0 - a01 * a01 - a02 * a02 - a12 * a12;
  if (h < 1e-16) h = 1e-16;
  double constant;
  // A positive det from the caller replaces the determinant computed from the off-diagonal
  // entries.
  if (det > 0.0) {
    constant = -det;
  } else {
    const double dt = 1.0 - a01 * a01 - a02 * a02 - a12 * a12 + 2.0 * a01 * a02 * a12;
    constant = -std::max(dt, 1e-16);
  }
  cubic_equation_solver_real_roots(1.0, -3.0, h, constant, lambda);
  // Zeroing first leaves any slot no kernel search fills at zero, for instance when a double
  // eigenvalue yields only one vector.
  std::fill(vecs, vecs + 9, 0.0);
  if (lambda[2] - lambda[0] <= 2e-12) {
    unit_vectors(vecs);
  } else if (lambda[1] - lambda[0] < 1e-12) {
    kernel_into(A, lambda[0], vecs, 0, 2);
    kernel_into(A, lambda[2], vecs, 2, 1);
  } else if (lambda[2] - lambda[1] < 1e-12) {
    kernel_into(A, lambda[1], vecs, 1, 2);
    kernel_into(A, lambda[0], vecs, 0, 1);
  } else {
    for (int k = 0; k < 3; ++k) kernel_into(A, lambda[k], vecs, k, 1);
  }
  return 0;
}

namespace {

constexpr int kPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};

// r_pq = A_pq^2 / |A_pp A_qq|; a zero diagonal product counts as 1e32.
double pair_measure(const double A[9], int p, int q) {
  const double prod = A[3 * p + p] * A[3 * q + q];
  if (prod == 0.0) return 1e32;
  const double apq = A[3 * p + q];
  return apq * apq / std::fabs(prod);
}

// Rotates in the (p,q) plane by the angle that zeroes A_pq: L = |H| / K is |cos 2 theta|, c and s
// are cos theta and sin theta with |theta| <= pi/4, and s takes the sign of A_pq * H. Example:
// A_pp = A_qq = 2, A_pq = 1 give H = 0, c = s = 0.7071 and new diagonal entries 3 and 1.
void jacobi_rotate(double A[9], double V[9], int p, int q) {
  const double apq = A[3 * p + q];
  const double H = A[3 * p + p] - A[3 * q + q];
  const double K = std::sqrt(H * H + 4.0 * apq * apq);
  double c = 1.0, s = 0.0;
  if (K > 0.0) {  // K = 0: equal diagonal and no coupling, nothing to rotate
    const double L = std::fabs(H) / K;
    c = std::sqrt((1.0 + L) / 2.0);
    s = std::sqrt((1.0 - L) / 2.0);
    if (apq * H < 0.0) s = -s;
  }
  symm_orth_product_3x3(A, c, s, p, q);
  // V gathers the same rotations on the right, so A stays equal to V^T A0 V.
  right_orth_product_3x3(V, c, s, p, q);
}

}  // namespace

int spectral_Jacobi_solver_3x3(double A[9], double V[9], int count) {
  // Classical Jacobi: each of the count steps rotates the pair with the largest measure above
  // 1e-10; a step finding none does nothing, yet all count steps run.
  unit_vectors(V);
  for (int step = 0; step < count; ++step) {
    int best = -1;
    double bestMeasure = 1e-10;
    for (int k = 0; k < 3; ++k) {
      const double r = pair_measure(A, kPairs[k][0], kPairs[k][1]);
      if (r > bestMeasure) {
        bestMeasure = r;
        best = k;
      }
    }
    if (best >= 0) jacobi_rotate(A, V, kPairs[best][0], kPairs[best][1]);
  }
  return 0;
}

int spectral_Jacobi_solver_3x3_ordered(double A[9], double V[9], int count) {
  unit_vectors(V);
  // Cyclic sweeps over (0,1), (0,2), (1,2) rotate each pair whose measure exceeds 1e-10; a sweep
  // whose summed measures stay at or below 1e-10 rotated nothing, so the loop ends there or after
  // count sweeps.
  for (int sweep = 0; sweep < count; ++sweep) {
    double sum = 0.0;
    for (const auto &pq : kPairs) {
      const double r = pair_measure(A, pq[0], pq[1]);
      sum += r;
      if (r > 1e-10) jacobi_rotate(A, V, pq[0], pq[1]);
    }
    if (sum <= 1e-10) break;
  }
  return 0;
}

int eig_decomposer_3x3(const double A[9], double U[9]) {
  double C[9], V[9];
  // C = D^-1/2 A D^-1/2 with D the diagonal of A; a diagonal product at or below 1e-32 uses 1e-16
  // as its root, so a zero diagonal does not divide by zero.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const double prod = A[3 * i + i] * A[3 * j + j];
      const double s = prod > 1e-32 ? std::sqrt(prod) : 1e-16;
      C[3 * i + j] = A[3 * i + j] / s;
    }
  // After at most six sweeps C holds the eigenvalues on its diagonal, unsorted, and V their
  // eigenvectors as columns.
  spectral_Jacobi_solver_3x3_ordered(C, V, 6);
  for (int i = 0; i < 3; ++i) {
    const double ai = A[3 * i + i] > 1e-16 ? A[3 * i + i] : 1e-16;
    for (int j = 0; j < 3; ++j) {
      const double lj = C[3 * j + j] > 1e-32 ? C[3 * j + j] : 1e-32;
      U[3 * i + j] = V[3 * i + j] / std::sqrt(ai * lj);
    }
  }
  return 0;
}

namespace {

// Scales A to unit diagonal (non-positive diagonal entries count as 1),
// factorises it and solves its eigenproblem.
void scaled_eigen(const double A[9], double d[3], double C[9], double lambda[3], double vecs[9]) {
  for (int i = 0; i < 3; ++i) d[i] = A[3 * i + i] > 0.0 ? A[3 * i + i] : 1.0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) C[3 * i + j] = i == j ? 1.0 : A[3 * i + j] / std::sqrt(d[i] * d[j]);
  // det(C) = det(L)^2 since C = L L^T; eigensolver_sym111_3x3 uses it only when positive.
  double L[6];
  create_llt_33_6_col(C, L);
  const double det = compute_llt_6_col_det(L);
  eigensolver_sym111_3x3(C, lambda, vecs, det * det);
}

}  // namespace

int eig_scale_decomposer_3x3(const double A[9], double U[9]) {
  double d[3], C[9], lambda[3], vecs[9];
  scaled_eigen(A, d, C, lambda, vecs);

  // Check pass: C in the eigenvectors found, decomposed again as it is and
  // symmetrised. Only its messages are visible; U does not depend on it.
  double M[9];
  // M[j][k] = v_j . (C v_k), which for exact unit eigenvectors is diag(lambda).
  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < 3; ++k) {
      double Cv[3];
      mult_U_by_x(C, vecs + 3 * k, Cv);
      M[3 * j + k] = scalar_product1(vecs + 3 * j, Cv);
    }
  double d2[3], C2[9], lambda2[3], vecs2[9];
  scaled_eigen(M, d2, C2, lambda2, vecs2);
  double S[9];
  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < 3; ++k) S[3 * j + k] = 0.5 * (C2[3 * j + k] + C2[3 * k + j]);
  double d3[3], C3[9], lambda3[3], vecs3[9];
  scaled_eigen(S, d3, C3, lambda3, vecs3);

  // Column j of U is eigenvector j over sqrt(d_i lambda_j), eigenvalues ascending, with d and
  // lambda floored at 1e-16. Example: A = diag(4, 9, 1) gives C = I, a triple eigenvalue 1, the
  // unit vectors and U = diag(1/2, 1/3, 1).
  for (int i = 0; i < 3; ++i) {
    const double ai = d[i] > 1e-16 ? d[i] : 1e-16;
    for (int j = 0; j < 3; ++j) {
      const double mu = lambda[j] > 1e-16 ? lambda[j] : 1e-16;
      U[3 * i + j] = vecs[3 * j + i] / std::sqrt(ai * mu);
    }
  }
  return 0;
}
