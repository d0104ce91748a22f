#include "src/primary_geometry/trisurface_compare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "src/mesh/polyhedron.h"
#include "src/primary_geometry/nearest_triangle_search.h"
#include "src/primary_geometry/polyhedral_complex.h"
#include "utils/large_arrays.h"

namespace {

constexpr double NO_DEVIATION = 1e6;

double deviation_of(const double *P, NearestTriangleSearch *search) {
  const double d = search->signed_distance(P, nullptr, nullptr);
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
  const std::size_t ntris = static_cast<std::size_t>(r->nfaces > 0 ? r->nfaces : 0);
  const int *neighbours = r->face_neighbours.size() >= 3 * ntris && ntris > 0 ? r->face_neighbours.data() : nullptr;
  // The boxes of the triangles grown by the mean edge length decide which
  // degenerate triangles are offered to the projection.
  NearestTriangleSearch search(r->nfaces, r->points.data(), r->faces.data(), neighbours, r->average_edge_length);
  printf("ADT constructed\n");

  assign_large_array(point_deviation, static_cast<std::size_t>(std::max(s->npoints, 0)));
  double max_value = 0;
  int max_point = -1;
  for (int i = 0; i < s->npoints; ++i) {
    const double d = deviation_of(&s->points[3 * static_cast<std::size_t>(i)], &search);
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

  assign_large_array(face_deviation, static_cast<std::size_t>(std::max(s->nfaces, 0)));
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
      d = deviation_of(c, &search);
    }
    (*face_deviation)[f] = d;
    if (f % 5000 == 0) print_progress(f, s->nfaces);
  }
  printf("\033[2K\r");
  fflush(stdout);
  printf("center height done\n");
}
