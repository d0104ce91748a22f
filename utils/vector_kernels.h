#pragma once
// Arithmetic on 3-vectors (three consecutive doubles x, y, z) in caller-owned
// storage. A function that changes a vector changes its first argument and
// returns it, so calls can be chained. Nothing allocates, fails or prints.
//
// Fixed tolerances: 1e-12 for lengths, squared lengths, length products and
// components; 0.9999999999999999 (the largest double below 1) clamps cosines.

#include <cmath>
#include <limits>

inline constexpr double VEC_EPS = 1e-12;
inline constexpr double VEC_COS_MAX = 0.9999999999999999;

// a = (0, 0, 0)
inline double *vecnll(double *a) {
  a[0] = 0.0;
  a[1] = 0.0;
  a[2] = 0.0;
  return a;
}

// All components set to a quiet NaN (a missing value).
inline double *vecnan(double *a) {
  const double q = std::numeric_limits<double>::quiet_NaN();
  a[0] = q;
  a[1] = q;
  a[2] = q;
  return a;
}

// a = b
inline double *vecmov(double *a, const double *b) {
  a[0] = b[0];
  a[1] = b[1];
  a[2] = b[2];
  return a;
}

// a = a + b
inline double *vecadd(double *a, const double *b) {
  a[0] += b[0];
  a[1] += b[1];
  a[2] += b[2];
  return a;
}

// a = a - b
inline double *vecdec(double *a, const double *b) {
  a[0] -= b[0];
  a[1] -= b[1];
  a[2] -= b[2];
  return a;
}

// a = s a
inline double *vecmul(double *a, double s) {
  a[0] *= s;
  a[1] *= s;
  a[2] *= s;
  return a;
}

// Dot product a.b
inline double vecmls(const double *a, const double *b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Triple product a.(b x c), the determinant of the rows a, b, c.
inline double vecmlt(const double *a, const double *b, const double *c) {
  return a[0] * (b[1] * c[2] - b[2] * c[1]) + a[1] * (b[2] * c[0] - b[0] * c[2]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
}

// a = a x b (right-handed); b may be a itself.
inline double *vecmlv(double *a, const double *b) {
  const double x = a[1] * b[2] - a[2] * b[1];
  const double y = a[2] * b[0] - a[0] * b[2];
  const double z = a[0] * b[1] - a[1] * b[0];
  a[0] = x;
  a[1] = y;
  a[2] = z;
  return a;
}

// Squared length.
inline double vecsln(const double *a) { return a[0] * a[0] + a[1] * a[1] + a[2] * a[2]; }

// Length.
inline double veclen(const double *a) { return std::sqrt(vecsln(a)); }

// Normalises a and returns its former length; a vector shorter than 1e-12 is
// left unchanged and 0 is returned.
inline double vecnrm(double *a) {
  const double len = veclen(a);
  if (len < VEC_EPS) return 0.0;
  vecmul(a, 1.0 / len);
  return len;
}

// Cosine of the angle between a and b, clamped to exactly +-1 near the ends;
// 1 when either vector is null.
inline double veccos(const double *a, const double *b) {
  const double lens = veclen(a) * veclen(b);
  if (lens < VEC_EPS) return 1.0;
  const double c = vecmls(a, b) / lens;
  if (c > VEC_COS_MAX) return 1.0;
  if (c < -VEC_COS_MAX) return -1.0;
  return c;
}

// Squared sine of the angle, |a x b|^2 / (|a|^2 |b|^2); 0 when either squared
// length is below 1e-12.
inline double vecssin(const double *a, const double *b) {
  const double sa = vecsln(a);
  const double sb = vecsln(b);
  if (sa < VEC_EPS || sb < VEC_EPS) return 0.0;
  double c[3];
  vecmlv(vecmov(c, a), b);
  return vecsln(c) / (sa * sb);
}

// Distance |a - b|.
inline double vecdiff(const double *a, const double *b) {
  double d[3];
  vecdec(vecmov(d, a), b);
  return veclen(d);
}

// Angle in [0, pi]; exactly 0 for parallel vectors and for a null vector,
// exactly 3.141592653589793 for opposite ones.
inline double vecang(const double *a, const double *b) {
  const double lens = veclen(a) * veclen(b);
  if (lens < VEC_EPS) return 0.0;
  const double c = vecmls(a, b) / lens;
  if (c > VEC_COS_MAX) return 0.0;
  if (c < -VEC_COS_MAX) return 3.141592653589793;
  return std::acos(c);
}

// The null test: 1 when every component lies strictly inside (-1e-12, 1e-12).
inline int vecinl(const double *a) {
  for (int k = 0; k < 3; ++k)
    if (!(a[k] > -VEC_EPS && a[k] < VEC_EPS)) return 0;
  return 1;
}

// Right-handed orthonormal frame a, b, c with a the direction of the input a.
// Nothing is written when a is null.
void vecbasis(double *a, double *b, double *c);

// 0 when a and b are equal within a relative 1e-12 per component, 1 when they
// differ. A zero and a non-zero component always differ.
int veceq(const double *a, const double *b);

// Splits v into along = t a and across = v - t a with t = (a.v) / |a|^2; each
// output may be null, and may be v itself. Both are null vectors when
// |a|^2 < 1e-18. Returns across.
double *vec_orthogonal_decomposition(const double *a, const double *v, double *along, double *across);
