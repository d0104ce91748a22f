#include "src/primary_geometry/self_intersections.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "src/primary_geometry/intersections.h"
#include "src/primary_geometry/plc_regions.h"
#include "src/vorlix/surface_conversions.h"
#include "utils/adt.h"

namespace {

bool face_holds(const PolyhedralComplex *s, int f, int p) {
  const std::vector<int> &face = s->faces[f];
  return std::find(face.begin(), face.begin() + s->face_sizes[f], p) != face.begin() + s->face_sizes[f];
}

// Tests segment P0 P1 against the fan of face f; hits count when their
// parameter is at most t_max. Returns whether any hit counted.
bool segment_hits_face(const PolyhedralComplex *s, int f, const double *P0, const double *P1, double t_max) {
  const std::vector<int> &face = s->faces[f];
  const double *pts = s->points.data();
  bool hit = false;
  for (int j = 2; j < s->face_sizes[f]; ++j) {
    double t = 0;
    if (intersection_of_segment_and_triangle(pts + 3 * static_cast<std::size_t>(face[j]),
                                             pts + 3 * static_cast<std::size_t>(face[j - 1]),
                                             pts + 3 * static_cast<std::size_t>(face[0]), P0, P1, &t) &&
        t <= t_max)
      hit = true;
  }
  return hit;
}

void print_progress(int i, int n) {
  printf("\033[2K\r%d / %d", i, n);
  fflush(stdout);
}

}  // namespace

void polyhedral_complex_self_intersections(const PolyhedralComplex *surface, std::vector<int> *mask) {
  const PolyhedralComplex *s = surface;
  mask->assign(static_cast<std::size_t>(std::max(s->nfaces, 0)), 0);
  std::vector<char> flagged(static_cast<std::size_t>(std::max(s->nedges, 0)), 0);
  PlcRegionContext ctx{s->points.data(), s->faces.data(), s->face_sizes.data(), s->average_edge_length};
  // Without edges there is nothing to query (and an unbuilt surface's faces
  // are not known to name valid points).
  std::unique_ptr<Adt> tree = s->nedges > 0 ? adt_construct(s->nfaces, 3, &ctx, ADT_region) : nullptr;
  printf("ADT constructed\n");
  bool found = false;
  const double *pts = s->points.data();
  for (int l = 0; l < s->nedges; ++l) {
    const int a = s->edges[2 * l];
    const int b = s->edges[2 * l + 1];
    const double *A = pts + 3 * static_cast<std::size_t>(a);
    const double *B = pts + 3 * static_cast<std::size_t>(b);
    double lo[3], hi[3];
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(A[k], B[k]);
      hi[k] = std::max(A[k], B[k]);
    }
    int *items = nullptr;
    const int count = tree ? adt_search(&items, lo, hi, tree.get()) : 0;
    // The tree's result list changes with the next query: take a copy.
    const std::vector<int> near(items, items + std::max(count, 0));
    for (int f : near) {
      if (s->face_sizes[f] < 3) continue;
      const bool has_a = face_holds(s, f, a);
      const bool has_b = face_holds(s, f, b);
      bool hit = false;
      if (has_a && has_b) continue;
      if (!has_a && !has_b)
        hit = segment_hits_face(s, f, A, B, INTERSECTION_MISS);
      else if (has_a)
        hit = segment_hits_face(s, f, B, A, 0.999999);
      else
        hit = segment_hits_face(s, f, A, B, 0.999999);
      if (hit) {
        (*mask)[f] = 1;
        flagged[l] = 1;
        found = true;
      }
    }
    if (l % 5000 == 0) print_progress(l, s->nedges);
  }
  printf("\033[2K\r");
  fflush(stdout);
  printf("Intersections done\n");
  adt_free(&tree);
  for (int l = 0; l < s->nedges; ++l)
    if (flagged[l])
      for (int f : s->edge_faces[l]) (*mask)[f] = 1;
  if (found)
    printf("Self-intersections have been detected. See output file \n");
  else
    printf("There are no self-intersections in input model \n");
}

int selfIntersectionsUnstructedMesh(UnstructedMesh *mesh) {
  PolyhedralComplex surface;
  polyhedral_complex_empty(&surface);
  if (unstructedMeshConvertToPolyhedralComplex(mesh, &surface) != 0) {
    printf("Error mesh isn't polyhedral complex\n");
    return 1;
  }
  if (polyhedral_complex_reconstruct(&surface) != PLC_SUCCESS && surface.nfaces > 0) return 1;
  std::vector<int> mask;
  polyhedral_complex_self_intersections(&surface, &mask);
  mesh->cell_mask = std::move(mask);
  polyhedral_complex_clean(&surface);
  return 0;
}
