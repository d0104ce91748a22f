/*
 * Measures how far a wedge departs from a right, untwisted prism by looking at each lateral edge
 * against the bottom and top triangles at its ends. Skew is the widest angle between the edge and
 * the corner normals there. Warp is the twist of the side faces about the edge, divided by its
 * length. A hexahedron keeps the worst value over its corner wedges.
 */
#include "utils/cell_shape_measures.h"

#include <cmath>
#include <initializer_list>

#include "utils/vector_kernels.h"

namespace {

// The corner wedges of a hexahedron, as positions in its eight nodes.
constexpr int HEX_WEDGES[4][6] = {{0, 1, 3, 4, 5, 7}, {1, 2, 0, 5, 6, 4}, {2, 3, 1, 6, 7, 5}, {3, 0, 2, 7, 4, 6}};

// Clamping keeps a dot product of unit vectors that rounds just past ±1 from turning into NaN; it
// gives 0 or pi instead.
double clampedAcos(double c) {
  if (c > 1) c = 1;
  if (c < -1) c = -1;
  return std::acos(c);
}

// Unit normal (q - p) x (r - p) at corner p (left as is when too short).
void cornerNormal(const double *p, const double *q, const double *r, double *n) {
  double e[3];
  vecdec(vecmov(n, q), p);
  vecmlv(n, vecdec(vecmov(e, r), p));
  vecnrm(n);
}

// The part of a across the unit edge e, normalised.
void acrossEdge(const double *from, const double *to, const double *e, double *out) {
  vecdec(vecmov(out, to), from);
  const double along = vecmls(out, e);
  // Removing the component along e leaves the direction across the edge; e must already be unit
  // for this to be exact.
  for (int k = 0; k < 3; ++k) out[k] = out[k] - along * e[k];
  vecnrm(out);
}

double wedgeSkew(const double *points, const int *ids) {
  double skew = 0.0;
  for (int i = 0; i < 3; ++i) {
    // These are the other two corners of the bottom triangle; adding 3 gives the same corners on
    // top, so both normals turn the same way.
    const int next = (i + 1) % 3, prev = (i + 2) % 3;
    const double *b = points + 3 * ids[i], *t = points + 3 * ids[i + 3];
    double e[3], nb[3], nt[3];
    vecdec(vecmov(e, t), b);
    vecnrm(e);
    cornerNormal(b, points + 3 * ids[next], points + 3 * ids[prev], nb);
    cornerNormal(t, points + 3 * ids[next + 3], points + 3 * ids[prev + 3], nt);
    // Both end normals count, so an edge that leans only against the top triangle still raises the
    // skew.
    for (const double angle : {clampedAcos(vecmls(e, nb)), clampedAcos(vecmls(e, nt))})
      if (angle > skew) skew = angle;
  }
  return skew;
}

double wedgeWarp(const double *points, const int *ids) {
  double warp = 0.0;
  for (int i = 0; i < 3; ++i) {
    const double *b = points + 3 * ids[i], *t = points + 3 * ids[i + 3];
    double e[3];
    vecdec(vecmov(e, t), b);
    const double len = vecnrm(e);
    // An edge shorter than 1e-12 gets scale 0 rather than dividing by almost nothing; a NaN angle
    // is never kept either, since w > warp fails for it.
    const double scale = len < 1e-12 ? 0.0 : 1.0 / len;
    for (const int j : {(i + 1) % 3, (i + 2) % 3}) {
      double a[3], c[3];
      acrossEdge(b, points + 3 * ids[j], e, a);
      acrossEdge(t, points + 3 * ids[j + 3], e, c);
      // This is the twist of one side face about the edge: 0.1 rad on an edge of length 2 gives
      // 0.05.
      const double w = clampedAcos(vecmls(a, c)) * scale;
      if (w > warp) warp = w;
    }
  }
  return warp;
}

// Largest measure over the four corner wedges of a hexahedron.
double hexByWedges(const double *points, const int *ids, double (*measure)(const double *, const int *)) {
  double worst = 0.0;
  for (const auto &wedge : HEX_WEDGES) {
    int w[6];
    // Wedge positions are mapped through ids, so measure gets point indices in prism order.
    for (int k = 0; k < 6; ++k) w[k] = ids[wedge[k]];
    const double m = measure(points, w);
    if (m > worst) worst = m;
  }
  return worst;
}

}  // namespace

int prism_skew_quality_measures(const double *points, const int *ids, double *result) {
  *result = wedgeSkew(points, ids);
  // The result code is 0 on every path.
  return 0;
}

int hex_skew_quality_measures(const double *points, const int *ids, double *result) {
  *result = hexByWedges(points, ids, wedgeSkew);
  return 0;
}

int prism_warp_quality_measures(const double *points, const int *ids, double *result) {
  *result = wedgeWarp(points, ids);
  return 0;
}

int hex_warp_quality_measures(const double *points, const int *ids, double *result) {
  *result = hexByWedges(points, ids, wedgeWarp);
  return 0;
}
