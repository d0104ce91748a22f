#include "tools/facetslicer/face_cut.h"

#include <cstddef>
#include <cstdio>
#include <utility>

#include "tools/facetslicer/cut_classification.h"
#include "tools/facetslicer/edge_pass.h"

namespace facetslicer {

namespace {

// Capacity step of the new points.
constexpr int kNewPointStep = 100;

// A distinct cut point met on a face: the face side whose edge holds it.
struct FaceCutPoint {
  int point;
  int side;
  int kind;
};

// The new polygons, with their sizes and origins, in the order made.
struct PolygonList {
  std::vector<int> vertices;
  std::vector<int> sizes;
  std::vector<int> origins;
};

int cyclic(int i, int n) { return ((i % n) + n) % n; }

// The distinct cut points on the sides of a face, at most `limit` + 1 of them.
int collect_cut_points(const int *E, int n, const std::vector<EdgeCut> &cuts, FaceCutPoint *found, int limit) {
  int count = 0;
  for (int j = 0; j < n && count <= limit; ++j) {
    const EdgeCut &c = cuts[E[j]];
    if (c.kind < 0) continue;
    bool known = false;
    for (int k = 0; k < count; ++k) known = known || found[k].point == c.point;
    if (!known) found[count++] = {c.point, j, c.kind};
  }
  return count;
}

// The face's positions around a cut point: first the vertex after it, last
// the vertex before it; vertex is the position of the point itself when it
// is a face vertex, else -1.
struct ChordEnd {
  int first;
  int last;
  int vertex;
};

ChordEnd chord_end(const FaceCutPoint &c, const int *V, int n) {
  if (c.kind == CUT_INNER) return {cyclic(c.side + 1, n), c.side, -1};
  const int k = V[c.side] == c.point ? c.side : cyclic(c.side + 1, n);
  return {cyclic(k + 1, n), cyclic(k - 1, n), k};
}

void add_polygon(PolygonList *out, int origin, int start, const int *V, int n, int from, int count, int end) {
  if (start >= 0) out->vertices.push_back(start);
  for (int i = 0; i < count; ++i) out->vertices.push_back(V[cyclic(from + i, n)]);
  if (end >= 0) out->vertices.push_back(end);
  out->sizes.push_back((start >= 0) + count + (end >= 0));
  out->origins.push_back(origin);
}

// Cuts face f; true when it was replaced by new polygons.
bool cut_face(int f, const int *V, const int *E, int n, const std::vector<EdgeCut> &cuts, PolygonList *out) {
  FaceCutPoint found[3];
  const int count = collect_cut_points(E, n, cuts, found, 2);
  if (count > 2) {
    std::printf("More then 2 intersection points for cell %d \n", f);
    return false;
  }
  if (count == 0) return false;
  if (count == 1) {
    // A single new point joins the vertex list where its side lies.
    if (found[0].kind != CUT_INNER) return false;
    add_polygon(out, f, found[0].point, V, n, found[0].side + 1, n, -1);
    return true;
  }
  const ChordEnd e0 = chord_end(found[0], V, n), e1 = chord_end(found[1], V, n);
  if (e0.vertex >= 0 && e1.vertex >= 0 &&
      (cyclic(e0.vertex + 1, n) == e1.vertex || cyclic(e1.vertex + 1, n) == e0.vertex))
    return false;  // the chord is a side of the face
  const int c0 = found[0].point, c1 = found[1].point;
  add_polygon(out, f, c0, V, n, e0.first, cyclic(e1.last - e0.first, n) + 1, c1);
  add_polygon(out, f, c1, V, n, e1.first, cyclic(e0.last - e1.first, n) + 1, c0);
  return true;
}

}  // namespace

int chop_sausage_plane_cells(int npoints, const double *points, int dim, int nfaces, const int *faces,
                             const int *offsets, const int *face_flags, int nedges, const int *edges,
                             const int *edge_faces, const int *face_edges, const double *p, double R,
                             const double *n, double eps, SurfaceCut *out, std::vector<int> *new_point_edges,
                             std::vector<double> *new_point_params) {
  double coef[5];
  if (check_correct_inputs(p, n, dim, R, coef) != 0) return 1;

  std::vector<int> flags(nfaces, 1);
  if (face_flags != nullptr) flags.assign(face_flags, face_flags + nfaces);

  std::vector<EdgeCut> cuts;
  std::vector<double> new_points;
  std::vector<int> point_edges;
  std::vector<double> point_params;
  NewPoints fresh;
  fresh.capacity = kNewPointStep;
  fresh.points = &new_points;
  fresh.edges = new_point_edges != nullptr ? &point_edges : nullptr;
  fresh.params = new_point_edges != nullptr && new_point_params != nullptr ? &point_params : nullptr;
  chop_edges_by_surface(nedges, edges, npoints, points, dim, edge_faces, flags.data(), coef, eps, kNewPointStep,
                        &cuts, &fresh);

  PolygonList polygons;
  for (int f = 0; f < nfaces; ++f) {
    const int size = offsets[f + 1] - offsets[f];
    if (size < 1) continue;
    if (size > kMaxCutFaceSize) {
      std::puts("Too many edges ");
      continue;
    }
    if (cut_face(f, faces + offsets[f], face_edges + offsets[f], size, cuts, &polygons)) flags[f] = -1;
  }

  *out = SurfaceCut{};
  out->npoints = npoints + fresh.count;
  out->points.assign(points, points + static_cast<std::size_t>(npoints) * dim);
  const std::size_t fresh_values = static_cast<std::size_t>(fresh.count) * dim;
  out->points.insert(out->points.end(), new_points.begin(), new_points.begin() + fresh_values);
  out->offsets.push_back(0);
  for (int f = 0; f < nfaces; ++f) {
    if (flags[f] == -1) continue;
    out->cells.insert(out->cells.end(), faces + offsets[f], faces + offsets[f + 1]);
    out->offsets.push_back(static_cast<int>(out->cells.size()));
    out->origins.push_back(f);
  }
  out->cells.insert(out->cells.end(), polygons.vertices.begin(), polygons.vertices.end());
  for (int size : polygons.sizes) out->offsets.push_back(out->offsets.back() + size);
  out->origins.insert(out->origins.end(), polygons.origins.begin(), polygons.origins.end());
  out->ncells = static_cast<int>(out->origins.size());

  if (new_point_edges != nullptr) {
    point_edges.resize(fresh.count);
    *new_point_edges = std::move(point_edges);
    if (new_point_params != nullptr) {
      point_params.resize(fresh.count);
      *new_point_params = std::move(point_params);
    }
  }
  return 0;
}

}  // namespace facetslicer
