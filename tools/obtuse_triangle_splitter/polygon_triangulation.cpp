/*
 * Supplies the geometry of the obtuse division: the largest angle of a triangle, and the
 * triangulation of a triangle whose sides carry extra points. triangle3dmy flattens the polygon
 * into 2-D coordinates about its centroid with project_polygon. It then clips one ear per round,
 * choosing the ear whose circumcircle from triangle2d_circumcircle keeps the other vertices
 * furthest outside, measured relative to the radius.
 */
#include "tools/obtuse_triangle_splitter/polygon_triangulation.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "utils/small_solvers.h"
#include "utils/vector_kernels.h"

namespace obtuse_triangle_splitter {

int triangle2d_circumcircle(const double *P, const double *Q, const double *S, double *centre, double *radius) {
  const double pp = P[0] * P[0] + P[1] * P[1];
  const double qq = Q[0] * Q[0] + Q[1] * Q[1];
  const double ss = S[0] * S[0] + S[1] * S[1];
  double m0, m1;
  // The two rows are the perpendicular bisectors of P-Q and P-S. For P = (0,0), Q = (2,0), S =
  // (0,2) they read 2*m0 = 2 and 2*m1 = 2, so the centre is (1,1) and the radius is sqrt 2. A zero
  // result from m2_2 makes this return 0 with nothing written.
  if (!m2_2(Q[0] - P[0], Q[1] - P[1], S[0] - P[0], S[1] - P[1], (qq - pp) / 2.0, (ss - pp) / 2.0, &m0, &m1))
    return 0;
  centre[0] = m0;
  centre[1] = m1;
  if (radius) {
    const double dx = P[0] - m0, dy = P[1] - m1;
    *radius = std::sqrt(dx * dx + dy * dy);
  }
  return 1;
}

double triangle_max_angle(const double *points, int i0, int i1, int i2) {
  const double *p0 = points + 3 * static_cast<long>(i0), *p1 = points + 3 * static_cast<long>(i1),
               *p2 = points + 3 * static_cast<long>(i2);
  double e[3][3];
  vecdec(vecmov(e[0], p1), p0);
  vecdec(vecmov(e[1], p2), p1);
  vecdec(vecmov(e[2], p0), p2);
  // The angle between consecutive edge vectors is the exterior angle at their shared corner, so pi
  // minus the smallest of them is the largest interior angle. For a right isosceles triangle the
  // angles are pi/2, 3pi/4 and 3pi/4, giving pi/2.
  double smallest = vecang(e[0], e[1]);
  for (int k = 1; k < 3; ++k) {
    const double a = vecang(e[k], e[(k + 1) % 3]);
    if (a < smallest) smallest = a;
  }
  return 3.141592653589793 - smallest;
}

// Steps forward and wraps past b back to 0: cycle_plus(1, 2) is 2 and cycle_plus(2, 2) is 0.
int cycle_plus(int a, int b) { return a < b ? a + 1 : 0; }

namespace {

// Plane coordinates of the polygon's points around their centroid.
std::vector<double> project_polygon(const double *points, int n, const int *polygon) {
  auto at = [&](int j) { return points + 3 * static_cast<long>(polygon[j]); };
  double g[3] = {0.0, 0.0, 0.0};
  for (int j = 0; j < n; ++j) vecadd(g, at(j));
  for (double &c : g) c /= n;
  double normal[3] = {0.0, 0.0, 0.0};
  // The sum over consecutive centroid offsets gives one normal for the whole polygon, and vecbasis
  // derives the in-plane axes u and v from it.
  for (int j = 0; j < n; ++j) {
    double a[3], b[3];
    vecdec(vecmov(a, at(j)), g);
    vecdec(vecmov(b, at((j + 1) % n)), g);
    vecadd(normal, vecmlv(a, b));
  }
  double u[3] = {0.0, 0.0, 0.0}, v[3] = {0.0, 0.0, 0.0};
  vecbasis(normal, u, v);
  std::vector<double> q(2 * static_cast<size_t>(n));
  for (int j = 0; j < n; ++j) {
    double d[3];
    vecdec(vecmov(d, at(j)), g);
    q[2 * j] = vecmls(d, u);
    q[2 * j + 1] = vecmls(d, v);
  }
  return q;
}

// Prints the positions still left in the polygon, then ends the process with status 255.
[[noreturn]] void no_ear(const std::vector<int> &remaining) {
  std::puts("ALARM");
  std::printf("wpol[%d] = [", static_cast<int>(remaining.size()));
  for (int p : remaining) std::printf("%d ", p);
  std::puts("]");
  std::exit(255);
}

}  // namespace

int triangle3dmy(const double *points, int n, const int *polygon, std::vector<int> *triangles) {
  if (n < 3) return -1;
  triangles->clear();
  triangles->reserve(3 * static_cast<size_t>(n - 2));
  if (n == 3) {
    // A polygon of three points is already a triangle, so positions 0, 1, 2 are returned without
    // projecting.
    triangles->insert(triangles->end(), {0, 1, 2});
    return 0;
  }
  const std::vector<double> q = project_polygon(points, n, polygon);
  auto qp = [&](int position) { return q.data() + 2 * position; };
  std::vector<int> w(n);
  for (int j = 0; j < n; ++j) w[j] = j;
  // Each round removes one position, so n - 2 triangles are written in all. The output holds
  // positions into polygon, not point indices.
  while (w.size() > 3) {
    const int m = static_cast<int>(w.size());
    int best = -1;
    double best_margin = 0.0;
    for (int i = 0; i < m; ++i) {
      const int prev = (i + m - 1) % m, next = (i + 1) % m;
      double centre[2], radius;
      if (!triangle2d_circumcircle(qp(w[i]), qp(w[next]), qp(w[prev]), centre, &radius)) continue;
      double d = 1e10;
      for (int j = 0; j < m; ++j) {
        if (j == i || j == prev || j == next) continue;
        const double dx = qp(w[j])[0] - centre[0], dy = qp(w[j])[1] - centre[1];
        const double dist = std::sqrt(dx * dx + dy * dy);
        if (dist < d) d = dist;
      }
      // The margin is the distance from the circumcentre to the nearest other vertex, minus the
      // radius, divided by the radius. For the unit square, the ear at (0,0) has centre (0.5,0.5)
      // and radius 0.707. The fourth corner is also 0.707 away, so the margin is 0.
      const double margin = (d - radius) / radius;
      if (best < 0 || margin > best_margin) {
        best = i;
        best_margin = margin;
      }
    }
    // An ear is skipped only when its circumcircle cannot be solved, so this happens when every
    // ear has a singular system.
    if (best < 0) no_ear(w);
    // A negative margin means some vertex lies inside the chosen circumcircle. This is only
    // reported; the ear is still cut.
    if (best_margin < -1e-10) std::fprintf(stderr, "WARN no Delone (%e)\n", best_margin);
    const int prev = (best + m - 1) % m, next = (best + 1) % m;
    // (best, next, prev) keeps the cyclic order of the polygon, so each triangle has the polygon's
    // winding.
    triangles->insert(triangles->end(), {w[best], w[next], w[prev]});
    w.erase(w.begin() + best);
  }
  triangles->insert(triangles->end(), {w[0], w[1], w[2]});
  return 0;
}

}  // namespace obtuse_triangle_splitter
