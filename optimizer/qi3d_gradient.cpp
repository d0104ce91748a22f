// Derivatives of the qi3d cell term and their assembly over the mesh.

#include "optimizer/qi3d_gradient.h"

#include <algorithm>
#include <cmath>

void aheqb33(const double *A, const double *b0, const double *b1, const double *b2, double *out) {
  const double *B[3] = {b0, b1, b2};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      out[3 * i + j] = A[3 * i] * B[0][j] + A[3 * i + 1] * B[1][j] + A[3 * i + 2] * B[2][j];
}

void atheqbt33(const double *A, const double *b0, const double *b1, const double *b2, double *out) {
  const double *B[3] = {b0, b1, b2};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      out[3 * i + j] = B[0][i] * A[j] + B[1][i] * A[3 + j] + B[2][i] * A[6 + j];
}

void atbeqc33(const double *A, const double *B, double *out) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      out[3 * i + j] = A[i] * B[j] + A[3 + i] * B[3 + j] + A[6 + i] * B[6 + j];
}

namespace {

// Partial derivatives of g = u / chi(E) in V = F^2 and D (second derivatives
// of chi left out).
struct CellDerivatives {
  // gV and gD are first derivatives; gVV, gDD and gVD are second derivatives, with V = F^2.
  double gV, gD, gVV, gDD, gVD;
};

// Gradient (a) and element matrix (K) of one axis from its J-space gradient
// gamma and within-row matrix H, through the reference map R.
void toPoints(const double R[3][3], const double *gamma, const double H[3][3], double *g4,
              double K[4][4]) {
  double a[3];
  // Since J = A R, dJ[k][j]/dA[k][e] = R[e][j], so the gradient in edge e is the sum over j of
  // R[e][j] gamma[j].
  for (int e = 0; e < 3; ++e) a[e] = R[e][0] * gamma[0] + R[e][1] * gamma[1] + R[e][2] * gamma[2];
  double RH[3][3], P[3][3];
  // P = R H R^T carries the within-row matrix from J-space to the three edges.
  aheqb33(&R[0][0], H[0], H[1], H[2], &RH[0][0]);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) P[i][j] = RH[i][0] * R[j][0] + RH[i][1] * R[j][1] + RH[i][2] * R[j][2];

  // Edges are x_{e+1} - x0, so point 0 gets minus the sum of the edge gradients and the other
  // points get the edge gradients directly.
  g4[0] = -(a[0] + a[1] + a[2]);
  for (int e = 0; e < 3; ++e) g4[e + 1] = a[e];
  double all = 0.0;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      K[i + 1][j + 1] = P[i][j];
      all += P[i][j];
    }
  }
  // H and hence P are symmetric, so these negated column sums make every row of K sum to zero.
  // Moving all four points together changes no edge.
  for (int j = 0; j < 3; ++j) {
    const double colsum = -(P[0][j] + P[1][j] + P[2][j]);
    K[0][j + 1] = colsum;
    K[j + 1][0] = colsum;
  }
  K[0][0] = all;
}

}  // namespace

int qi3dlowgradh(const Qi3dParams *params, const double *points, const int *cell,
                 const double *ref_points, const int *ref_cell, int mode, const int *node_mask,
                 int npoints, double *grad, double *hess, double *det_out, double *value_out,
                 double *quality_out, double t, SmaMatrix *sma, int flag, double w,
                 ImplicitSurfaceFn fn, void *fdata) {
  const double eps = params->eps;
  const double v = params->vol;
  // The F^2 regularisation is used only while t <= 0.
  const double c = t <= 0.0 ? eps * std::pow(v, 1.0 / 3.0) : 0.0;
  double theta = params->theta;
  if (flag < 0) {
    theta = 0.0;
    t = 0.0;
  }

  double J[3][3], C[3][3], R[3][3], D, wref;
  qi3dbasis(points, cell, ref_points, ref_cell, mode, J[0], J[1], J[2], C[0], C[1], C[2], &D, R[0],
            R[1], R[2], &wref);
  const double F = _qi3d_frobenius(J[0], J[1], J[2]);
  const double V = F * F;
  const double G = _qi3d_shape_G(theta, v, F, D);
  const double u = G + c * V;
  const double E = D - t * u;
  const double s = std::sqrt(E * E + eps * eps);
  const double chi = qi3dxi(E, eps);
  // Both branches of qi3dxi equal (E + s) / 2, so dchi/dE = (1 + E / s) / 2 = chi / s.
  const double dchi = chi / s;
  const double c0 = (1.0 - t) * w * wref;

  *det_out = D;
  *quality_out = G == 0.0 ? -1.0 : D / G;
  *value_out = c0 * u / chi;

  // With V = F^2, (1 - theta) F^3 = (1 - theta) V^{3/2}, giving uV = 1.5 (1 - theta) F plus c, and
  // uVV = 0.75 (1 - theta) / F. That is written as 2.25 / (3F), with a floor so F = 0 does not
  // divide by zero.
  const double uV = 1.5 * (1.0 - theta) * F + c;
  // From theta D^2 / (2v): uD = theta D / v and uDD = theta / v.
  const double uD = theta * D / v;
  const double uVV = 2.25 * (1.0 - theta) / std::max(3.0 * F, 1e-12);
  const double uDD = theta / v;
  const double EV = -t * uV;
  const double ED = 1.0 - t * uD;
  const double EVV = -t * uVV;
  const double EDD = -t * uDD;
  const double chi2 = chi * chi;
  const double chi3 = chi * chi * chi;
  const double dchi2 = dchi * dchi;
  CellDerivatives g;
  // Quotient rule on u / chi(E(V, D)), using dchi for the derivative of chi.
  g.gV = uV / chi - u * dchi * EV / chi2;
  g.gD = uD / chi - u * dchi * ED / chi2;
  g.gVV = uVV / chi - 2.0 * uV * dchi * EV / chi2 - u * dchi * EVV / chi2 +
          2.0 * u * dchi2 * (EV * EV) / chi3;
  g.gDD = uDD / chi - 2.0 * uD * dchi * ED / chi2 - u * dchi * EDD / chi2 +
          2.0 * u * dchi2 * (ED * ED) / chi3;
  g.gVD = -uV * dchi * ED / chi2 - uD * dchi * EV / chi2 + 2.0 * u * dchi2 * EV * ED / chi3;

  const double two3 = 2.0 / 3.0;
  const double four9 = 4.0 / 9.0;
  double g4[3][4];
  double K[3][4][4];
  for (int k = 0; k < 3; ++k) {
    const double *Jk = J[k];
    const double *Ck = C[k];
    double gamma[3];
    // dV/dJ_k = (2/3) J_k and dD/dJ_k = C_k, the cofactor row, so gamma is the derivative of the
    // term in row k of J.
    for (int e = 0; e < 3; ++e) gamma[e] = c0 * (two3 * g.gV * Jk[e] + g.gD * Ck[e]);
    double H[3][3];
    // D is linear in each single row of J, so within a row only V has its own second derivative,
    // (2/3) I. The rest comes from products of first derivatives: 4/9 for gVV and 2/3 for the
    // mixed term.
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b)
        H[a][b] = c0 * ((a == b ? two3 * g.gV : 0.0) + four9 * g.gVV * Jk[a] * Jk[b] +
                        two3 * g.gVD * (Jk[a] * Ck[b] + Ck[a] * Jk[b]) + g.gDD * Ck[a] * Ck[b]);
    toPoints(R, gamma, H, g4[k], K[k]);
  }

  int masks4[4];
  // Fixed points lose their derivatives; surface points keep only the tangential ones.
  for (int i = 0; i < 4; ++i) masks4[i] = node_mask[cell[i]];
  double frames[36];
  get_ml(points, cell, masks4, fn, fdata, frames);
  change_gr(g4[0], g4[1], g4[2], frames, masks4);
  // Only the three axis-diagonal blocks are kept; change_stif folds each frame's axes into them.
  change_stif(K[0], K[1], K[2], frames, 0);

  const long n = npoints;
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 4; ++i) grad[cell[i] + k * n] += g4[k][i];
  if (sma != nullptr) {
    for (int k = 0; k < 3; ++k) sma_add4(sma, k, k, cell, K[k]);
  } else {
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i < 4; ++i) hess[9 * static_cast<long>(cell[i]) + 4 * k] += K[k][i][i];
  }
  return 0;
}

int qi3dgradh(const Qi3dParams *params, const double *points, const int *tets,
              const double *ref_points, const int *ref_tets, const int *cell_modes,
              const int *active, int ncells, const int *node_mask, int npoints, double *grad,
              double *hess, double *Jmin_out, double *fsum_out, double *qmin_out, double t,
              SmaMatrix *sma, int /*reserved1*/, int /*reserved2*/, ImplicitSurfaceFn fn,
              void *fdata) {
  *qmin_out = 0.0;
  if (npoints > 0) {
    std::fill(grad, grad + 3 * static_cast<long>(npoints), 0.0);
    // Both outputs are accumulated by qi3dlowgradh, so they are cleared first; hess is cleared
    // only when it is the store in use.
    if (sma == nullptr && hess != nullptr) std::fill(hess, hess + 9 * static_cast<long>(npoints), 0.0);
  }
  bool first = true;
  for (int n = 0; n < ncells; ++n) {
    if (!active[n]) continue;
    const int *cell = tets + 4 * static_cast<long>(n);
    const int *ref_cell = ref_tets ? ref_tets + 4 * static_cast<long>(n) : nullptr;
    const int mode = cell_modes ? cell_modes[n] : 1;
    double d, f, q;
    qi3dlowgradh(params, points, cell, ref_points, ref_cell, mode, node_mask, npoints, grad, hess,
                 &d, &f, &q, t, sma, 0, 1.0, fn, fdata);
    if (first) {
      first = false;
      *Jmin_out = d;
      *fsum_out = f;
      *qmin_out = q;
    } else {
      *fsum_out += f;
      if (d < *Jmin_out) *Jmin_out = d;
      if (q < *qmin_out) *qmin_out = q;
    }
  }
  // Fixed points get zero frames, so their cell rows and columns are zero; adding 1.0 keeps each
  // of their diagonal entries nonzero.
  if (sma != nullptr) {
    for (int p = 0; p < npoints; ++p)
      if (node_mask[p] == 0)
        for (int k = 0; k < 3; ++k) sma_add1(sma, k, k, p, p, 1.0);
  }
  return 0;
}
