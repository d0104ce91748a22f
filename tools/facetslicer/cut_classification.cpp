/*
 * Turns the cutting options into five coefficients and classifies one edge at a time against the
 * plane or sphere they describe. check_correct_inputs has to run first, because every other
 * function here reads coef[4] to choose between the sphere and the plane reading.
 * culculate_distance_on_edge compares the signed distances of the two ends, using eps as the
 * tolerance for lying on the surface, and computes a parameter only for a strict crossing.
 */
#include "tools/facetslicer/cut_classification.h"

#include <cmath>
#include <cstdio>

namespace facetslicer {

namespace {

// check_correct_inputs writes exactly 0 here for a plane and R > 0 for a sphere.
bool is_sphere(const double coef[5]) { return coef[4] != 0; }

double squared_length(double x, double y, double z) { return x * x + y * y + z * z; }

// The sphere's crossing parameter on P0-P1: the root of |P0 + t(P1 - P0) - centre| = r
// nearer to the edge's middle, clamped to [0, 1].
double sphere_crossing(const double coef[5], const double *P0, const double *P1) {
  const double ex = P1[0] - P0[0], ey = P1[1] - P0[1], ez = P1[2] - P0[2];
  const double X = (coef[0] - P0[0]) * ex + (coef[1] - P0[1]) * ey + (coef[2] - P0[2]) * ez;
  const double Y = squared_length(ex, ey, ez);
  const double c = squared_length(P0[0] - coef[0], P0[1] - coef[1], P0[2] - coef[2]) - coef[4] * coef[4];
  // The roots solve Y t^2 - 2 X t + c = 0. Example: centre at the origin, r = 1, P0 = (0,0,0) and
  // P1 = (2,0,0) give X = 0, Y = 4, c = -1 and D = 4, so the roots are 0.5 and -0.5.
  const double D = std::fabs(X * X - c * Y);
  const double tplus = (X + std::sqrt(D)) / Y;
  const double tminus = (X - std::sqrt(D)) / Y;
  // The ends lie on opposite sides, so exactly one root falls inside [0, 1], and that root is the
  // one nearer 0.5; in the example this is 0.5, the point (1,0,0).
  double t = std::fabs(tplus - 0.5) < std::fabs(tminus - 0.5) ? tplus : tminus;
  // Clamping stops rounding from placing the point beyond the edge's ends.
  if (t >= 1)
    t = 1;
  else if (t < 0)
    t = 0;
  return t;
}

// Parameter of the foot of the sphere's centre on the line of P0-P1.
double centre_foot(const double coef[5], const double *P0, const double *P1) {
  const double ex = P1[0] - P0[0], ey = P1[1] - P0[1], ez = P1[2] - P0[2];
  return ((coef[0] - P0[0]) * ex + (coef[1] - P0[1]) * ey + (coef[2] - P0[2]) * ez) / squared_length(ex, ey, ez);
}

}  // namespace

int check_correct_inputs(const double *p, const double *n, int dim, double R, double coef[5]) {
  // Components of n past dim stay 0, so a 2-D normal (a, b) becomes (a, b, 0); p is still read as
  // three doubles.
  const int used = dim < 3 ? dim : 3;
  double normal[3] = {0, 0, 0};
  bool nonzero = false;
  for (int i = 0; i < used; ++i) {
    normal[i] = n[i];
    if (n[i] != 0) nonzero = true;
  }
  if (nonzero && R > 0) {
    std::fputs("intersection by plane and circle in the same time \n", stderr);
    return 1;
  }
  if (!nonzero && R <= 0) {
    std::fputs("wrong dir0 or Radius\n", stderr);
    return 1;
  }
  if (nonzero) {
    // Example: n = (0, 0, 2) and p = (0, 0, 5) give coef (0, 0, 1, -5, 0), the plane z = 5.
    const double len = std::sqrt(squared_length(normal[0], normal[1], normal[2]));
    coef[0] = normal[0] / len;
    coef[1] = normal[1] / len;
    coef[2] = normal[2] / len;
    coef[3] = -(coef[0] * p[0] + coef[1] * p[1] + coef[2] * p[2]);
    coef[4] = 0;
  } else {
    coef[0] = p[0];
    coef[1] = p[1];
    coef[2] = p[2];
    coef[3] = 0;
    coef[4] = R;
  }
  return 0;
}

double surface_signed_distance(const double coef[5], const double *x) {
  if (is_sphere(coef))
    return std::sqrt(squared_length(x[0] - coef[0], x[1] - coef[1], x[2] - coef[2])) - coef[4];
  return (coef[0] * x[0] + coef[1] * x[1] + coef[2] * x[2] + coef[3]) /
         std::sqrt(squared_length(coef[0], coef[1], coef[2]));
}

int culculate_distance_on_edge(const double coef[5], const double *P0, const double *P1, double *t, double eps) {
  const double d0 = surface_signed_distance(coef, P0);
  const double d1 = surface_signed_distance(coef, P1);
  const bool on0 = std::fabs(d0) <= eps, on1 = std::fabs(d1) <= eps;
  // An inner crossing needs both ends strictly more than eps off the surface and on opposite
  // sides.
  const bool crossing = !on0 && !on1 && d0 * d1 < 0;
  if (!is_sphere(coef)) {
    if (on0 && !on1) return CUT_AT_FIRST;
    if (on1 && !on0) return CUT_AT_SECOND;
    // Both ends within eps, an edge lying in the plane, also returns CUT_NONE here. The parameter
    // then solves a.(P0 + t(P1 - P0)) + d = 0; for the plane z = 0 with P0.z = -1 and P1.z = 3 it
    // is 1/4.
    if (!crossing) return CUT_NONE;
    *t = -(coef[0] * P0[0] + coef[1] * P0[1] + coef[2] * P0[2] + coef[3]) /
         (coef[0] * (P1[0] - P0[0]) + coef[1] * (P1[1] - P0[1]) + coef[2] * (P1[2] - P0[2]));
    return CUT_INNER;
  }
  if (on0 != on1) {
    // A touching end counts only when the edge stays on one side of the
    // centre's foot; otherwise the edge runs through the ball's inside.
    const double s = centre_foot(coef, P0, P1);
    // Example: centre at the origin, r = 1 and P0 = (1,0,0) on the sphere. P1 = (-2,0,0) gives s =
    // 1/3 and no cut, while P1 = (3,0,0) gives s = -0.5 and CUT_AT_FIRST.
    if (s >= 0 && s <= 1) return CUT_NONE;
    return on0 ? CUT_AT_FIRST : CUT_AT_SECOND;
  }
  // Both ends on the sphere also reach this line and give CUT_NONE.
  if (!crossing) return CUT_NONE;
  *t = sphere_crossing(coef, P0, P1);
  return CUT_INNER;
}

int check_point_by_quadratic_threshlod(const double *M, const double *x) {
  if (M == nullptr) return 1;
  double q = 0;
  // Computes q = x^T M x with M read row by row.
  for (int i = 0; i < 3; ++i) q += x[i] * (M[3 * i] * x[0] + M[3 * i + 1] * x[1] + M[3 * i + 2] * x[2]);
  return q < 1 ? 1 : 0;
}

}  // namespace facetslicer
