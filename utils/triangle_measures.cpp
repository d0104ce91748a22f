/*
 * Derives triangle measures from edge cross products and turns the circumcentre, the barycentric
 * coordinates and the line-plane crossing into 3x3 systems for the small solvers. triangle_quality
 * and intersect_plane take corners as indices into a flat xyz array; the rest take corner
 * pointers.
 */
#include "utils/triangle_measures.h"

#include <cmath>

#include "utils/small_solvers.h"
#include "utils/vector_kernels.h"

namespace {

// out = (q - p) x (r - p)
double *cornerCross(const double *p, const double *q, const double *r, double *out) {
  double e[3];
  vecdec(vecmov(out, q), p);
  return vecmlv(out, vecdec(vecmov(e, r), p));
}

// unit(p - q), a null difference staying null
double *unitDifference(const double *p, const double *q, double *out) {
  vecdec(vecmov(out, p), q);
  vecnrm(out);
  return out;
}

}  // namespace

double triangle_square(const double *p0, const double *p1, const double *p2) {
  double c[3];
  return veclen(cornerCross(p0, p1, p2, c)) / 2;
}

void triangle_vsquare(const double *p0, const double *p1, const double *p2, double *out) {
  double c[3];
  cornerCross(p0, p1, p2, c);
  for (int k = 0; k < 3; ++k) out[k] = c[k] / 2;
}

int triangle_normal(const double *p0, const double *p1, const double *p2, double *out) {
  double n[3], c[3];
  // All three corner cross products equal twice the vector area in exact arithmetic, so the sum is
  // six times it; vecinl then tests that sum against an absolute bound.
  cornerCross(p0, p1, p2, n);
  vecadd(n, cornerCross(p1, p2, p0, c));
  vecadd(n, cornerCross(p2, p0, p1, c));
  if (vecinl(n)) return 1;
  vecnrm(n);
  vecmov(out, n);
  return 0;
}

double triangle_quality(const double *points, const int *tri) {
  const double *p0 = points + 3 * tri[0], *p1 = points + 3 * tri[1], *p2 = points + 3 * tri[2];
  double c[3], e[3];
  const double area = veclen(cornerCross(p0, p1, p2, c)) / 2;
  const double s = vecsln(vecdec(vecmov(e, p0), p1)) + vecsln(vecdec(vecmov(e, p0), p2)) +
                   vecsln(vecdec(vecmov(e, p1), p2));
  // The constant is 4 sqrt(3): an equilateral triangle with side 1 gives area sqrt(3)/4 and s = 3,
  // so the result is 1.
  return 6.928203230275509 * area / s;
}

int triangle_circumcircle(const double *p0, const double *p1, const double *p2, double *centre, double *radius) {
  double u[3], v[3], n[3], b[3], x[3];
  vecdec(vecmov(u, p1), p0);
  vecdec(vecmov(v, p2), p0);
  vecmlv(vecmov(n, u), v);
  // n.x = n.p0 keeps the centre in the plane; 2 u.x = |p1|^2 - |p0|^2 means |x - p1| = |x - p0|,
  // and likewise v for p2.
  const double s0 = vecsln(p0);
  b[0] = vecmls(n, p0);
  b[1] = (vecsln(p1) - s0) / 2;
  b[2] = (vecsln(p2) - s0) / 2;
  if (!m3_3v(n, u, v, b, x)) return 0;
  if (radius != nullptr) *radius = vecdiff(p0, x);
  vecmov(centre, x);
  return 1;
}

void triangle_incircle(const double *p0, const double *p1, const double *p2, double *centre) {
  double w0[3], w1[3], e[3], t[3];
  vecnrm(vecadd(unitDifference(p2, p0, w0), unitDifference(p1, p0, t)));
  vecnrm(vecadd(unitDifference(p0, p1, w1), unitDifference(p2, p1, t)));
  const double c = vecmls(w0, w1);
  for (int k = 0; k < 3; ++k) e[k] = w0[k] - c * w1[k];
  // w0 and w1 are unit bisectors at p0 and p1; e is orthogonal to w1, so dotting p0 + s w0 = p1 +
  // s' w1 with e drops s'.
  const double s = vecmls(vecdec(vecmov(t, p1), p0), e) / vecmls(w0, e);
  double r[3];
  for (int k = 0; k < 3; ++k) r[k] = p0[k] + s * w0[k];
  vecmov(centre, r);
}

int triangle_barycentric_coords(const double *p0, const double *p1, const double *p2, const double *q, double *l0,
                                double *l1, double *l2, double *h) {
  double n[3];
  if (triangle_normal(p0, p1, p2, n) != 0) return 0;
  double c0[3], c1[3], b[3], x[3];
  vecdec(vecmov(c0, p0), p2);
  vecdec(vecmov(c1, p1), p2);
  vecdec(vecmov(b, q), p2);
  // Solves x0 (p0 - p2) + x1 (p1 - p2) + h n = q - p2, so l2 = 1 - x0 - x1, and the outputs stay
  // untouched on failure.
  if (!m3_3h(c0, c1, n, b, x)) return 0;
  *l0 = x[0];
  *l1 = x[1];
  *l2 = 1 - x[0] - x[1];
  *h = x[2];
  return 1;
}

int triangle_baricentric_coords(const double *p0, const double *p1, const double *p2, const double *q, double *l0,
                                double *l1, double *l2, double *h) {
  return triangle_barycentric_coords(p0, p1, p2, q, l0, l1, l2, h);
}

int intersect_plane(const double *points, const int *tri, const double *a, const double *b, double *t, double *bary) {
  const double *P0 = points + 3 * tri[0], *P1 = points + 3 * tri[1], *P2 = points + 3 * tri[2];
  double c0[3], c1[3], c2[3], r[3], x[3];
  vecdec(vecmov(c0, P0), P2);
  vecdec(vecmov(c1, P1), P2);
  vecdec(vecmov(c2, a), b);
  vecdec(vecmov(r, a), P2);
  // Solves P2 + x0 (P0 - P2) + x1 (P1 - P2) = a + t (b - a), so t = 0 at a and t = 1 at b.
  if (!m3_3(c0[0], c1[0], c2[0], c0[1], c1[1], c2[1], c0[2], c1[2], c2[2], r[0], r[1], r[2], &x[0], &x[1], &x[2])) {
    *t = 0.0;
    vecnll(bary);
    return 0;
  }
  *t = x[2];
  bary[0] = x[0];
  bary[1] = x[1];
  bary[2] = 1 - x[0] - x[1];
  return 1;
}
