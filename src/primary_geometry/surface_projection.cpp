#include "src/primary_geometry/surface_projection.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "src/primary_geometry/intersections.h"
#include "src/primary_geometry/point_projection.h"
#include "utils/adt.h"
#include "utils/triangle_measures.h"
#include "utils/vector_kernels.h"

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

const double *at(const double *a, int i) { return a + 3 * static_cast<std::size_t>(i); }
const int *at(const int *a, int i) { return a + 3 * static_cast<std::size_t>(i); }

double nothing(double *nearest, double *vector) {
  if (nearest != nullptr) vecnan(nearest);
  if (vector != nullptr) vecnan(vector);
  return NaN;
}

bool admitted(const int *mask, int i) { return mask == nullptr || mask[i] != 0; }

bool anyAdmitted(const int *mask, int n) {
  if (mask == nullptr) return n > 0;
  for (int i = 0; i < n; ++i)
    if (mask[i] != 0) return true;
  return false;
}

// The projection of P onto one triangle.
struct Projection {
  double sq = 1e10;  // squared distance; the scan starts from 1e10
  int tri = -1;
  double point[3] = {0, 0, 0};
  double bary[3] = {0, 0, 0};
};

// The best projection found so far.
using Nearest = Projection;

struct TriangleSet {
  const double *points;
  const double *point_normals;
  const int *tris;
  const double *tri_normals;
  const int *neighbours;
};

Projection project(const double *P, const TriangleSet &set, int i) {
  Projection p;
  const double *normal = set.tri_normals != nullptr ? at(set.tri_normals, i) : nullptr;
  p.sq = project_point_to_triangle_b_sq(P, set.points, at(set.tris, i), normal, p.point, nullptr, p.bary);
  p.tri = i;
  return p;
}

// The projection becomes the best when closer by more than 1e-10 (so the
// first of equally near triangles stays).
void takeIfNearer(const Projection &p, Nearest *best) {
  if (p.sq < best->sq - 1e-10) *best = p;
}

void consider(const double *P, const TriangleSet &set, int i, Nearest *best) { takeIfNearer(project(P, set, i), best); }

// Normal of triangle i: the given one, or its unit normal (zero when it is
// degenerate).
void triangleNormal(const TriangleSet &set, int i, double *n) {
  if (set.tri_normals != nullptr) {
    vecmov(n, at(set.tri_normals, i));
    return;
  }
  const int *t = at(set.tris, i);
  if (triangle_normal(at(set.points, t[0]), at(set.points, t[1]), at(set.points, t[2]), n) != 0) vecnll(n);
}

// Distance, sign and outputs from the best projection.
double finish(const double *P, const TriangleSet &set, const Nearest &best, double *nearest, double *vector) {
  if (best.tri < 0) return nothing(nearest, vector);
  double distance = std::sqrt(best.sq);
  if (nearest != nullptr) vecmov(nearest, best.point);

  double N[3];
  triangleNormal(set, best.tri, N);
  int small = 0, k = 0;
  for (int i = 0; i < 3; ++i)
    if (best.bary[i] < 1e-8) ++small;
  if (best.bary[2] < 1e-8)
    k = 2;
  else if (best.bary[1] < 1e-8)
    k = 1;
  const int *t = at(set.tris, best.tri);
  if (small == 2 && set.point_normals != nullptr) {
    vecnll(N);
    for (int i = 0; i < 3; ++i) {
      double w[3];
      vecadd(N, vecmul(vecmov(w, at(set.point_normals, t[i])), best.bary[i]));
    }
    vecnrm(N);
  } else if (small == 1 && set.neighbours != nullptr) {
    const int j = set.neighbours[3 * static_cast<std::size_t>(best.tri) + k];
    if (j >= 0) {
      double other[3];
      triangleNormal(set, j, other);
      vecnrm(vecadd(N, other));
    }
  }

  double w[3];
  vecdec(vecmov(w, P), best.point);
  if (vecmls(w, N) < 0) distance = -distance;
  if (vector != nullptr) {
    if (std::fabs(distance) <= 1e-10)
      vecmov(vector, N);
    else
      vecmul(vecmov(vector, w), 1.0 / distance);
  }
  return distance;
}

// The tree's candidates give the value of the scan of all triangles in index
// order. Let U be a squared distance reached by some triangle and Q > U a
// bound, not above the scan's start, such that no triangle lies at a squared
// distance in [Q - 1e-10, Q). Every triangle nearer than Q is then nearer by
// more than the scan's margin than every other one: the others can neither
// replace it nor keep it out, and scanning in index order only the triangles
// whose boxes meet the box of half-width sqrt(Q) around P gives the same
// nearest triangle as the scan of all.

constexpr double kScanStart = 1e10;

struct TreeSearch {
  const double *P;
  int ntris;
  const TriangleSet &set;
  const int *mask;
  Adt *tree;
  double margin;                   // every box holds its triangle grown by this much
  std::vector<Projection> *found;  // the projections of the last query
  double searched = 0;             // its half-width
};

// Distance from P within which the last query found every triangle.
double covered(const TreeSearch &s) { return s.searched + s.margin; }

// Projects P onto the admitted triangles whose boxes meet P - h .. P + h.
void projectAround(TreeSearch *s, double h) {
  double a[3], b[3];
  for (int k = 0; k < 3; ++k) {
    a[k] = s->P[k] - h;
    b[k] = s->P[k] + h;
  }
  int *items = nullptr;
  const int count = adt_search(&items, a, b, s->tree);
  s->found->clear();
  for (int c = 0; c < count; ++c)
    if (items[c] >= 0 && items[c] < s->ntris && admitted(s->mask, items[c]))
      s->found->push_back(project(s->P, s->set, items[c]));
  s->searched = h;
}

// The smallest squared distance found below the scan's start, or NaN.
double lowest(const std::vector<Projection> &found) {
  double low = NaN;
  for (const Projection &p : found)
    if (p.sq < kScanStart && (std::isnan(low) || p.sq < low)) low = p.sq;
  return low;
}

// The half-width around P beyond which a box holds the whole tree (not
// finite for a tree of boxes that are not).
double wholeTree(const TreeSearch &s) {
  double reach = 0;
  for (int k = 0; k < 3; ++k) {
    const double d = std::max(std::fabs(s.P[k] - s.tree->bbox[k]), std::fabs(s.P[k] - s.tree->bbox[3 + k]));
    reach = std::isnan(d) ? d : std::max(reach, d);
  }
  return reach;
}

// A squared distance that some triangle reaches: the nearest of those whose
// boxes meet the box of half-width `first` around P, else of those in a box
// that doubles until it holds one. NaN when the box holds the whole tree
// first.
double reachedDistance(TreeSearch *s, double first) {
  projectAround(s, first);
  double low = lowest(*s->found);
  if (!std::isnan(low)) return low;
  const double reach = wholeTree(*s);
  if (!std::isfinite(reach)) return NaN;
  for (double h = std::max(reach / std::sqrt(static_cast<double>(s->tree->nitems)), 2 * first); h > 0 && h < reach;
       h *= 2) {
    projectAround(s, h);
    low = lowest(*s->found);
    if (!std::isnan(low)) return low;
  }
  return NaN;
}

// The scan's result from the tree's candidates; false when the caller must
// scan all triangles. The first query covers the distance that the last
// search needed: near points need about the same, and one query then does.
bool scanByTree(TreeSearch *s, Nearest *best) {
  thread_local double lastRadius = 0;
  const double first = std::max(0.0, lastRadius - s->margin);
  if (s->tree->nitems < 1 || s->tree->bbox.size() < 6) return false;
  for (int k = 0; k < 3; ++k)
    if (!std::isfinite(s->P[k])) return false;
  const double U = reachedDistance(s, first);
  if (std::isnan(U)) return false;
  // Rounding of the projections: relative in the distance, and absolute at
  // the scale of the coordinates for the nearest points.
  double scale = 0;
  for (int k = 0; k < 3; ++k)
    scale = std::max({scale, std::fabs(s->P[k]), std::fabs(s->tree->bbox[k]), std::fabs(s->tree->bbox[3 + k])});
  double slack = std::max(1e-9, U * 1e-6);
  for (int attempt = 0; attempt < 4; ++attempt, slack *= 64) {
    const double Q = U + slack;
    if (!(Q <= kScanStart)) return false;
    const double radius = std::sqrt(Q) * (1 + 1e-12) + 1e-12 * scale;
    // A wider query holds every triangle that this one would.
    if (!(covered(*s) >= radius)) projectAround(s, radius - s->margin);
    bool separated = true;
    for (const Projection &p : *s->found)
      if (p.sq >= Q - 1e-10 && p.sq < Q) separated = false;
    if (!separated) continue;
    std::sort(s->found->begin(), s->found->end(), [](const Projection &a, const Projection &b) { return a.tri < b.tri; });
    for (const Projection &p : *s->found) takeIfNearer(p, best);
    lastRadius = radius;
    return true;
  }
  return false;
}

}  // namespace

double project_point_to_tris_sign_adt_margin(const double *P, int ntris, const double *points,
                                             const double *point_normals, const int *tris, const double *tri_normals,
                                             const int *neighbours, const int *mask, Adt *tree, double margin,
                                             double *nearest, double *vector) {
  if (ntris < 1 || !anyAdmitted(mask, ntris)) return nothing(nearest, vector);
  const TriangleSet set{points, point_normals, tris, tri_normals, neighbours};
  Nearest best;
  thread_local std::vector<Projection> found;
  // A little less than the margin, so that rounding never widens it.
  const double safe = margin > 0 && std::isfinite(margin) ? margin * (1 - 1e-9) : 0.0;
  TreeSearch search{P, ntris, set, mask, tree, safe, &found};
  if (tree == nullptr || !scanByTree(&search, &best))
    for (int i = 0; i < ntris; ++i)
      if (admitted(mask, i)) consider(P, set, i, &best);
  return finish(P, set, best, nearest, vector);
}

double project_point_to_tris_sign_adt(const double *P, int ntris, const double *points, const double *point_normals,
                                      const int *tris, const double *tri_normals, const int *neighbours,
                                      const int *mask, Adt *tree, double *nearest, double *vector) {
  return project_point_to_tris_sign_adt_margin(P, ntris, points, point_normals, tris, tri_normals, neighbours, mask,
                                               tree, 0.0, nearest, vector);
}

double project_point_to_tris_sign(const double *P, int ntris, const double *points, const double *point_normals,
                                  const int *tris, const double *tri_normals, const int *neighbours, const int *mask,
                                  double *nearest, double *vector) {
  return project_point_to_tris_sign_adt(P, ntris, points, point_normals, tris, tri_normals, neighbours, mask, nullptr,
                                        nearest, vector);
}

double project_point_to_tris_sign_list(const double *P, int length, const double *points, const double *point_normals,
                                       const int *tris, const double *tri_normals, const int *neighbours,
                                       const int *list, double *nearest, double *vector) {
  if (list == nullptr)
    return project_point_to_tris_sign_adt(P, length, points, point_normals, tris, tri_normals, neighbours, nullptr,
                                          nullptr, nearest, vector);
  if (length < 1) return nothing(nearest, vector);
  const TriangleSet set{points, point_normals, tris, tri_normals, neighbours};
  Nearest best;
  // The first listed triangle is the start, whatever its distance.
  best.sq = std::numeric_limits<double>::infinity();
  consider(P, set, list[0], &best);
  if (best.tri < 0) return nothing(nearest, vector);
  for (int c = 1; c < length; ++c) consider(P, set, list[c], &best);
  return finish(P, set, best, nearest, vector);
}

double project_point_to_tris_along_line_sign(const double *P, const double *d, int ntris, const double *points,
                                             const double * /*point_normals*/, const int *tris,
                                             const double * /*tri_normals*/, const int *mask, double *X, double *D,
                                             int *index) {
  if (X != nullptr) vecnan(X);
  if (D != nullptr) vecnan(D);
  if (index != nullptr) *index = -1;
  if (ntris < 1 || !anyAdmitted(mask, ntris)) return NaN;

  int hit = -1;
  double bestT = 0, crossing[3] = {0, 0, 0};
  for (int i = 0; i < ntris; ++i) {
    if (!admitted(mask, i)) continue;
    const int *t = at(tris, i);
    const double *V[3] = {at(points, t[0]), at(points, t[1]), at(points, t[2])};
    double b[3], param;
    if (point_on_the_triangle_plane(V[0], V[1], V[2], P, d, &b[0], &b[1], &b[2], &param) != 0) continue;
    if (!(b[0] >= 0 && b[1] >= 0 && b[2] >= 0)) continue;
    if (hit >= 0 && !(std::fabs(param) < std::fabs(bestT))) continue;
    hit = i;
    bestT = param;
    for (int k = 0; k < 3; ++k) crossing[k] = b[0] * V[0][k] + b[1] * V[1][k] + b[2] * V[2][k];
  }
  if (hit < 0) return NaN;
  if (X != nullptr) vecmov(X, crossing);
  if (D != nullptr) {
    if (std::fabs(bestT) > 1e-10) {
      for (int k = 0; k < 3; ++k) D[k] = (P[k] - crossing[k]) / bestT;
    } else {
      vecnll(D);
    }
  }
  if (index != nullptr) *index = hit;
  return bestT;
}

double project_point_to_tris_along_line_sign_list(const double *, const double *, int, const double *, const double *,
                                                  const int *, const double *, const int *, double *, double *, int *) {
  return 0;
}
