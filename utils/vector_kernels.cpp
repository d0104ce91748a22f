/*
 * Builds a frame around a direction, compares vectors relatively and splits a vector along
 * another.
 */
#include "utils/vector_kernels.h"

void vecbasis(double *a, double *b, double *c) {
  if (vecinl(a)) return;
  const double ax = std::fabs(a[0]);
  const double ay = std::fabs(a[1]);
  const double az = std::fabs(a[2]);
  // Each branch keeps b nonzero and perpendicular to a; ties between the largest components fall
  // to the last branch, which uses a[0] and a[2].
  if (ax > ay && ax > az) {
    b[0] = -a[1];
    b[1] = a[0];
    b[2] = 0.0;
  } else if (ay > ax && az < ay) {
    b[0] = 0.0;
    b[1] = -a[2];
    b[2] = a[1];
  } else {
    b[0] = -a[2];
    b[1] = 0.0;
    b[2] = a[0];
  }
  vecnrm(a);
  vecnrm(b);
  vecmlv(vecmov(c, a), b);
  vecnrm(c);
}

int veceq(const double *a, const double *b) {
  for (int k = 0; k < 3; ++k) {
    const double scale = std::fmax(std::fabs(a[k]), std::fabs(b[k]));
    // Equal zeros pass because 0 > 0 is false; 1 and 1 + 2e-12 differ.
    if (std::fabs(a[k] - b[k]) > VEC_EPS * scale) return 1;
  }
  return 0;
}

double *vec_orthogonal_decomposition(const double *a, const double *v, double *along, double *across) {
  const double s = vecsln(a);
  if (s < 1e-18) {
    if (along != nullptr) vecnll(along);
    if (across != nullptr) vecnll(across);
    return across;
  }
  const double t = vecmls(a, v) / s;
  double par[3], perp[3];
  for (int k = 0; k < 3; ++k) {
    par[k] = t * a[k];
    perp[k] = v[k] - par[k];
  }
  // Computed into locals first, so along or across may alias v.
  if (across != nullptr) vecmov(across, perp);
  if (along != nullptr) vecmov(along, par);
  return across;
}
