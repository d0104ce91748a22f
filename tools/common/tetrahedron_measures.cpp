/*
 * Computes measures of a tetrahedron, given in most functions as four indices into a flat xyz
 * array: volume, surface area, a shape quality, dihedral angles, heights, flat, cover and sliver
 * tests, the two spheres and barycentric coordinates. The functions gather corner pointers with
 * corners_of and share one set of face and edge tables, in which face k is opposite corner k. A
 * degenerate face or a singular system is signalled by NaN, false or a 0 return.
 */
#include "tools/common/tetrahedron_measures.h"

#include <cmath>
#include <limits>

#include "utils/distance_measures.h"
#include "utils/small_solvers.h"
#include "utils/triangle_measures.h"
#include "utils/vector_kernels.h"

namespace {

// Below this threshold the summed squared edge length, the volume or the longest squared edge is
// treated as zero.
constexpr double kTetEps = 1e-10;
constexpr double kPi = 3.141592653589793;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Face k leaves out corner k, which is what height_of relies on to pair a corner with its opposite
// face.
const int kFaces[4][3] = {{1, 2, 3}, {0, 3, 2}, {0, 1, 3}, {0, 2, 1}};
// Edge i and edge i+3 are opposite edges (0-1 with 2-3, 0-2 with 1-3, 0-3 with 1-2), the pairing
// the sliver test walks.
const int kEdges[6][2] = {{0, 1}, {0, 2}, {0, 3}, {2, 3}, {1, 3}, {1, 2}};
// All six face pairs; faces i and j meet along the edge joining the two corners other than i and
// j.
const int kPairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};

struct Corners {
  const double *p[4];
};

Corners corners_of(const double *points, const int *tet) {
  Corners c;
  for (int k = 0; k < 4; ++k) c.p[k] = points + 3 * static_cast<long>(tet[k]);
  return c;
}

// Unit outward normals of the four faces; false when a face is degenerate.
bool face_normals(const Corners &c, double normals[4][3]) {
  for (int k = 0; k < 4; ++k)
    if (triangle_normal(c.p[kFaces[k][0]], c.p[kFaces[k][1]], c.p[kFaces[k][2]], normals[k]) != 0) return false;
  return true;
}

double dihedral(const double normals[4][3], int pair) {
  // The dihedral angle is pi minus the angle between the two outward normals; for example, normals
  // at pi/3 give a dihedral of 2pi/3.
  return kPi - vecang(normals[kPairs[pair][0]], normals[kPairs[pair][1]]);
}

double height_of(const Corners &c, int k) {
  // Taken as an absolute value, so the height is non-negative whatever sign the plane distance
  // has.
  return std::fabs(distance_point_to_plane_3p(c.p[k], c.p[kFaces[k][0]], c.p[kFaces[k][1]], c.p[kFaces[k][2]]));
}

}  // namespace

// Takes the four corners directly rather than indices.
double tetrahedron_square(const double *a, const double *b, const double *c, const double *d) {
  double s = triangle_square(a, b, c);
  s += triangle_square(a, b, d);
  s += triangle_square(a, c, d);
  s += triangle_square(b, c, d);
  return s;
}

double tetrahedron_volume(const double *points, const int *tet) {
  const Corners c = corners_of(points, tet);
  double e1[3], e2[3], e3[3];
  vecdec(vecmov(e1, c.p[1]), c.p[0]);
  vecdec(vecmov(e2, c.p[2]), c.p[0]);
  vecdec(vecmov(e3, c.p[3]), c.p[0]);
  // A sixth of vecmlt of the three edges from corner 0; a negative value is kept and shows the
  // corner order.
  return vecmlt(e1, e2, e3) * (1.0 / 6.0);
}

double tetrahedron_quality(const double *points, const int *tet) {
  const double v = tetrahedron_volume(points, tet);
  const Corners c = corners_of(points, tet);
  double s = 0.0;
  for (const auto &pair : kPairs) s += distance_point_to_point_sq(c.p[pair[0]], c.p[pair[1]]);
  // Quality is 12(3V)^(2/3)/S, with S the sum of squared edge lengths. For a regular tetrahedron
  // with edge 1, V ≈ 0.11785, (3V)^(2/3) = 0.5 and S = 6, which gives 1.
  if (s < kTetEps) return 0.0;
  // Flat or inverted cells, including those with negative volume, score 0.
  if (v < kTetEps) return 0.0;
  return 12.0 * std::pow(3.0 * v, 2.0 / 3.0) / s;
}

double tetrahedron_min_angle(const double *points, const int *tet) {
  double normals[4][3];
  // One degenerate face leaves every angle undefined, so NaN is returned.
  if (!face_normals(corners_of(points, tet), normals)) return kNaN;
  double best = dihedral(normals, 0);
  for (int p = 1; p < 6; ++p) {
    const double angle = dihedral(normals, p);
    if (angle < best) best = angle;
  }
  return best;
}

double tetrahedron_max_angle(const double *points, const int *tet) {
  double normals[4][3];
  if (!face_normals(corners_of(points, tet), normals)) return kNaN;
  double best = dihedral(normals, 0);
  for (int p = 1; p < 6; ++p) {
    const double angle = dihedral(normals, p);
    if (angle > best) best = angle;
  }
  return best;
}

void tetrahedron_angles(const double *points, const int *tet, double *angles) {
  double normals[4][3];
  const bool ok = face_normals(corners_of(points, tet), normals);
  // angles must hold six values, and all six become NaN together when any face is degenerate.
  for (int p = 0; p < 6; ++p) angles[p] = ok ? dihedral(normals, p) : kNaN;
}

double tetrahedron_height(const double *points, const int *tet, int k) {
  return height_of(corners_of(points, tet), k);
}

double tetrahedron_min_height(const double *points, const int *tet) {
  const Corners c = corners_of(points, tet);
  double best = height_of(c, 0);
  for (int k = 1; k < 4; ++k) {
    const double h = height_of(c, k);
    if (h < best) best = h;
  }
  return best;
}

bool tetrahedron_is_plane(const double *points, const int *tet, double q) {
  // Example: with q = 0.1, a quality of 0.05 counts as plane and one of 0.2 does not.
  return q > std::fabs(tetrahedron_quality(points, tet));
}

bool tetrahedron_is_cover(const double *points, const int *tet, double q, double a) {
  // The comparison is negated so that a NaN quality also gives false.
  if (!(q > std::fabs(tetrahedron_quality(points, tet)))) return false;
  double normals[4][3];
  if (!face_normals(corners_of(points, tet), normals)) return false;
  int count = 0;
  // Counts the face pairs whose normals lie within angle a of each other; exactly two such pairs
  // are required.
  for (const auto &pair : kPairs)
    if (std::fabs(vecang(normals[pair[0]], normals[pair[1]])) < a) ++count;
  return count == 2;
}

int tetrahedron_is_sliver(const double *points, const int *tet, double r, double t, int *pair) {
  const Corners c = corners_of(points, tet);
  bool measured = false;
  double d2 = 0.0;
  // Finds the closest of the three opposite-edge pairs and records its index in *pair, which may
  // be written even when the result is 0.
  for (int i = 0; i < 3; ++i) {
    const int *e = kEdges[i], *o = kEdges[i + 3];
    double pq[3];
    // Pairs for which find_n_for_two_lines finds no connecting vector are skipped; if none is
    // found the cell is not a sliver.
    if (!find_n_for_two_lines(c.p[e[0]], c.p[e[1]], c.p[o[0]], c.p[o[1]], nullptr, nullptr, pq, nullptr, nullptr))
      continue;
    const double len = vecsln(pq);
    if (!measured || len < d2) {
      d2 = len;
      measured = true;
      if (pair) *pair = i;
    }
  }
  if (!measured) return 0;
  double m = 0.0;
  for (const auto &e : kEdges) {
    const double len = distance_point_to_point_sq(c.p[e[0]], c.p[e[1]]);
    if (len > m) m = len;
  }
  if (m < kTetEps) return 0;
  // d2 and m are compared as squares. Example: with r = 0.1 and a longest edge of 1, the opposite
  // edges must be closer than 0.1.
  if (d2 / m >= r * r) return 0;
  for (int k = 0; k < 4; ++k) {
    double l0, l1, l2, h;
    if (!triangle_barycentric_coords(c.p[kFaces[k][0]], c.p[kFaces[k][1]], c.p[kFaces[k][2]], c.p[k], &l0, &l1, &l2,
                                     &h))
      return 0;
    // A corner that projects inside its opposite face within tolerance t rejects the cell, and so
    // does a failed projection.
    if (l0 >= -t && l1 >= -t && l2 >= -t) return 0;
  }
  return 1;
}

// The centre x solves 2(P − D)·x = |P|² − |D|² for P = A, B, C, the planes of points equally far
// from D and P; the radius is vecdiff of D and x.
int tetrahedron_circumscribed_sphere(const double *A, const double *B, const double *C, const double *D,
                                     double *centre, double *radius) {
  double r1[3], r2[3], r3[3], rhs[3], x[3];
  for (int k = 0; k < 3; ++k) {
    r1[k] = 2.0 * (A[k] - D[k]);
    r2[k] = 2.0 * (B[k] - D[k]);
    r3[k] = 2.0 * (C[k] - D[k]);
  }
  const double dd = vecsln(D);
  rhs[0] = vecsln(A) - dd;
  rhs[1] = vecsln(B) - dd;
  rhs[2] = vecsln(C) - dd;
  // The centre is set to NaN before solving, so a singular system leaves NaN there; a null centre
  // or radius is skipped.
  if (centre) vecnan(centre);
  if (!m3_3v(r1, r2, r3, rhs, x)) {
    if (radius) *radius = kNaN;
    return 0;
  }
  if (centre) vecmov(centre, x);
  if (radius) *radius = vecdiff(D, x);
  return 1;
}

// Each face plane is given by its centroid g and normal n. The centre x has equal distances
// n_k·(g_k − x) to all four planes, so subtracting face 3's equation gives three rows (n_k −
// n_3)·x = n_k·g_k − n_3·g_3, and the radius is that common distance to face 3.
int tetrahedron_inscribed_sphere(const double *P0, const double *P1, const double *P2, const double *P3,
                                 double *centre, double *radius) {
  const double *p[4] = {P0, P1, P2, P3};
  double g[4][3], n[4][3];
  for (int k = 0; k < 4; ++k) {
    const double *a = p[kFaces[k][0]], *b = p[kFaces[k][1]], *c = p[kFaces[k][2]];
    for (int j = 0; j < 3; ++j) g[k][j] = (a[j] + b[j] + c[j]) / 3.0;
    // A degenerate face returns 0 before centre and radius are touched.
    if (triangle_normal(a, b, c, n[k]) != 0) return 0;
  }
  double rows[3][3], rhs[3], x[3];
  const double g3n3 = vecmls(g[3], n[3]);
  for (int k = 0; k < 3; ++k) {
    vecdec(vecmov(rows[k], n[k]), n[3]);
    rhs[k] = vecmls(g[k], n[k]) - g3n3;
  }
  if (centre) vecnan(centre);
  if (!m3_3v(rows[0], rows[1], rows[2], rhs, x)) {
    if (radius) *radius = kNaN;
    return 0;
  }
  if (centre) vecmov(centre, x);
  if (radius) {
    double gx[3];
    vecdec(vecmov(gx, g[3]), x);
    *radius = vecmls(gx, n[3]);
  }
  return 1;
}

// Solves X − P3 = l0(P0 − P3) + l1(P1 − P3) + l2(P2 − P3), and l[3] makes the sum 1; for example,
// X = P3 gives 0, 0, 0, 1.
int tetrahedron_barycentric_coords(const double *P0, const double *P1, const double *P2, const double *P3,
                                   const double *X, double *l) {
  double c0[3], c1[3], c2[3], b[3], x[3];
  vecdec(vecmov(c0, P0), P3);
  vecdec(vecmov(c1, P1), P3);
  vecdec(vecmov(c2, P2), P3);
  vecdec(vecmov(b, X), P3);
  // On a singular system l is left unchanged and 0 is returned.
  if (!m3_3h(c0, c1, c2, b, x)) return 0;
  l[0] = x[0];
  l[1] = x[1];
  l[2] = x[2];
  l[3] = 1.0 - x[0] - x[1] - x[2];
  return 1;
}

// The second spelling forwards the arguments unchanged.
int tetrahedron_baricentric_coords(const double *P0, const double *P1, const double *P2, const double *P3,
                                   const double *X, double *l) {
  return tetrahedron_barycentric_coords(P0, P1, P2, P3, X, l);
}
