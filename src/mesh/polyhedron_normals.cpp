/*
 * Computes unit face normals and angle-weighted point normals for a triangle surface. The topology
 * is rebuilt to get the point-to-triangle lists. When the build leaves none, the lists are built
 * locally. Triangles naming missing points stop the work with every normal left zero.
 */
#include "src/mesh/polyhedron_normals.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "utils/int_arrays.h"
#include "utils/log.h"
#include "utils/triangle_measures.h"
#include "utils/vector_kernels.h"

void polyhedron_compute_point_normals(Polyhedron *surface) {
  const int status = surface->nfaces > 0 ? polyhedron_reconstruct(surface, nullptr) : POLYHEDRON_SUCCESS;
  const size_t np = static_cast<size_t>(std::max(surface->npoints, 0));
  const size_t nf = static_cast<size_t>(std::max(surface->nfaces, 0));
  surface->point_normals.assign(3 * np, 0.0);
  surface->face_normals.assign(3 * nf, 0.0);
  if (status == POLYHEDRON_NOTHING_TO_BUILD) return;  // triangles naming missing points

  // A failed build leaves no point lists; the normals then walk lists of
  // their own.
  std::vector<int> ownCounts;
  std::vector<std::vector<int>> ownLists;
  const std::vector<int> *counts = &surface->point_face_counts;
  const std::vector<std::vector<int>> *lists = &surface->point_faces;
  // Lists sized differently from the points mean there are none to use, as after a conflict or for
  // a surface with no triangles that was never rebuilt.
  if (counts->size() != np || lists->size() != np) {
    _polyhedron_point_face_lists(surface, &ownCounts, &ownLists);
    counts = &ownCounts;
    lists = &ownLists;
  }

  const double *pts = surface->points.data();
  for (size_t t = 0; t < nf; ++t) {
    const int *v = surface->faces.data() + 3 * t;
    double *n = surface->face_normals.data() + 3 * t;
    if (triangle_normal(pts + 3 * static_cast<size_t>(v[0]), pts + 3 * static_cast<size_t>(v[1]),
                        pts + 3 * static_cast<size_t>(v[2]), n) != 0)
      vecnll(n);
  }

  for (size_t p = 0; p < np; ++p) {
    if ((*counts)[p] < 1) continue;
    double *sum = surface->point_normals.data() + 3 * p;
    for (int t : (*lists)[p]) {
      const int *v = surface->faces.data() + 3 * static_cast<size_t>(t);
      // This is p's corner in triangle t; the lists come from the same triangles, so a miss means
      // they disagree and is treated as fatal.
      const int e = in_array_int(static_cast<int>(p), v, 3);
      if (e < 0) die_on_line(647, "src/mesh/polyhedron");
      const double *at = pts + 3 * static_cast<size_t>(v[e]);
      double a[3], b[3], w[3];
      vecdec(vecmov(a, pts + 3 * static_cast<size_t>(v[(e + 1) % 3])), at);
      vecdec(vecmov(b, pts + 3 * static_cast<size_t>(v[(e + 2) % 3])), at);
      // Each face normal is weighted by its corner angle at p; a right-angle corner adds pi/2
      // times the normal before the sum is normalised.
      vecmul(vecmov(w, surface->face_normals.data() + 3 * static_cast<size_t>(t)), vecang(a, b));
      vecadd(sum, w);
    }
    vecnrm(sum);
  }
}
