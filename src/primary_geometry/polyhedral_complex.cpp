#include <cstddef>
#include "src/primary_geometry/polyhedral_complex.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <cstdio>
#include <new>

#include "utils/distance_measures.h"
#include "utils/heap_room.h"
#include "utils/large_arrays.h"

PolyhedralComplex *polyhedral_complex_empty(PolyhedralComplex *surface) {
  *surface = PolyhedralComplex{};
  return surface;
}

void polyhedral_complex_clean(PolyhedralComplex *surface) { polyhedral_complex_empty(surface); }

int polyhedral_complex_copy(PolyhedralComplex *dst, const PolyhedralComplex *src) {
  if (dst == src) return PLC_SUCCESS;
  polyhedral_complex_empty(dst);
  try {
    *dst = *src;
  } catch (const std::bad_alloc &) {
    polyhedral_complex_clean(dst);
    return PLC_FAILURE;
  }
  return PLC_SUCCESS;
}

int polyhedral_complex_init(PolyhedralComplex *surface, int npoints, const double *points, int nfaces,
                            const int *face_sizes, const std::vector<int> *faces) {
  polyhedral_complex_empty(surface);
  if (npoints < 0 || nfaces < 0 || (npoints > 0 && points == nullptr) ||
      (nfaces > 0 && (face_sizes == nullptr || faces == nullptr)))
    return PLC_FAILURE;
  for (int f = 0; f < nfaces; ++f)
    if (face_sizes[f] < 0 || faces[f].size() < static_cast<std::size_t>(face_sizes[f])) return PLC_FAILURE;
  try {
    surface->points.assign(points, points + 3 * static_cast<std::size_t>(npoints));
    surface->face_sizes.assign(face_sizes, face_sizes + nfaces);
    surface->faces.resize(static_cast<std::size_t>(nfaces));
    for (int f = 0; f < nfaces; ++f) surface->faces[f].assign(faces[f].begin(), faces[f].begin() + face_sizes[f]);
  } catch (const std::bad_alloc &) {
    polyhedral_complex_clean(surface);
    return PLC_FAILURE;
  }
  surface->npoints = npoints;
  surface->nfaces = nfaces;
  return PLC_SUCCESS;
}

namespace {

// One face side under its smaller end point: the larger end, the face and
// the side index.
struct SideEnd {
  int b;
  int face;
  int side;
};

// The inputs hold together: arrays as long as their counts, face lists as
// long as their sizes, every vertex a point of the record.
bool plc_inputs_valid(const PolyhedralComplex *s) {
  if (s->npoints < 0 || s->points.size() < 3 * static_cast<std::size_t>(s->npoints)) return false;
  const std::size_t nf = static_cast<std::size_t>(s->nfaces);
  if (s->face_sizes.size() < nf || s->faces.size() < nf) return false;
  if (!s->face_materials.empty() && s->face_materials.size() < nf) return false;
  for (std::size_t f = 0; f < nf; ++f) {
    const int size = s->face_sizes[f];
    if (size < 0 || s->faces[f].size() < static_cast<std::size_t>(size)) return false;
    for (int j = 0; j < size; ++j)
      if (s->faces[f][j] < 0 || s->faces[f][j] >= s->npoints) return false;
  }
  return true;
}

// The face sides sorted by (smaller end, larger end), equal pairs in (face,
// side) order: a counting sort on the smaller end, which keeps that order,
// then a stable sort of each smaller end's sides on the larger end. The
// sides of point a are sides[(*start)[a] .. (*start)[a + 1]).
std::unique_ptr<SideEnd[]> sort_sides(const PolyhedralComplex *s, std::vector<std::size_t> *start) {
  const int nf = s->nfaces;
  assign_large_array(start, static_cast<std::size_t>(s->npoints) + 1);
  std::size_t *at = start->data();
  for (int f = 0; f < nf; ++f) {
    const int size = s->face_sizes[f];
    const int *v = s->faces[f].data();
    for (int j = 0; j < size; ++j) ++at[std::min(v[j], v[j + 1 < size ? j + 1 : 0])];
  }
  for (std::size_t p = 1; p < start->size(); ++p) at[p] += at[p - 1];
  auto sides = large_array_for_overwrite<SideEnd>(start->back());
  // Each point's run is filled from its end, the sides taken from the last
  // back: the run comes out in (face, side) order and its end moves to its
  // beginning.
  for (int f = nf - 1; f >= 0; --f) {
    const int size = s->face_sizes[f];
    const int *v = s->faces[f].data();
    for (int j = size - 1; j >= 0; --j) {
      const int a = v[j], b = v[j + 1 < size ? j + 1 : 0];
      sides[--at[std::min(a, b)]] = {std::max(a, b), f, j};
    }
  }
  const auto by_larger_end = [](const SideEnd &x, const SideEnd &y) { return x.b < y.b; };
  for (std::size_t p = 0; p + 1 < start->size(); ++p) {
    SideEnd *first = sides.get() + (*start)[p], *last = sides.get() + (*start)[p + 1];
    if (last - first > 16) {
      std::stable_sort(first, last, by_larger_end);
      continue;
    }
    for (SideEnd *i = first + 1; i < last; ++i) {
      const SideEnd key = *i;
      SideEnd *k = i;
      for (; k > first && by_larger_end(key, k[-1]); --k) *k = k[-1];
      *k = key;
    }
  }
  return sides;
}

// Edges are the runs of equal end pairs in the sorted sides. Every list is
// sized once, from its face or its run, on heap room reserved for them all.
void build_edges(PolyhedralComplex *s, const SideEnd *sides, const std::vector<std::size_t> &start) {
  const int nf = s->nfaces;
  std::size_t nedges = 0, list_bytes = 0;
  for (std::size_t p = 0; p + 1 < start.size(); ++p)
    for (std::size_t r = start[p], run = start[p]; r < start[p + 1]; ++r)
      if (r + 1 == start[p + 1] || sides[r + 1].b != sides[r].b) {
        ++nedges;
        list_bytes += heap_list_bytes(r + 1 - run);
        run = r + 1;
      }
  for (int f = 0; f < nf; ++f) list_bytes += heap_list_bytes(s->face_sizes[f]);
  assign_large_array(&s->face_edges, nf);
  assign_large_array(&s->edges, 2 * nedges);
  assign_large_array(&s->edge_face_counts, nedges);
  assign_large_array(&s->edge_faces, nedges);
  reserve_heap_room(list_bytes);
  for (int f = 0; f < nf; ++f) s->face_edges[f].resize(s->face_sizes[f]);
  int edge = 0;
  for (std::size_t p = 0; p + 1 < start.size(); ++p) {
    for (std::size_t r = start[p]; r < start[p + 1]; ++edge) {
      std::size_t end = r + 1;
      while (end < start[p + 1] && sides[end].b == sides[r].b) ++end;
      s->edges[2 * static_cast<std::size_t>(edge)] = static_cast<int>(p);
      s->edges[2 * static_cast<std::size_t>(edge) + 1] = sides[r].b;
      s->edge_face_counts[edge] = static_cast<int>(end - r);
      std::vector<int> &list = s->edge_faces[edge];
      list.resize(end - r);
      for (std::size_t k = 0; r < end; ++r, ++k) {
        list[k] = sides[r].face;
        s->face_edges[sides[r].face][sides[r].side] = edge;
      }
    }
  }
  s->nedges = edge;
}

// Neighbour lists are counted before they are made: a face that runs many
// times along the same edges counts (faces on the edge - 1) for every side,
// which grows with the square of its length. False, after the reason, when
// the counts do not fit the int sizes of the lists.
bool face_neighbours_fit(const PolyhedralComplex *s) {
  long long total = 0;
  for (int f = 0; f < s->nfaces; ++f)
    for (int e : s->face_edges[f]) total += s->edge_face_counts[e] - 1;
  if (total <= INT_MAX) return true;
  printf("error building surface: %lld face neighbours, more than %d\n", total, INT_MAX);
  return false;
}

void build_face_neighbours(PolyhedralComplex *s) {
  const int nf = s->nfaces;
  assign_large_array(&s->face_neighbour_counts, nf);
  std::size_t list_bytes = 0;
  for (int f = 0; f < nf; ++f) {
    int count = 0;
    for (int e : s->face_edges[f]) count += s->edge_face_counts[e] - 1;
    s->face_neighbour_counts[f] = count;
    list_bytes += heap_list_bytes(count);
  }
  assign_large_array(&s->face_neighbours, nf);
  reserve_heap_room(list_bytes);
  for (int f = 0; f < nf; ++f) {
    std::vector<int> &list = s->face_neighbours[f];
    list.resize(s->face_neighbour_counts[f]);
    std::size_t at = 0;
    for (int e : s->face_edges[f])
      for (int g : s->edge_faces[e])
        if (g != f && at < list.size()) list[at++] = g;
  }
}

// Drops the derived fields that the build made so far: the record holds its
// inputs only, as before the build.
void drop_edges(PolyhedralComplex *s) {
  s->face_edges = {};
  s->edges = {};
  s->edge_face_counts = {};
  s->edge_faces = {};
  s->nedges = 0;
}

// Each point's edges and faces, ascending: counted, sized once on reserved
// heap room, then filled in edge and face order.
void build_point_lists(PolyhedralComplex *s) {
  const int np = s->npoints;
  assign_large_array(&s->point_edge_counts, np);
  for (int e = 0; e < s->nedges; ++e) {
    ++s->point_edge_counts[s->edges[2 * e]];
    ++s->point_edge_counts[s->edges[2 * e + 1]];
  }
  assign_large_array(&s->point_face_counts, np);
  for (int f = 0; f < s->nfaces; ++f)
    for (int j = 0; j < s->face_sizes[f]; ++j) ++s->point_face_counts[s->faces[f][j]];
  std::size_t list_bytes = 0;
  for (int p = 0; p < np; ++p)
    list_bytes += heap_list_bytes(s->point_edge_counts[p]) + heap_list_bytes(s->point_face_counts[p]);
  assign_large_array(&s->point_edges, np);
  assign_large_array(&s->point_faces, np);
  reserve_heap_room(list_bytes);
  for (int p = 0; p < np; ++p) {
    s->point_edges[p].reserve(s->point_edge_counts[p]);
    s->point_faces[p].reserve(s->point_face_counts[p]);
  }
  for (int e = 0; e < s->nedges; ++e) {
    s->point_edges[s->edges[2 * e]].push_back(e);
    s->point_edges[s->edges[2 * e + 1]].push_back(e);
  }
  for (int f = 0; f < s->nfaces; ++f)
    for (int j = 0; j < s->face_sizes[f]; ++j) s->point_faces[s->faces[f][j]].push_back(f);
}

}  // namespace

int polyhedral_complex_reconstruct(PolyhedralComplex *surface) {
  if (surface->nfaces <= 0 || surface->face_sizes.empty()) return PLC_FAILURE;
  if (!plc_inputs_valid(surface)) return PLC_FAILURE;
  PolyhedralComplex *s = surface;
  std::vector<std::size_t> start;
  std::unique_ptr<SideEnd[]> sides = sort_sides(s, &start);
  build_edges(s, sides.get(), start);
  if (!face_neighbours_fit(s)) {
    drop_edges(s);
    return PLC_FAILURE;
  }
  build_face_neighbours(s);
  printf("reconstruction done\n");
  sides.reset();
  start = {};
  build_point_lists(s);
  double sum = 0;
  for (int e = 0; e < s->nedges; ++e)
    sum += distance_point_to_point(&s->points[3 * static_cast<std::size_t>(s->edges[2 * e])],
                                   &s->points[3 * static_cast<std::size_t>(s->edges[2 * e + 1])]);
  // A surface whose faces hold no vertex has no edges and no mean length.
  s->average_edge_length = s->nedges > 0 ? sum / s->nedges : 0.0;
  return PLC_SUCCESS;
}

int polyhedral_complex_cell_mask_analysis(PolyhedralComplex *) { return 0; }
