#include "src/primary_geometry/surface_projection.h"

#include <cmath>
#include <cstddef>
#include <limits>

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

// The best projection found so far.
struct Nearest {
  double sq = 1e10;
  int tri = -1;
  double point[3] = {0, 0, 0};
  double bary[3] = {0, 0, 0};
};

struct TriangleSet {
  const double *points;
  const double *point_normals;
  const int *tris;
  const double *tri_normals;
  const int *neighbours;
};

// Projects P onto triangle i; it becomes the best when closer by more than
// 1e-10 (so the first of equally near triangles stays).
void consider(const double *P, const TriangleSet &set, int i, Nearest *best) {
  double point[3], bary[3];
  const double *normal = set.tri_normals != nullptr ? at(set.tri_normals, i) : nullptr;
  const double sq = project_point_to_triangle_b_sq(P, set.points, at(set.tris, i), normal, point, nullptr, bary);
  if (!(sq < best->sq - 1e-10)) return;
  best->sq = sq;
  best->tri = i;
  vecmov(best->point, point);
  vecmov(best->bary, bary);
}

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

}  // namespace

double project_point_to_tris_sign_adt(const double *P, int ntris, const double *points, const double *point_normals,
                                      const int *tris, const double *tri_normals, const int *neighbours,
                                      const int *mask, Adt *tree, double *nearest, double *vector) {
  if (ntris < 1 || !anyAdmitted(mask, ntris)) return nothing(nearest, vector);
  const TriangleSet set{points, point_normals, tris, tri_normals, neighbours};
  Nearest best;
  if (tree != nullptr) {
    int *found = nullptr;
    const int count = adt_search(&found, P, P, tree);
    for (int c = 0; c < count; ++c)
      if (found[c] >= 0 && found[c] < ntris && admitted(mask, found[c])) consider(P, set, found[c], &best);
  }
  if (best.tri < 0)
    for (int i = 0; i < ntris; ++i)
      if (admitted(mask, i)) consider(P, set, i, &best);
  return finish(P, set, best, nearest, vector);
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
