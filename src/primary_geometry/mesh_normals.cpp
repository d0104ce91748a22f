/*
 * Computes a normal for each mesh point from the corner triangles of the faces around it.
 * list_normals_int_point gives three angle-weighted corner normals for each face occurrence of the
 * point. mean_normal averages them, and best_normal searches for the shortest x with x.n at least
 * about 1 for all of them. The compute_ functions zero the output, skip points in no face and
 * reuse one list buffer across points.
 */
#include "src/primary_geometry/mesh_normals.h"

#include <cmath>
#include <cstdio>

#include "utils/int_arrays.h"
#include "utils/log.h"
#include "utils/small_solvers.h"
#include "utils/triangle_measures.h"
#include "utils/vector_kernels.h"

namespace {

// Sentinel start of best; compute_mesh_best_normals compares the result against it to tell that no
// candidate passed.
const double BEST_START[3] = {1e10, 1e10, 1e10};

// The corner triangle (r, q, s) of a face: its normal and the angle at q.
WeightedNormal cornerNormal(const double *r, const double *q, const double *s) {
  WeightedNormal w;
  triangle_normal(r, q, s, w.normal);  // stays zero when degenerate
  double a[3], b[3];
  // a = r - q and b = s - q, so the weight is the angle between the two sides leaving q.
  vecdec(vecmov(a, r), q);
  vecdec(vecmov(b, s), q);
  w.weight = vecang(a, b);
  return w;
}

// Replaces best by x when x sees every normal of the list and is not longer.
void tryCandidate(const WeightedNormal *list, int length, const double *x, double *best) {
  for (int m = 0; m < length; ++m)
    if (!(vecmls(list[m].normal, x) >= 0.9999999999)) return;
  const double sq = vecsln(x);
  if (!std::isfinite(sq)) return;
  if (sq <= vecsln(best)) vecmov(best, x);
}

}  // namespace

void list_normals_int_point(const double *points, int p, const std::vector<int> *faces, const int *face_sizes,
                            const std::vector<int> *point_faces, const int *point_face_counts,
                            std::vector<WeightedNormal> *list, int *length) {
  const int count = point_face_counts[p];
  list->assign(3 * static_cast<size_t>(count), WeightedNormal{});
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const int f = point_faces[p][i];
    const int m = face_sizes[f];
    const int *face = faces[f].data();
    const int a = in_array_int(p, face, m);
    if (a < 0) die_on_line(98, "src/primary_geometry/mesh_normals");
    // The index is wrapped twice so negative offsets work: a = 0, m = 4, offset -2 gives 2. The
    // three corners below are at p's next vertex, at p and at its previous vertex.
    auto at = [&](int offset) { return points + 3 * static_cast<size_t>(face[((a + offset) % m + m) % m]); };
    (*list)[n++] = cornerNormal(at(0), at(1), at(2));
    (*list)[n++] = cornerNormal(at(-1), at(0), at(1));
    (*list)[n++] = cornerNormal(at(-2), at(-1), at(0));
  }
  *length = n;
}

// Each normal is made unit length first, so a corner's share depends on its angle only.
void mean_normal(const WeightedNormal *list, int length, double *normal) {
  vecnll(normal);
  for (int i = 0; i < length; ++i) {
    double u[3];
    vecnrm(vecmov(u, list[i].normal));
    vecadd(normal, vecmul(u, list[i].weight));
  }
  vecnrm(normal);
}

int solve_3normals_system(const double *n1, const double *n2, const double *n3, double *x) {
  static const double ones[3] = {1, 1, 1};
  return m3_3v(n1, n2, n3, ones, x);
}

void best_normal(WeightedNormal *list, int length, double *normal) {
  double best[3];
  vecmov(best, BEST_START);
  double x[3];
  for (int i = 0; i < length; ++i)
    for (int j = i + 1; j < length; ++j)
      for (int k = j + 1; k < length; ++k) {
        // Normalising here reaches every entry once length is 3 or more, so the pair and single
        // loops below see unit normals.
        vecnrm(list[i].normal);
        vecnrm(list[j].normal);
        vecnrm(list[k].normal);
        if (solve_3normals_system(list[i].normal, list[j].normal, list[k].normal, x))
          tryCandidate(list, length, x, best);
      }
  for (int i = 0; i < length; ++i)
    for (int j = i + 1; j < length; ++j) {
      // For unit normals, x = (ni + nj) / (1 + g) meets both at x.n = 1: ni = (1,0,0) and nj =
      // (0,1,0) give g = 0 and x = (1,1,0). Near-equal normals are skipped, since x would be ni,
      // which is tried below.
      const double g = vecmls(list[i].normal, list[j].normal);
      if (std::fabs(g - 1) < 1e-12) continue;
      vecadd(vecmov(x, list[i].normal), list[j].normal);
      for (double &c : x) c = c / (g + 1);
      tryCandidate(list, length, x, best);
    }
  // A single normal passes only when every entry lies within the tolerance of it.
  for (int i = 0; i < length; ++i) tryCandidate(list, length, list[i].normal, best);
  vecmov(normal, best);
}

void compute_mesh_mean_normals(const double *points, int npoints, const std::vector<int> *faces, const int *face_sizes,
                               int /*nfaces*/, const std::vector<int> *point_faces, const int *point_face_counts,
                               std::vector<double> *normals) {
  normals->assign(3 * static_cast<size_t>(npoints), 0.0);
  std::vector<WeightedNormal> list;
  for (int p = 0; p < npoints; ++p) {
    if (point_face_counts[p] == 0) continue;
    int length = 0;
    list_normals_int_point(points, p, faces, face_sizes, point_faces, point_face_counts, &list, &length);
    mean_normal(list.data(), length, normals->data() + 3 * static_cast<size_t>(p));
  }
}

void compute_mesh_best_normals(const double *points, int npoints, const std::vector<int> *faces, const int *face_sizes,
                               int /*nfaces*/, const std::vector<int> *point_faces, const int *point_face_counts,
                               const int *mask, std::vector<double> *normals) {
  normals->assign(3 * static_cast<size_t>(npoints), 0.0);
  int most = 0;
  for (int p = 0; p < npoints; ++p)
    if (point_face_counts[p] > most) most = point_face_counts[p];
  std::printf("Max amount of normals in point: %d\n", most);

  static const double zero[3] = {0, 0, 0};
  std::vector<WeightedNormal> list;
  for (int p = 0; p < npoints; ++p) {
    if ((mask != nullptr && mask[p] == 0) || point_face_counts[p] == 0) continue;
    int length = 0;
    list_normals_int_point(points, p, faces, face_sizes, point_faces, point_face_counts, &list, &length);
    double x[3];
    best_normal(list.data(), length, x);
    // x is written only when it is neither the start value (no candidate passed) nor zero.
    if (veceq(x, BEST_START) != 0 && veceq(x, zero) != 0) vecmov(normals->data() + 3 * static_cast<size_t>(p), x);
  }
}
