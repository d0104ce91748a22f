#include "src/primary_geometry/trisurface_compare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "src/mesh/polyhedron.h"
#include "src/primary_geometry/plc_regions.h"
#include "src/primary_geometry/polyhedral_complex.h"
#include "src/primary_geometry/surface_projection.h"
#include "utils/adt.h"

namespace {

constexpr double NO_DEVIATION = 1e6;

struct Reference {
  const Polyhedron *tris;
  const int *neighbours;
  Adt *tree;
  double inflation;  // of the tree's boxes
};

double deviation_of(const double *P, const Reference &ref) {
  const Polyhedron *r = ref.tris;
  const double d =
      project_point_to_tris_sign_adt_margin(P, r->nfaces, r->points.data(), nullptr, r->faces.data(), nullptr,
                                            ref.neighbours, nullptr, ref.tree, ref.inflation, nullptr, nullptr);
  return std::isnan(d) ? NO_DEVIATION : d;
}

void print_progress(int i, int n) {
  printf("\033[2K\r%d / %d", i, n);
  fflush(stdout);
}

}  // namespace

void polyhedral_complex_trisurface_compare(const PolyhedralComplex *surface, const Polyhedron *reference,
                                           std::vector<double> *face_deviation,
                                           std::vector<double> *point_deviation) {
  const PolyhedralComplex *s = surface;
  const Polyhedron *r = reference;
  printf("average length: %f\n", r->average_edge_length);
  TriangleRegionContext ctx{r->points.data(), r->faces.data(), r->average_edge_length};
  std::unique_ptr<Adt> tree = r->nfaces > 0 ? adt_construct(r->nfaces, 3, &ctx, ADT_triangle_region) : nullptr;
  printf("ADT constructed\n");
  const std::size_t ntris = static_cast<std::size_t>(r->nfaces > 0 ? r->nfaces : 0);
  const Reference ref{r, r->face_neighbours.size() >= 3 * ntris && ntris > 0 ? r->face_neighbours.data() : nullptr,
                      tree.get(), ctx.inflation};

  point_deviation->assign(static_cast<std::size_t>(std::max(s->npoints, 0)), 0.0);
  double max_value = 0;
  int max_point = -1;
  for (int i = 0; i < s->npoints; ++i) {
    const double d = deviation_of(&s->points[3 * static_cast<std::size_t>(i)], ref);
    (*point_deviation)[i] = d;
    if (i % 5000 == 0) print_progress(i, s->npoints);
    if (std::fabs(d) > std::fabs(max_value)) {
      max_value = d;
      max_point = i;
    }
  }
  printf("\033[2K\r");
  fflush(stdout);
  printf("points height done\n");
  printf("Maximum deviation %f in point %d \nSee output file \n ", max_value, max_point);

  face_deviation->assign(static_cast<std::size_t>(std::max(s->nfaces, 0)), 0.0);
  for (int f = 0; f < s->nfaces; ++f) {
    const int size = s->face_sizes[f];
    double c[3] = {0, 0, 0};
    bool valid = size > 0 && s->faces[f].size() >= static_cast<std::size_t>(size);
    for (int j = 0; valid && j < size; ++j) {
      const int p = s->faces[f][j];
      if (p < 0 || p >= s->npoints) {
        valid = false;
        break;
      }
      for (int k = 0; k < 3; ++k) c[k] += s->points[3 * static_cast<std::size_t>(p) + k];
    }
    double d = NO_DEVIATION;
    // A face without vertices (or naming no point of the surface) has no centroid.
    if (valid) {
      for (int k = 0; k < 3; ++k) c[k] /= size;
      d = deviation_of(c, ref);
    }
    (*face_deviation)[f] = d;
    if (f % 5000 == 0) print_progress(f, s->nfaces);
  }
  printf("\033[2K\r");
  fflush(stdout);
  printf("center height done\n");
  adt_free(&tree);
}
