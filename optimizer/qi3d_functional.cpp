// The qi3d cell functional and its sum over the active cells.

#include "optimizer/qi3d_functional.h"

#include <cmath>
#include <cstdio>

namespace {

// c = a x b
void cross3(const double *a, const double *b, double *c) {
  // With rows c0 = r1 x r2, c1 = r2 x r0 and c2 = r0 x r1 (see cofactorRows), r_i . c_j is the
  // determinant for i == j and 0 otherwise. So the inverse of the row matrix is the transpose of
  // the c rows divided by r0 . c0.
  c[0] = a[1] * b[2] - a[2] * b[1];
  c[1] = a[2] * b[0] - a[0] * b[2];
  c[2] = a[0] * b[1] - a[1] * b[0];
}

double dot3(const double *a, const double *b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Edge matrix of a cell: row k holds the k-th coordinates of the edges
// x1 - x0, x2 - x0, x3 - x0.
void edgeMatrix(const double *points, const int *cell, double E[3][3]) {
  const double *x0 = points + 3 * static_cast<long>(cell[0]);
  for (int e = 0; e < 3; ++e) {
    const double *xe = points + 3 * static_cast<long>(cell[e + 1]);
    for (int k = 0; k < 3; ++k) E[k][e] = xe[k] - x0[k];
  }
}

// Rows of the cofactor matrix of the matrix with rows r0, r1, r2.
void cofactorRows(const double *r0, const double *r1, const double *r2, double *c0, double *c1,
                  double *c2) {
  cross3(r1, r2, c0);
  cross3(r2, r0, c1);
  cross3(r0, r1, c2);
}

}  // namespace

double _qi3d_frobenius(const double *J0, const double *J1, const double *J2) {
  double sum = 0.0;
  const double *rows[3] = {J0, J1, J2};
  for (const double *r : rows)
    for (int j = 0; j < 3; ++j) sum += r[j] * r[j];
  // Dividing by 3 makes the identity Jacobian give F = 1; then with v = 1 also G = 1 and the
  // quality D / G = 1.
  return std::sqrt(sum / 3.0);
}

double _qi3d_shape_G(double theta, double v, double F, double D) {
  return (1.0 - theta) * (F * F * F) + theta * (v + D * D / v) / 2.0;
}

int qi3dbasis(const double *points, const int *cell, const double *ref_points, const int *ref_cell,
              int mode, double *J0, double *J1, double *J2, double *C0, double *C1, double *C2,
              double *det_out, double *R0, double *R1, double *R2, double *wref_out) {
  double A[3][3];
  edgeMatrix(points, cell, A);
  double *J[3] = {J0, J1, J2};
  double *R[3] = {R0, R1, R2};

  // Without a reference shape, R is the identity and J is the edge matrix itself.
  if (ref_points == nullptr || ref_cell == nullptr) {
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 3; ++j) {
        R[k][j] = k == j ? 1.0 : 0.0;
        J[k][j] = A[k][j];
      }
    *wref_out = 1.0;
  } else if (mode != 0) {
    double S[3][3];
    edgeMatrix(ref_points, ref_cell, S);
    double SC[3][3];
    cofactorRows(S[0], S[1], S[2], SC[0], SC[1], SC[2]);
    const double detS = dot3(S[0], SC[0]);
    if (detS < 0.0) {
      std::printf("%e \n", detS);
      std::printf("%d %d %d %d \n", ref_cell[0], ref_cell[1], ref_cell[2], ref_cell[3]);
      for (int i = 0; i < 4; ++i) {
        const double *p = ref_points + 3 * static_cast<long>(ref_cell[i]);
        std::printf("%e %e %e \n", p[0], p[1], p[2]);
      }
    }
    // Inverse = adjugate (transposed cofactors) / det S.
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 3; ++j) R[k][j] = SC[j][k] / detS;
    *wref_out = detS;
    // J = A R maps the reference cell onto the current one, so a rotated copy of the reference
    // gives a rotation as J.
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 3; ++j) J[k][j] = A[k][0] * R[0][j] + A[k][1] * R[1][j] + A[k][2] * R[2][j];
  } else {
    double S[3][3];
    edgeMatrix(ref_points, ref_cell, S);
    double scale[3];
    double w = 1.0;
    // Row k of S holds the k-th coordinates of the three reference edges; scale[k] is the inverse
    // length of that row, and the weight is the product of the three lengths.
    for (int k = 0; k < 3; ++k) {
      const double norm = std::sqrt(dot3(S[k], S[k]));
      scale[k] = 1.0 / norm;
      w = k == 0 ? norm : w * norm;
    }
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 3; ++j) R[k][j] = k == j ? scale[k] : 0.0;
    *wref_out = w;
    // Equal to A R for the diagonal R just built.
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 3; ++j) J[k][j] = A[k][j] * scale[j];
  }

  cofactorRows(J0, J1, J2, C0, C1, C2);
  *det_out = dot3(J0, C0);
  return 0;
}

double qi3dxi(double d, double eps) {
  // A smooth, always positive approximation of max(d, 0): it tends to d for d much larger than eps
  // and to 0 for very negative d, so terms of inverted cells stay finite but large.
  if (d >= 0.0) return (d + std::sqrt(d * d + eps * eps)) / 2.0;
  // Same value as (d + s) / 2 with s = sqrt(d^2 + eps^2), rewritten as eps^2 / (2 (s - d)) so that
  // d + s does not cancel. For d = -1e8 and eps = 1 the first form rounds to 0, while this gives
  // about 2.5e-9.
  return (eps * eps / 2.0) / (std::sqrt(d * d + eps * eps) - d);
}

double qi3dlowfun(const Qi3dParams *params, const double *points, const int *cell,
                  const double *ref_points, const int *ref_cell, int mode, int /*reserved*/,
                  double *det_out, double *quality_out, double t, int flag, double w) {
  // Weight of the F^2 term added to G, scaled by the cube root of the reference volume.
  const double c = params->eps * std::pow(params->vol, 1.0 / 3.0);
  double J[3][3], C[3][3], R[3][3], D, wref;
  qi3dbasis(points, cell, ref_points, ref_cell, mode, J[0], J[1], J[2], C[0], C[1], C[2], &D, R[0],
            R[1], R[2], &wref);
  *det_out = D;

  double theta = params->theta;
  const double v = params->vol;
  // A negative flag drops the volume term and the shift t; qi3dfun always passes 0.
  if (flag < 0) {
    theta = 0.0;
    t = 0.0;
  }
  const double F = _qi3d_frobenius(J[0], J[1], J[2]);
  const double G = _qi3d_shape_G(theta, v, F, D);
  *quality_out = G == 0.0 ? -1.0 : D / G;
  const double Gc = G + c * (F * F);
  // With t > 0 the barrier acts on D - t Gc, so a cell must exceed a multiple of its own shape
  // term rather than merely have positive volume.
  const double E = D - t * Gc;
  // As E becomes very negative, chi(E) tends to 0, so the term grows and pushes the determinant
  // up.
  return w * wref * (1.0 - t) * Gc / qi3dxi(E, params->eps);
}

double qi3dfun(const Qi3dParams *params, const double *points, const int *tets,
               const double *ref_points, const int *ref_tets, const int *cell_modes,
               const int *active, int ncells, int /*reserved*/, double *Jmin_out, double *qmin_out,
               double *qmax_out, int *imax_out, double t, int msglev) {
  // Once the sum reaches big it stays big, and qi3d reports that saturation as -1.
  const double big = 1e32;
  double qmin = 0.0, qmax = 0.0, Jmin = 0.0, sum = 0.0;
  int best = -1;
  int inverted = 0;
  bool first = true;
  for (int n = 0; n < ncells; ++n) {
    // With no active cell every output stays 0 and imax is -1.
    if (!active[n]) continue;
    const int *cell = tets + 4 * static_cast<long>(n);
    const int *ref_cell = ref_tets ? ref_tets + 4 * static_cast<long>(n) : nullptr;
    // Without cell_modes every cell uses mode 1, the full inverse of its reference edge matrix.
    const int mode = cell_modes ? cell_modes[n] : 1;
    double d, q;
    const double f = qi3dlowfun(params, points, cell, ref_points, ref_cell, mode, 0, &d, &q, t, 0, 1.0);
    if (first) {
      first = false;
      Jmin = d;
      qmin = q;
      qmax = q;
      best = n;
      sum = f < big ? f : big;
    } else {
      sum = (f < big && sum < big) ? sum + f : big;
      if (d < Jmin) Jmin = d;
      if (q < qmin) qmin = q;
      // The strict comparison keeps the first cell that reaches the largest quality.
      if (q > qmax) {
        qmax = q;
        best = n;
      }
    }
    // A determinant of exactly 0 is counted as inverted too.
    if (d <= 0.0) ++inverted;
  }
  if (msglev >= 1) std::printf("number of inverted tets %d \n", inverted);
  *Jmin_out = Jmin;
  *qmin_out = qmin;
  *qmax_out = qmax;
  *imax_out = best;
  return sum;
}
