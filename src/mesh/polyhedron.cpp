/*
 * Builds the edge topology of a triangle surface from its point and triangle arrays.
 * polyhedron_init copies the inputs and clears derived data. polyhedron_reconstruct then checks
 * the triangles and rotates each to put its smallest index first. It counting-sorts all triangle
 * sides by point pair and merges equal pairs into edges, recording the triangle on each side, then
 * derives per-triangle edges and neighbours and per-point edge and triangle lists. A directed side
 * seen twice is a conflict, reported through an optional handler, after which every derived array
 * is dropped.
 */
#include "src/mesh/polyhedron.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

#include "utils/heap_room.h"
#include "utils/large_arrays.h"
#include "utils/stable_sort.h"

namespace {

template <class T>
void release(std::vector<T> *v) {
  // Swapping with an empty vector releases the capacity as well, which clear() would keep.
  std::vector<T>().swap(*v);
}

// Drops everything the build derives.
void dropTopology(Polyhedron *s) {
  s->nedges = 0;
  release(&s->edges);
  release(&s->face_edges);
  release(&s->face_neighbours);
  release(&s->edge_faces);
  release(&s->point_edge_counts);
  release(&s->point_edges);
  release(&s->point_face_counts);
  release(&s->point_faces);
}

// The inputs are complete and every vertex names a point.
bool validTriangles(const Polyhedron *s) {
  // Only sizes are checked, so arrays longer than 3 values per item pass and the extra values are
  // ignored; only the first 3 * nfaces vertex entries are range-checked.
  if (s->npoints < 0 || s->points.size() < 3 * static_cast<size_t>(s->npoints)) return false;
  if (s->faces.size() < 3 * static_cast<size_t>(s->nfaces)) return false;
  for (size_t i = 0; i < 3 * static_cast<size_t>(s->nfaces); ++i)
    if (s->faces[i] < 0 || s->faces[i] >= s->npoints) return false;
  return true;
}

// Rotates a triangle, keeping its cyclic order, so that the first of its
// smallest vertices comes first.
void rotateSmallestFirst(int *v) {
  // Example: (5, 2, 7) gives k = 1 and becomes (2, 7, 5); on ties the earlier slot wins, so (1, 3,
  // 1) stays as it is.
  int k = 0;
  if (v[1] < v[k]) k = 1;
  if (v[2] < v[k]) k = 2;
  if (k == 0) return;
  const int a = v[k], b = v[(k + 1) % 3], c = v[(k + 2) % 3];
  v[0] = a;
  v[1] = b;
  v[2] = c;
}

// One triangle side: its pair (smaller, larger) and the triangle in the slot
// of its direction.
struct Side {
  int a, b;
  int face[2];
};

// Sides of all triangles, sorted by (smaller, larger) index with equal pairs
// in the order of creation (triangles ascending, sides 0, 1, 2 within each):
// a counting sort on the smaller index, which keeps that order, then a
// stable sort of each smaller index's sides on the larger one. The counting
// sort fills each index's run from its end, the sides taken from the last.
std::unique_ptr<Side[]> sortedSides(const Polyhedron *s) {
  const size_t n = 3 * static_cast<size_t>(s->nfaces);
  std::vector<size_t> start;
  assign_large_array(&start, static_cast<size_t>(s->npoints) + 1);
  for (size_t i = 0; i < n; i += 3) {
    const int *v = s->faces.data() + i;
    // Each side is counted under the smaller of its two ends; start has one extra slot so the
    // prefix sums below can close the last run.
    for (int m = 0; m < 3; ++m) ++start[std::min(v[m], v[(m + 1) % 3])];
  }
  // Inclusive prefix sums leave start[p] at the end of p's run. Example: the single triangle (0,
  // 1, 2) counts 2 sides under 0 and 1 under 1, giving start = {2, 3, 3}.
  for (int p = 0; p < s->npoints; ++p) start[p + 1] += start[p];
  auto sides = large_array_for_overwrite<Side>(n);
  // Walking triangles and sides backwards while decrementing start keeps creation order and leaves
  // start[p] at the beginning of p's run; in the example (2, 0) lands in slot 1, (1, 2) in slot 2,
  // (0, 1) in slot 0, and start becomes {0, 2, 3}.
  for (int t = s->nfaces - 1; t >= 0; --t) {
    const int *v = s->faces.data() + 3 * static_cast<size_t>(t);
    for (int m = 2; m >= 0; --m) {
      const int a = v[m], b = v[(m + 1) % 3];
      // A side running from smaller to larger fills face slot 0, otherwise slot 1; a side joining
      // a point to itself is not a < b and so goes to slot 1.
      sides[--start[std::min(a, b)]] = a < b ? Side{a, b, {t, -1}} : Side{b, a, {-1, t}};
    }
  }
  // The runs are contiguous now, so start[p + 1] is the end of p's run; the stable sort keeps
  // triangle order among equal pairs.
  for (int p = 0; p < s->npoints; ++p)
    stable_merge_sort(sides.get() + start[p], start[p + 1] - start[p],
                      [](const Side &x, const Side &y) { return x.b < y.b; });
  return sides;
}

void fillConflict(const Polyhedron *s, int a, int b, PolyhedronConflict *c) {
  c->point_a = a;
  c->point_b = b;
  for (int k = 0; k < 3; ++k) {
    c->coords_a[k] = s->points[3 * static_cast<size_t>(a) + k];
    c->coords_b[k] = s->points[3 * static_cast<size_t>(b) + k];
  }
}

// Merges the sorted sides into edges. false on a conflict that ends the build.
bool mergeSides(Polyhedron *s, const Side *sides, size_t nsides, PolyhedronConflictHandler *handler) {
  // A first pass counts distinct pairs so that the edge arrays are sized once.
  size_t count = nsides == 0 ? 0 : 1;
  for (size_t i = 1; i < nsides; ++i)
    if (sides[i].a != sides[i - 1].a || sides[i].b != sides[i - 1].b) ++count;
  s->nedges = static_cast<int>(count);
  assign_large_array(&s->edges, 2 * count);
  assign_large_array(&s->edge_faces, 2 * count);

  const bool observed = handler != nullptr && handler->callback != nullptr;
  bool conflict = false;
  size_t e = 0;
  for (size_t i = 0; i < nsides; ++i) {
    const Side &side = sides[i];
    // The first side of a new pair opens edge e with its own slot filled and the other slot left
    // at -1.
    if (i == 0 || side.a != sides[i - 1].a || side.b != sides[i - 1].b) {
      e = (i == 0) ? 0 : e + 1;
      s->edges[2 * e] = side.a;
      s->edges[2 * e + 1] = side.b;
      s->edge_faces[2 * e] = side.face[0];
      s->edge_faces[2 * e + 1] = side.face[1];
      continue;
    }
    // A repeated pair adds its triangle to the empty slot; a slot already taken means the same
    // directed side in two triangles.
    for (int entry = 0; entry < 2; ++entry) {
      if (side.face[entry] < 0) continue;
      int &slot = s->edge_faces[2 * e + entry];
      if (slot == -1) {
        slot = side.face[entry];
        continue;
      }
      conflict = true;
      // Without a callback the first conflict ends the build. With one, a zero return stops at
      // once, and a non-zero return goes on merging with the first triangle kept in the slot,
      // though the result is still false.
      if (!observed) return false;
      fillConflict(s, side.a, side.b, &handler->conflict);
      if (handler->callback(handler->user_data, &handler->conflict) == 0) return false;
    }
  }
  return !conflict;
}

void buildFaceEdges(Polyhedron *s) {
  assign_large_array(&s->face_edges, 3 * static_cast<size_t>(s->nfaces));
  std::fill(s->face_edges.begin(), s->face_edges.end(), -1);
  for (int e = 0; e < s->nedges; ++e) {
    const int lo = s->edges[2 * static_cast<size_t>(e)], hi = s->edges[2 * static_cast<size_t>(e) + 1];
    for (int entry = 0; entry < 2; ++entry) {
      const int t = s->edge_faces[2 * static_cast<size_t>(e) + entry];
      if (t < 0) continue;
      const int *v = s->faces.data() + 3 * static_cast<size_t>(t);
      // Needs the rotation: v[0] is the triangle's smallest index, so an edge contains v[0] only
      // when lo == v[0]. Then hi tells v0-v1 (opposite vertex 2) from v0-v2 (opposite 1), and any
      // other edge is v1-v2, opposite vertex 0.
      const int slot = lo == v[0] ? (hi == v[1] ? 2 : 1) : 0;
      s->face_edges[3 * static_cast<size_t>(t) + slot] = e;
    }
  }
  assign_large_array(&s->face_neighbours, 3 * static_cast<size_t>(s->nfaces));
  std::fill(s->face_neighbours.begin(), s->face_neighbours.end(), -1);
  for (size_t i = 0; i < s->face_edges.size(); ++i) {
    const int e = s->face_edges[i];
    if (e < 0) continue;
    const int t = static_cast<int>(i / 3);
    const int *ef = s->edge_faces.data() + 2 * static_cast<size_t>(e);
    // The neighbour is the other entry of the edge, -1 on an edge with one triangle.
    s->face_neighbours[i] = ef[0] == t ? ef[1] : ef[0];
  }
}

void buildPointEdges(Polyhedron *s) {
  assign_large_array(&s->point_edge_counts, s->npoints);
  // Each edge adds one to the count of both its ends.
  for (int v : s->edges) ++s->point_edge_counts[v];
  std::size_t list_bytes = 0;
  for (int p = 0; p < s->npoints; ++p) list_bytes += heap_list_bytes(s->point_edge_counts[p]);
  assign_large_array(&s->point_edges, s->npoints);
  reserve_heap_room(list_bytes);
  // Reserving the exact counts first means the push_back calls below never reallocate; pushing
  // edges in ascending order keeps each list ascending.
  for (int p = 0; p < s->npoints; ++p)
    if (s->point_edge_counts[p] > 0) s->point_edges[p].reserve(s->point_edge_counts[p]);
  for (int e = 0; e < s->nedges; ++e) {
    s->point_edges[s->edges[2 * static_cast<size_t>(e)]].push_back(e);
    s->point_edges[s->edges[2 * static_cast<size_t>(e) + 1]].push_back(e);
  }
}

}  // namespace

Polyhedron *polyhedron_empty(Polyhedron *surface) {
  *surface = Polyhedron{};
  return surface;
}

void polyhedron_clean(Polyhedron *surface) { *surface = Polyhedron{}; }

int polyhedron_init(Polyhedron *surface, int npoints, const double *points, int nfaces, const int *faces) {
  // Negative counts or null arrays return 1 before the record is touched.
  if (npoints < 0 || nfaces < 0) return 1;
  if ((npoints > 0 && points == nullptr) || (nfaces > 0 && faces == nullptr)) return 1;
  try {
    // The copies go into temporaries first, so a failed allocation returns 1 with the record
    // unchanged; the releases and moves after it do not allocate.
    std::vector<double> p(points, points + 3 * static_cast<size_t>(npoints));
    std::vector<int> f(faces, faces + 3 * static_cast<size_t>(nfaces));
    dropTopology(surface);
    surface->min_edge_length = surface->max_edge_length = surface->average_edge_length = 0;
    release(&surface->point_normals);
    release(&surface->face_normals);
    // Materials survive only when their size matches the new triangle count.
    if (surface->face_materials.size() != static_cast<size_t>(nfaces)) release(&surface->face_materials);
    surface->npoints = npoints;
    surface->points = std::move(p);
    surface->nfaces = nfaces;
    surface->faces = std::move(f);
  } catch (const std::bad_alloc &) {
    return 1;
  }
  return 0;
}

int polyhedron_reconstruct(Polyhedron *surface, PolyhedronConflictHandler *handler) {
  // With no triangles the record is left untouched, derived fields included.
  if (surface->nfaces < 1) return POLYHEDRON_NOTHING_TO_BUILD;
  dropTopology(surface);
  // The topology is already dropped here, so invalid triangles leave the record without any.
  if (!validTriangles(surface)) return POLYHEDRON_NOTHING_TO_BUILD;
  // The rotation must come before the sides are sorted and before buildFaceEdges, whose slot test
  // assumes the smallest index comes first.
  for (int t = 0; t < surface->nfaces; ++t) rotateSmallestFirst(surface->faces.data() + 3 * static_cast<size_t>(t));

  if (!mergeSides(surface, sortedSides(surface).get(), 3 * static_cast<size_t>(surface->nfaces), handler)) {
    // A conflict can leave edges half merged, so everything derived is dropped.
    dropTopology(surface);
    return POLYHEDRON_TOPOLOGY_CONFLICT;
  }
  buildFaceEdges(surface);
  buildPointEdges(surface);
  _polyhedron_point_face_lists(surface, &surface->point_face_counts, &surface->point_faces);
  return POLYHEDRON_SUCCESS;
}

void _polyhedron_point_face_lists(const Polyhedron *surface, std::vector<int> *counts,
                                  std::vector<std::vector<int>> *lists) {
  // Tolerates unbuilt input: a negative point count gives empty arrays, corners are capped at the
  // faces array's size, and indices outside the points are skipped.
  assign_large_array(counts, std::max(surface->npoints, 0));
  const size_t corners =
      surface->nfaces > 0 ? std::min(3 * static_cast<size_t>(surface->nfaces), surface->faces.size()) : 0;
  auto valid = [&](int p) { return p >= 0 && p < surface->npoints; };
  for (size_t i = 0; i < corners; ++i)
    if (valid(surface->faces[i])) ++(*counts)[surface->faces[i]];
  std::size_t list_bytes = 0;
  for (int p = 0; p < surface->npoints; ++p) list_bytes += heap_list_bytes((*counts)[p]);
  assign_large_array(lists, std::max(surface->npoints, 0));
  reserve_heap_room(list_bytes);
  for (int p = 0; p < surface->npoints; ++p)
    if ((*counts)[p] > 0) (*lists)[p].reserve((*counts)[p]);
  for (size_t i = 0; i < corners; ++i)
    if (valid(surface->faces[i])) (*lists)[surface->faces[i]].push_back(static_cast<int>(i / 3));
}
