/*
 * Tests whether triangles, given as index triples into a flat point array, meet lines, segments
 * and axis-aligned boxes. Every crossing query goes through segment_triangle_crossing, which hands
 * the line to point_on_the_triangle_plane and returns the line parameter and the barycentric
 * coordinates of the crossing. intersect_planes runs that query over a masked set of triangles.
 * The box test builds its edge and face queries on the two helpers in the unnamed namespace.
 */
#include "src/primary_geometry/triangle_box.h"

#include <cmath>

#include "src/primary_geometry/intersections.h"
#include "utils/triangle_measures.h"
#include "utils/vector_kernels.h"

void segment_triangle_crossing(const double *points, const int *tri, const double *P0, const double *P1, double *t,
                               double b[3], int *crossing) {
  double d[3], param;
  vecdec(vecmov(d, P1), P0);
  // Only status 0 counts as a crossing, and t takes the negated parameter that the call returns.
  const int status = point_on_the_triangle_plane(points + 3 * tri[0], points + 3 * tri[1], points + 3 * tri[2], P0, d,
                                                 &b[0], &b[1], &b[2], &param);
  *t = -param;
  *crossing = status == 0 ? 1 : 0;
}

int intersect_planes(const double *points, int n, const int *tris, const int *mask, const double *P, const double *Q,
                     double *t, double (*b)[3], char *flag) {
  int count = 0;
  for (int i = 0; i < n; ++i) {
    // Masked triangles leave t[i], b[i] and flag[i] untouched, so all three arrays are indexed by
    // triangle and need n entries.
    if (mask != nullptr && mask[i] == 0) continue;
    int crossing;
    segment_triangle_crossing(points, tris + 3 * i, P, Q, &t[i], b[i], &crossing);
    flag[i] = static_cast<char>(crossing);
    count += crossing;
  }
  return count;
}

namespace {

bool crossesInside(const double *points, const int *tri, const double *P0, const double *P1) {
  double t, b[3];
  int crossing;
  segment_triangle_crossing(points, tri, P0, P1, &t, b, &crossing);
  // t in [0, 1] keeps the crossing on the segment, and non-negative barycentrics keep it inside
  // the triangle or on its sides.
  return crossing && t >= 0 && t <= 1 && b[0] >= 0 && b[1] >= 0 && b[2] >= 0;
}

// The triangle's side from P0 to P1 crosses the face rectangle spanned by the
// triangle F0, F1, F2 (F1 and F2 the corners next to F0).
bool crossesFace(const double *face, const double *P0, const double *P1) {
  static const int corners[3] = {0, 1, 2};
  double t, b[3];
  int crossing;
  segment_triangle_crossing(face, corners, P0, P1, &t, b, &crossing);
  // b[0] is left unchecked so that the test covers the whole rectangle F0 + b1 (F1 - F0) + b2 (F2
  // - F0). For example, b1 = b2 = 0.8 gives b0 = -0.6, yet the point lies inside the rectangle.
  return crossing && t >= 0 && t <= 1 && b[1] >= 0 && b[1] <= 1 && b[2] >= 0 && b[2] <= 1;
}

}  // namespace

int check_on_intersect_triangle_and_box(const double *points, const int *tri, const double *box) {
  const double *c[3] = {points + 3 * tri[0], points + 3 * tri[1], points + 3 * tri[2]};
  const double *lo = box, *hi = box + 3;

  for (int i = 0; i < 3; ++i) {
    // This is a cheap rejection: if on any axis all three corners lie below the box or all lie
    // above it, the two cannot overlap.
    if (c[0][i] < lo[i] && c[1][i] < lo[i] && c[2][i] < lo[i]) return 0;
    if (c[0][i] > hi[i] && c[1][i] > hi[i] && c[2][i] > hi[i]) return 0;
  }
  // A triangle corner inside the closed box settles the overlap at once.
  for (const double *p : c)
    if (p[0] >= lo[0] && p[0] <= hi[0] && p[1] >= lo[1] && p[1] <= hi[1] && p[2] >= lo[2] && p[2] <= hi[2]) return 1;

  // All box corners strictly on one side of the triangle's plane.
  double n[3];
  if (triangle_normal(c[0], c[1], c[2], n) != 0) vecnll(n);
  int above = 0, below = 0;
  for (int corner = 0; corner < 8; ++corner) {
    double K[3];
    // Bit i of corner picks hi on axis i. For example, corner 5 (binary 101) is (hi x, lo y, hi
    // z).
    for (int i = 0; i < 3; ++i) K[i] = (corner >> i & 1) ? hi[i] : lo[i];
    vecdec(K, c[0]);
    // The dot product is divided by the distance to the box corner, so the 1e-10 band does not
    // grow with that distance. Corners inside the band count on neither side.
    const double q = vecmls(K, n) / veclen(K);
    if (q > 1e-10) ++above;
    if (q < -1e-10) ++below;
  }
  if (above == 8 || below == 8) return 0;

  // Box edges through the triangle.
  for (int i = 0; i < 3; ++i) {
    // For axis i, the four choices of the other two coordinates give the four box edges parallel
    // to i, so the three axes cover all twelve edges.
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    for (int sj = 0; sj < 2; ++sj) {
      for (int sk = 0; sk < 2; ++sk) {
        double E0[3], E1[3];
        E0[i] = lo[i];
        E1[i] = hi[i];
        E0[j] = E1[j] = sj ? hi[j] : lo[j];
        E0[k] = E1[k] = sk ? hi[k] : lo[k];
        if (crossesInside(points, tri, E0, E1)) return 1;
      }
    }
  }

  // Triangle sides through the box faces.
  for (int m = 0; m < 3; ++m) {
    const double *P0 = c[m], *P1 = c[(m + 1) % 3];
    for (int i = 0; i < 3; ++i) {
      const int j = (i + 1) % 3, k = (i + 2) % 3;
      for (int side = 0; side < 2; ++side) {
        const double at = side ? hi[i] : lo[i];
        double face[9];
        // The face triangle has F0 at (lo j, lo k), F1 at (hi j, lo k) and F2 at (lo j, hi k), so
        // crossesFace covers the whole face. Three sides times six faces make eighteen tests.
        for (int f = 0; f < 3; ++f) face[3 * f + i] = at;
        face[0 + j] = lo[j];
        face[0 + k] = lo[k];
        face[3 + j] = hi[j];
        face[3 + k] = lo[k];
        face[6 + j] = lo[j];
        face[6 + k] = hi[k];
        if (crossesFace(face, P0, P1)) return 1;
      }
    }
  }
  // No corner inside the box, no box edge through the triangle and no side through a face is
  // reported as no overlap.
  return 0;
}
