/*
 * Solves 2x2 and 3x3 linear systems by Gaussian elimination and builds a 3x3 matrix from a
 * direction n and an optional hint. The 3x3 forms copy rows, columns or a row-major array into
 * solve3. solve3 pivots on the largest entry, reduces the system to 2x2 and hands it to m2_2, so a
 * 3x3 solve also obeys m2_2's 1e-10 limits. Outputs are written only on success.
 */
#include "utils/small_solvers.h"

#include <cmath>

#include "utils/vector_kernels.h"

namespace {

constexpr double PIVOT_EPS_2 = 1e-10;
constexpr double PIVOT_EPS_3 = 1e-14;

// Solves A x = b (A row-major); writes x only when solved.
int solve3(const double A[3][3], const double b[3], double x[3]) {
  int p = 0, q = 0;
  double best = std::fabs(A[0][0]);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (std::fabs(A[i][j]) > best) {
        best = std::fabs(A[i][j]);
        p = i;
        q = j;
      }
  if (best < PIVOT_EPS_3) return 0;

  // The two other equations and unknowns, in increasing order.
  const int r[2] = {p == 0 ? 1 : 0, p == 2 ? 1 : 2};
  const int c[2] = {q == 0 ? 1 : 0, q == 2 ? 1 : 2};
  const double piv = A[p][q];
  double a[2][2], rhs[2];
  for (int k = 0; k < 2; ++k) {
    const int i = r[k];
    // Eliminating unknown q from the other equations with the pivot row gives the 2x2 system in
    // the remaining unknowns; e.g. p = 1 keeps equations 0 and 2.
    for (int l = 0; l < 2; ++l) a[k][l] = A[i][c[l]] - A[i][q] * A[p][c[l]] / piv;
    rhs[k] = b[i] - A[i][q] * b[p] / piv;
  }
  double y[2];
  if (!m2_2(a[0][0], a[0][1], a[1][0], a[1][1], rhs[0], rhs[1], &y[0], &y[1])) return 0;
  const double xq = (b[p] - A[p][c[0]] * y[0] - A[p][c[1]] * y[1]) / piv;
  x[c[0]] = y[0];
  x[c[1]] = y[1];
  x[q] = xq;
  return 1;
}

}  // namespace

int m2_2q(double a11, double a12, double a21, double a22, double b1, double b2, double *x1, double *x2) {
  // There is no pivot search: this fails whenever |a11| < 1e-10, even for a system m2_2 solves,
  // such as a11 = 0, a12 = a21 = 1.
  if (std::fabs(a11) < PIVOT_EPS_2) return 0;
  const double l = a21 / a11;
  const double m = a22 - a12 * l;
  if (std::fabs(m) < PIVOT_EPS_2) return 0;
  const double y2 = (b2 - b1 * l) / m;
  const double y1 = (b1 - a12 * y2) / a11;
  *x1 = y1;
  *x2 = y2;
  return 1;
}

int m2_2(double a11, double a12, double a21, double a22, double b1, double b2, double *x1, double *x2) {
  const double a[2][2] = {{a11, a12}, {a21, a22}};
  const double b[2] = {b1, b2};
  // Picks the largest entry as pivot; e.g. rows (0, 2 | 4) and (1, 3 | 5) pivot on 3 and give l =
  // 2/3 and m = -2/3, then x1 = -1 and x2 = 2.
  int p = 0, q = 0;
  double best = std::fabs(a11);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      if (std::fabs(a[i][j]) > best) {
        best = std::fabs(a[i][j]);
        p = i;
        q = j;
      }
  if (best < PIVOT_EPS_2) return 0;
  const int r = 1 - p, c = 1 - q;  // the other equation and unknown
  const double l = a[r][q] / a[p][q];
  const double m = a[r][c] - a[p][c] * l;
  if (std::fabs(m) < PIVOT_EPS_2) return 0;
  double x[2];
  x[c] = (b[r] - b[p] * l) / m;
  x[q] = (b[p] - a[p][c] * x[c]) / a[p][q];
  *x1 = x[0];
  *x2 = x[1];
  return 1;
}

int m3_3(double a11, double a12, double a13, double a21, double a22, double a23, double a31, double a32,
         double a33, double b1, double b2, double b3, double *x1, double *x2, double *x3) {
  const double A[3][3] = {{a11, a12, a13}, {a21, a22, a23}, {a31, a32, a33}};
  const double b[3] = {b1, b2, b3};
  double x[3];
  if (!solve3(A, b, x)) return 0;
  *x1 = x[0];
  *x2 = x[1];
  *x3 = x[2];
  return 1;
}

int m3_3v(const double *row1, const double *row2, const double *row3, const double *b, double *x) {
  const double A[3][3] = {{row1[0], row1[1], row1[2]}, {row2[0], row2[1], row2[2]}, {row3[0], row3[1], row3[2]}};
  // With A and rhs as local copies, x may share storage with b or with a row.
  const double rhs[3] = {b[0], b[1], b[2]};
  return solve3(A, rhs, x);
}

int m3_3h(const double *col1, const double *col2, const double *col3, const double *b, double *x) {
  const double A[3][3] = {{col1[0], col2[0], col3[0]}, {col1[1], col2[1], col3[1]}, {col1[2], col2[2], col3[2]}};
  const double rhs[3] = {b[0], b[1], b[2]};
  return solve3(A, rhs, x);
}

int m3_3m(const double *M, const double *b, double *x) {
  const double A[3][3] = {{M[0], M[1], M[2]}, {M[3], M[4], M[5]}, {M[6], M[7], M[8]}};
  const double rhs[3] = {b[0], b[1], b[2]};
  return solve3(A, rhs, x);
}

void get_orthogonal_matrix(double *M, const double *n, const double *hint) {
  double u[3], t[3], s[3];
  vecnrm(vecmov(u, n));
  // A usable hint loses its component along u. Without one, the axis where |u| is smallest is
  // projected instead; for a unit u the remainder's squared length is 1 - u[axis]^2, largest on
  // that axis.
  if (hint != nullptr && veclen(hint) >= 1e-12) {
    vecmov(t, hint);
    const double m = vecmls(t, u);
    if (m > 1e-9 || m < -1e-9)
      for (int k = 0; k < 3; ++k) t[k] = t[k] - m * u[k];
  } else {
    int axis = 0;
    double smallest = std::fabs(u[0]) < 1e10 ? std::fabs(u[0]) : 1e10;
    if (std::fabs(u[1]) < smallest) {
      axis = 1;
      smallest = std::fabs(u[1]);
    }
    if (std::fabs(u[2]) < smallest) axis = 2;
    vecnll(t)[axis] = 1.0;
    const double m = vecmls(t, u);
    for (int k = 0; k < 3; ++k) t[k] = t[k] - m * u[k];
  }
  vecnrm(t);
  vecmlv(vecmov(s, u), t);
  // Rows of M in order: t, then s built from u and t by vecmlv, then u.
  vecmov(M, t);
  vecmov(M + 3, s);
  vecmov(M + 6, u);
}
