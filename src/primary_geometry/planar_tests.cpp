/*
 * Classifies 2D points by their signed distance from lines, using the unit left normal (-ey, ex) /
 * len of each line or polygon side.
 */
#include "src/primary_geometry/planar_tests.h"

#include <cmath>

int planar_intersection_line_and_triangle(const double *P, const double *Q, const double *R, const double *L0,
                                          const double *L1) {
  const double ex = L1[0] - L0[0], ey = L1[1] - L0[1];
  const double len = std::sqrt(ex * ex + ey * ey);
  const double mx = -ey / len, my = ex / len;
  const double *pts[3] = {P, Q, R};
  bool above = false, below = false;
  for (const double *p : pts) {
    const double dist = mx * (p[0] - L0[0]) + my * (p[1] - L0[1]);
    if (dist > 1e-8) above = true;
    if (dist < -1e-8) below = true;
  }
  return above && below ? 2 : 1;
}

int planar_check_point_in_nangle(const double *poly, int stride, int n, const double *P) {
  if (n < 1) return 2;
  bool positive = false, negative = false, zero = false;
  for (int k = 0; k < n; ++k) {
    const double *a = poly + static_cast<long>(k) * stride;
    const double *b = poly + static_cast<long>((k + 1) % n) * stride;
    const double ex = b[0] - a[0], ey = b[1] - a[1];
    const double len = std::sqrt(ex * ex + ey * ey);
    if (len == 0) continue;  // no usable side
    const double mx = (a[0] + b[0]) / 2, my = (a[1] + b[1]) / 2;
    const double dist = (P[0] - mx) * (-ey / len) + (P[1] - my) * (ex / len);
    if (std::fabs(dist) <= 1e-12)
      zero = true;
    else if (dist > 1e-12)
      positive = true;
    else if (dist < -1e-12)
      negative = true;
  }
  // Exactly one sign was seen, so P is inside, or on the boundary if some side came within 1e-12.
  // Example: a counter-clockwise unit square with P = (0.5, 0.5) gives distance 0.5 from every
  // side, so 1.
  if (positive != negative) return zero ? 0 : 1;
  if (positive && negative) return -1;
  // No sign was seen: P lies on the line of every usable side, or no side was usable.
  return zero ? -1 : 2;
}
