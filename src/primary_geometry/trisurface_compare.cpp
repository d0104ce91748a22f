#include "src/primary_geometry/trisurface_compare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "src/mesh/polyhedron.h"
#include "src/primary_geometry/nearest_triangle_search.h"
#include "src/primary_geometry/polyhedral_complex.h"
#include "utils/large_arrays.h"
#include "utils/parallel_blocks.h"

namespace {

constexpr double NO_DEVIATION = 1e6;
// A progress line every so many points or faces.
constexpr std::size_t kProgressStep = 5000;
// Threads for the queries, at most: reading and building the surfaces take
// a good part of a run on one thread, and beyond a few threads the rest
// gains little while the processors' work grows.
constexpr unsigned kMostWorkers = 4;

double deviation_of(const double *P, NearestTriangleSearch *search) {
  const double d = search->signed_distance(P, nullptr, nullptr);
  return std::isnan(d) ? NO_DEVIATION : d;
}

// The signed distance from the centroid of face f, or NO_DEVIATION for a
// face without vertices or naming no point of the surface.
double centre_deviation(const PolyhedralComplex *s, std::size_t f, NearestTriangleSearch *search) {
  const int size = s->face_sizes[f];
  double c[3] = {0, 0, 0};
  bool valid = size > 0 && s->faces[f].size() >= static_cast<std::size_t>(size);
  for (int j = 0; valid && j < size; ++j) {
    const int p = s->faces[f][j];
    if (p < 0 || p >= s->npoints) return NO_DEVIATION;
    for (int k = 0; k < 3; ++k) c[k] += s->points[3 * static_cast<std::size_t>(p) + k];
  }
  if (!valid) return NO_DEVIATION;
  for (int k = 0; k < 3; ++k) c[k] /= size;
  return deviation_of(c, search);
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

  // Every answer is the same whichever search gives it and in whatever
  // order; copies of the search answer on threads of their own when no
  // answer can say anything on standard error.
  const unsigned workers = search.answers_quietly() ? std::min(available_processors(), kMostWorkers) : 1;
  std::vector<NearestTriangleSearch> copies(workers > 1 ? workers - 1 : 0, search);
  auto search_of = [&](unsigned worker) { return worker == 0 ? &search : &copies[worker - 1]; };

  assign_large_array(point_deviation, static_cast<std::size_t>(std::max(s->npoints, 0)));
  double max_value = 0;
  int max_point = -1;
  run_in_blocks(
      static_cast<std::size_t>(std::max(s->npoints, 0)), kProgressStep, workers,
      [&](unsigned worker, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
          (*point_deviation)[i] = deviation_of(&s->points[3 * i], search_of(worker));
      },
      [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
          const double d = (*point_deviation)[i];
          if (i % kProgressStep == 0) print_progress(static_cast<int>(i), s->npoints);
          if (std::fabs(d) > std::fabs(max_value)) {
            max_value = d;
            max_point = static_cast<int>(i);
          }
        }
      });
  printf("\033[2K\r");
  fflush(stdout);
  printf("points height done\n");
  printf("Maximum deviation %f in point %d \nSee output file \n ", max_value, max_point);

  assign_large_array(face_deviation, static_cast<std::size_t>(std::max(s->nfaces, 0)));
  run_in_blocks(
      static_cast<std::size_t>(std::max(s->nfaces, 0)), kProgressStep, workers,
      [&](unsigned worker, std::size_t begin, std::size_t end) {
        for (std::size_t f = begin; f < end; ++f) (*face_deviation)[f] = centre_deviation(s, f, search_of(worker));
      },
      [&](std::size_t begin, std::size_t end) {
        for (std::size_t f = begin; f < end; ++f)
          if (f % kProgressStep == 0) print_progress(static_cast<int>(f), s->nfaces);
      });
  printf("\033[2K\r");
  fflush(stdout);
  printf("center height done\n");
}
