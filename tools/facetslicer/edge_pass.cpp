/*
 * Classifies the edges that border a selected face against the cutting surface and appends a point
 * for each inner crossing. chop_edges_by_surface first resets cuts to one CUT_NONE entry per edge,
 * so every skipped edge keeps point -1. Each new point is written into fresh's buffers at index
 * count and is numbered npoints + count in the output. size_new_points resizes the buffers so they
 * are capacity points long before any write.
 */
#include "tools/facetslicer/edge_pass.h"

#include <cstddef>

#include "tools/facetslicer/cut_classification.h"

namespace facetslicer {

namespace {

// A missing face (-1) is never selected, so the flag array is never read at -1.
bool face_selected(int face, const int *face_flags) { return face >= 0 && face_flags[face] > 0; }

// The first dim coordinates of a point, the missing ones 0.
void load_point(const double *points, int dim, int index, double x[3]) {
  // Points with dim < 3 are padded with zeros, so the classification always works in 3-D.
  for (int i = 0; i < 3; ++i) x[i] = i < dim ? points[static_cast<long long>(index) * dim + i] : 0.0;
}

// Keeps the arrays `capacity` points long.
void size_new_points(NewPoints *fresh, int dim) {
  const std::size_t n = static_cast<std::size_t>(fresh->capacity);
  if (fresh->points->size() < n * dim) fresh->points->resize(n * dim);
  if (fresh->edges != nullptr && fresh->edges->size() < n) fresh->edges->resize(n);
  if (fresh->params != nullptr && fresh->params->size() < n) fresh->params->resize(n);
}

// Room for one more point: the capacity grows by the step when the count
// plus one reaches it.
void reserve_new_point(NewPoints *fresh, int dim, int growth) {
  while (fresh->count + 1 >= fresh->capacity) fresh->capacity += growth > 0 ? growth : 1;
  // Example: with growth 100, capacity 100 and count 99, count + 1 reaches 100, so capacity
  // becomes 200 and the arrays grow to 200 points. A growth of 0 or less steps by 1.
  size_new_points(fresh, dim);
}

}  // namespace

int chop_edges_by_surface(int nedges, const int *edges, int npoints, const double *points, int dim,
                          const int *edge_faces, const int *face_flags, const double coef[5], double eps,
                          int growth, std::vector<EdgeCut> *cuts, NewPoints *fresh) {
  cuts->assign(nedges, EdgeCut{});
  // Applies the caller's starting capacity before the first point is written.
  size_new_points(fresh, dim);
  for (int i = 0; i < nedges; ++i) {
    if (!face_selected(edge_faces[2 * i], face_flags) && !face_selected(edge_faces[2 * i + 1], face_flags))
      continue;
    const int u = edges[2 * i], v = edges[2 * i + 1];
    double P0[3], P1[3], t = 0;
    load_point(points, dim, u, P0);
    load_point(points, dim, v, P1);
    switch (culculate_distance_on_edge(coef, P0, P1, &t, eps)) {
      case CUT_AT_FIRST: (*cuts)[i] = {u, CUT_AT_FIRST}; break;
      case CUT_AT_SECOND: (*cuts)[i] = {v, CUT_AT_SECOND}; break;
      case CUT_INNER: {
        reserve_new_point(fresh, dim, growth);
        const int k = fresh->count++;
        double *x = fresh->points->data() + static_cast<std::size_t>(k) * dim;
        // Coordinates past the third are written as 0.
        for (int c = 0; c < dim; ++c) x[c] = c < 3 ? P0[c] + t * (P1[c] - P0[c]) : 0.0;
        if (fresh->edges != nullptr) (*fresh->edges)[k] = i;
        if (fresh->params != nullptr) (*fresh->params)[k] = t;
        (*cuts)[i] = {npoints + k, CUT_INNER};
        break;
      }
      default: break;
    }
  }
  return 0;
}

}  // namespace facetslicer
