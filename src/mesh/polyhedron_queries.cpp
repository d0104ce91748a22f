/*
 * Reads a built Polyhedron: edge-length statistics, closedness, edge and triangle look-ups by
 * point indices, and boundary masks. The look-ups go through the per-point lists and the masks
 * through the per-triangle neighbours. Both check array sizes, so an unbuilt record gives -1 or
 * all-zero masks instead of reading past the arrays.
 */
#include "src/mesh/polyhedron_queries.h"

#include <algorithm>
#include <cstddef>

#include "utils/comparators.h"
#include "utils/distance_measures.h"

namespace {

bool builtNeighbours(const Polyhedron *s) {
  return s->nfaces > 0 && s->face_neighbours.size() >= 3 * static_cast<size_t>(s->nfaces) &&
         s->face_edges.size() >= 3 * static_cast<size_t>(s->nfaces);
}

}  // namespace

int polyhedron_compute_edge_lengths(Polyhedron *surface) {
  if (surface->nedges < 1) return 0;
  double lo = 0, hi = 0, sum = 0;
  for (int e = 0; e < surface->nedges; ++e) {
    const double *a = surface->points.data() + 3 * static_cast<size_t>(surface->edges[2 * static_cast<size_t>(e)]);
    const double *b = surface->points.data() + 3 * static_cast<size_t>(surface->edges[2 * static_cast<size_t>(e) + 1]);
    const double len = distance_point_to_point(a, b);
    // The first edge seeds both bounds.
    if (e == 0 || len < lo) lo = len;
    if (e == 0 || len > hi) hi = len;
    sum += len;
  }
  surface->min_edge_length = lo;
  surface->max_edge_length = hi;
  // nedges is at least 1 here, so the division is defined.
  surface->average_edge_length = sum / surface->nedges;
  return 0;
}

int polyhedron_is_unbounded_surface(const Polyhedron *surface) {
  // Reads only edge_faces, so a record with nedges 0 counts as closed.
  for (int e = 0; e < surface->nedges; ++e)
    if (surface->edge_faces[2 * static_cast<size_t>(e)] < 0 || surface->edge_faces[2 * static_cast<size_t>(e) + 1] < 0)
      return 0;
  return 1;
}

int polyhedron_find_edge2(const Polyhedron *surface, int a, int b) {
  // Only a is range-checked; b is only compared, so an out-of-range b finds nothing.
  if (a < 0 || a >= surface->npoints || static_cast<size_t>(a) >= surface->point_edges.size()) return -1;
  for (int e : surface->point_edges[a]) {
    const int lo = surface->edges[2 * static_cast<size_t>(e)], hi = surface->edges[2 * static_cast<size_t>(e) + 1];
    if ((lo == a && hi == b) || (lo == b && hi == a)) return e;
  }
  return -1;
}

int polyhedron_find_edge(const Polyhedron *surface, const int pair[2]) {
  return polyhedron_find_edge2(surface, pair[0], pair[1]);
}

int polyhedron_find_face(const Polyhedron *surface, const int tri[3]) {
  for (int k = 0; k < 3; ++k)
    if (tri[k] < 0 || tri[k] >= surface->npoints) return -1;
  if (static_cast<size_t>(tri[0]) >= surface->point_faces.size()) return -1;
  int want[3] = {tri[0], tri[1], tri[2]};
  _sort3inta(want);
  // Scanning tri[0]'s list suffices, since a match must have a corner there; the sorted copies
  // make the test independent of vertex order and of the build's rotation.
  for (int t : surface->point_faces[tri[0]]) {
    int have[3];
    std::copy_n(surface->faces.data() + 3 * static_cast<size_t>(t), 3, have);
    _sort3inta(have);
    if (have[0] == want[0] && have[1] == want[1] && have[2] == want[2]) return t;
  }
  return -1;
}

int polyhedron_get_boundary_points_mask(const Polyhedron *surface, int *mask) {
  std::fill_n(mask, std::max(surface->npoints, 0), 0);
  if (!builtNeighbours(surface)) return 0;
  int count = 0;
  for (int t = 0; t < surface->nfaces; ++t) {
    const int *v = surface->faces.data() + 3 * static_cast<size_t>(t);
    for (int k = 0; k < 3; ++k) {
      if (surface->face_neighbours[3 * static_cast<size_t>(t) + k] != -1) continue;
      // Side k lies opposite vertex k, so its ends are the other two vertices; count grows only
      // the first time a point is marked.
      for (int end : {v[(k + 1) % 3], v[(k + 2) % 3]}) {
        if (mask[end] == 0) ++count;
        mask[end] = 1;
      }
    }
  }
  return count;
}

void polyhedron_get_boundary_edges_mask(const Polyhedron *surface, int *mask) {
  std::fill_n(mask, std::max(surface->nedges, 0), 0);
  if (!builtNeighbours(surface)) return;
  for (size_t i = 0; i < 3 * static_cast<size_t>(surface->nfaces); ++i)
    if (surface->face_neighbours[i] == -1 && surface->face_edges[i] >= 0) mask[surface->face_edges[i]] = 1;
}
