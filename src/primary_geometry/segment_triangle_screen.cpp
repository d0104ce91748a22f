/*
 * Precomputes, per triangle, its unnormalised normal, that normal's squared length and its longest
 * squared side. The pointer forms of the tests turn points into places and hand them to the inline
 * tests in the header. The corners are kept as pointers, so the coordinates must outlive the
 * screen.
 */
#include "src/primary_geometry/segment_triangle_screen.h"

namespace {

double dot(const double *u, const double *v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; }

double larger(double x, double y) { return x > y ? x : y; }

}  // namespace

TriangleScreen::TriangleScreen(const double *A, const double *B, const double *C) : A_(A), B_(B), C_(C) {
  const double ab[3] = {B[0] - A[0], B[1] - A[1], B[2] - A[2]};
  const double ac[3] = {C[0] - A[0], C[1] - A[1], C[2] - A[2]};
  const double bc[3] = {C[0] - B[0], C[1] - B[1], C[2] - B[2]};
  // For this cross product n = ab × ac, |n| is twice the area, so |n|² ≥ 1e-4 longest⁴ means the
  // height is at least longest/100.
  n_[0] = ab[1] * ac[2] - ab[2] * ac[1];
  n_[1] = ab[2] * ac[0] - ab[0] * ac[2];
  n_[2] = ab[0] * ac[1] - ab[1] * ac[0];
  nn_ = dot(n_, n_);
  longest2_ = larger(larger(dot(ab, ab), dot(ac, ac)), dot(bc, bc));
  // Height at least a hundredth of the longest side: h^2 >= 1e-4 longest^2
  // (the negated tests also refuse NaN).
  usable_ = longest2_ >= 1e-60 && longest2_ <= 1e60 && nn_ >= 1e-4 * longest2_ * longest2_;
}

bool TriangleScreen::misses(const double *P0, const double *P1) const {
  const double d[3] = {P1[0] - P0[0], P1[1] - P0[1], P1[2] - P0[2]};
  // The squared segment length comes straight from the two end points and goes to the
  // clear-of-plane margin.
  return misses(place(P0), place(P1), dot(d, d));
}

bool TriangleScreen::misses_but_at_corner(const double *Q, const double *V) const {
  // Corners are matched by equal coordinates, not by pointer. A V that equals no corner gives
  // false.
  auto same = [V](const double *X) { return X[0] == V[0] && X[1] == V[1] && X[2] == V[2]; };
  return (same(A_) || same(B_) || same(C_)) && misses_but_at_corner(place(Q));
}
