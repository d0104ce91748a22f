/*
 * Measures squared and plain distances from a point to a point, line, segment or plane, with
 * optional projections, and finds the closest points of two lines. The line and segment variants
 * each route through one projector. Both projectors start from the shared helper, which forms d =
 * b - a, w = p - a and the foot parameter t = w.d / d.d. The plain-distance wrappers take the
 * square root of the squared result.
 */
#include "utils/distance_measures.h"

#include <cmath>
#include <limits>

#include "utils/small_solvers.h"
#include "utils/vector_kernels.h"

namespace {

// Parameter of the foot of p on the line ab (0 for a degenerate line), with
// w = p - a and d = b - a.
double lineParameter(const double *p, const double *a, const double *b, double *w, double *d, bool *degenerate) {
  vecdec(vecmov(d, b), a);
  vecdec(vecmov(w, p), a);
  *degenerate = vecinl(d) != 0;
  if (*degenerate) return 0.0;
  // Example: a = (0,0,0), b = (2,0,0), p = (1,1,0) gives t = 2 / 4 = 0.5.
  return vecmls(w, d) / vecmls(d, d);
}

}  // namespace

double distance_point_to_point_sq(const double *p, const double *q) {
  double d[3];
  return vecsln(vecdec(vecmov(d, p), q));
}

double distance_point_to_point(const double *p, const double *q) { return std::sqrt(distance_point_to_point_sq(p, q)); }

double project_point_to_line_b_sq(const double *p, const double *a, const double *b, double *proj, double *t) {
  double w[3], d[3];
  bool degenerate;
  const double tt = lineParameter(p, a, b, w, d, &degenerate);
  if (t != nullptr) *t = tt;
  if (degenerate) {
    if (proj != nullptr) vecmov(proj, a);
    // For a degenerate line the result is the squared distance to a itself, since w = p - a.
    return vecsln(w);
  }
  double r[3];
  // Residual from the foot to p. Continuing the example, r = (1,1,0) - 0.5 (2,0,0) = (0,1,0), so
  // the squared distance is 1.
  for (int k = 0; k < 3; ++k) r[k] = w[k] - tt * d[k];
  if (proj != nullptr)
    for (int k = 0; k < 3; ++k) proj[k] = a[k] + tt * d[k];
  return vecsln(r);
}

double project_point_to_line_sq(const double *p, const double *a, const double *b, double *proj) {
  return project_point_to_line_b_sq(p, a, b, proj, nullptr);
}

double project_point_to_line(const double *p, const double *a, const double *b, double *proj) {
  return std::sqrt(project_point_to_line_b_sq(p, a, b, proj, nullptr));
}

double distance_point_to_line_sq(const double *p, const double *a, const double *b) {
  return project_point_to_line_b_sq(p, a, b, nullptr, nullptr);
}

double distance_point_to_line(const double *p, const double *a, const double *b) {
  return std::sqrt(project_point_to_line_b_sq(p, a, b, nullptr, nullptr));
}

double project_point_to_segment_b_sq(const double *p, const double *a, const double *b, double *proj, double *t) {
  double w[3], d[3], nearest[3];
  bool degenerate;
  double tt = lineParameter(p, a, b, w, d, &degenerate);
  // Clamping picks the nearer endpoint. p = (3,1,0) against the segment (0,0,0)-(2,0,0) has t =
  // 1.5, which becomes 1 at b, giving squared distance 2.
  if (degenerate || tt < 0) {
    tt = 0.0;
    vecmov(nearest, a);
  } else if (tt > 1) {
    tt = 1.0;
    vecmov(nearest, b);
  } else {
    for (int k = 0; k < 3; ++k) nearest[k] = a[k] + tt * d[k];
  }
  // Measured directly to the chosen point, so the clamped and unclamped cases share one
  // computation.
  const double dist = distance_point_to_point_sq(p, nearest);
  if (t != nullptr) *t = tt;
  if (proj != nullptr) vecmov(proj, nearest);
  return dist;
}

double project_point_to_segment_sq(const double *p, const double *a, const double *b, double *proj) {
  return project_point_to_segment_b_sq(p, a, b, proj, nullptr);
}

double project_point_to_segment(const double *p, const double *a, const double *b, double *proj) {
  return std::sqrt(project_point_to_segment_b_sq(p, a, b, proj, nullptr));
}

double distance_point_to_segment_sq(const double *p, const double *a, const double *b) {
  return project_point_to_segment_b_sq(p, a, b, nullptr, nullptr);
}

double distance_point_to_segment(const double *p, const double *a, const double *b) {
  return std::sqrt(project_point_to_segment_b_sq(p, a, b, nullptr, nullptr));
}

double distance_point_to_plane(const double *p, const double *o, const double *n) {
  const double len = veclen(n);
  if (len < 1e-12) return std::numeric_limits<double>::infinity();
  double w[3];
  // Dividing by |n| makes the result a true distance for any normal length; the sign follows the
  // direction of n.
  return vecmls(vecdec(vecmov(w, p), o), n) / len;
}

double distance_point_to_plane_3p(const double *p, const double *q0, const double *q1, const double *q2) {
  double m[3], e[3];
  vecdec(vecmov(m, q2), q0);
  vecmlv(m, vecdec(vecmov(e, q1), q0));
  return distance_point_to_plane(p, q0, m);
}

int segmentBetweenLines(const double *p0, const double *p1, const double *q0, const double *q1, double *s,
                        double *t) {
  *s = 0.0;
  *t = 0.0;
  double d1[3], d2[3], w[3];
  vecdec(vecmov(d1, p1), p0);
  vecdec(vecmov(d2, q1), q0);
  vecdec(vecmov(w, p0), q0);
  const double d12 = vecmls(d1, d2);
  // The coefficients are the two normal equations of minimising |p0 + s d1 - q0 - t d2|^2 in s and
  // t. Because s and t were zeroed first, a failed solve leaves them 0.
  return m2_2(vecmls(d1, d1), -d12, d12, -vecmls(d2, d2), -vecmls(w, d1), -vecmls(w, d2), s, t);
}

int find_n_for_two_lines(const double *a, const double *b, const double *c, const double *d, double *P, double *Q,
                         double *PQ, double *s, double *t) {
  double d1[3], d2[3], w[3];
  vecdec(vecmov(d1, b), a);
  vecdec(vecmov(d2, d), c);
  vecdec(vecmov(w, c), a);
  const double d12 = vecmls(d1, d2);
  double ss, tt;
  // Here w = c - a has the opposite sign to segmentBetweenLines, so the right-hand sides carry no
  // minus. On failure no output is written.
  if (!m2_2(vecmls(d1, d1), -d12, d12, -vecmls(d2, d2), vecmls(w, d1), vecmls(w, d2), &ss, &tt)) return 0;
  double p[3], q[3];
  for (int k = 0; k < 3; ++k) {
    p[k] = a[k] + ss * d1[k];
    q[k] = c[k] + tt * d2[k];
  }
  if (P != nullptr) vecmov(P, p);
  if (Q != nullptr) vecmov(Q, q);
  if (PQ != nullptr) vecdec(vecmov(PQ, q), p);
  if (s != nullptr) *s = ss;
  if (t != nullptr) *t = tt;
  return 1;
}
