/*
 * Gives each face or point a local length, the mean of its side or edge lengths, and passes
 * |height| over that length to one counter. The counter tallies items at or above
 * kRelativeThreshold and keeps the largest ratio and its item, and the print functions report it.
 * Heights are indexed by face or point number, so each vector must cover every face or point that
 * is counted.
 */
#include "tools/surface_deviation/relative_deviation.h"

#include <cmath>
#include <cstddef>
#include <cstdio>

#include "utils/vector_kernels.h"

namespace surface_deviation {

namespace {

const double *point_of(const PolyhedralComplex *s, int p) { return s->points.data() + 3 * static_cast<std::size_t>(p); }

// Counts the item when its height h reaches the threshold relative to the
// length L.
void account(RelativeDeviation *d, int item, double h, double L) {
  // The negated test also skips a NaN height or length; e.g. h=1e-9 with L=1 is below 1e-8 and is
  // not counted.
  if (!(h >= L * kRelativeThreshold)) return;
  ++d->count;
  const double relative = h / L;
  if (relative > d->maximum) {
    d->maximum = relative;
    d->item = item;
  }
}

}  // namespace

RelativeDeviation face_relative_deviation(const PolyhedralComplex *surface, const std::vector<double> &centre_heights) {
  RelativeDeviation d;
  for (int f = 0; f < surface->nfaces; ++f) {
    const int n = surface->face_sizes[f];
    if (n <= 0) continue;
    const std::vector<int> &face = surface->faces[f];
    double sum = 0;
    // Side j runs to vertex (j+1)%n, so the last side closes the loop back to vertex 0; a 3-4-5
    // triangle gives L=4.
    for (int j = 0; j < n; ++j) sum += vecdiff(point_of(surface, face[j]), point_of(surface, face[(j + 1) % n]));
    account(&d, f, std::fabs(centre_heights[f]), sum / n);
  }
  return d;
}

RelativeDeviation point_relative_deviation(const PolyhedralComplex *surface, const std::vector<double> &point_heights) {
  RelativeDeviation d;
  // A surface whose build failed has no edge lists: no point is counted.
  const int listed = static_cast<int>(surface->point_edges.size());
  // Bounded by both counts, so a point past the end of point_edges is never read.
  for (int p = 0; p < surface->npoints && p < listed; ++p) {
    const int n = surface->point_edge_counts[p];
    if (n <= 0) continue;
    double sum = 0;
    for (int k = 0; k < n; ++k) {
      const int e = surface->point_edges[p][k];
      // Edge e is stored as two point numbers at 2e and 2e+1.
      sum += vecdiff(point_of(surface, surface->edges[2 * e]), point_of(surface, surface->edges[2 * e + 1]));
    }
    account(&d, p, std::fabs(point_heights[p]), sum / n);
  }
  return d;
}

void print_center_deviation(const RelativeDeviation &d) {
  std::puts("Center deviation:");
  // The maximum and item are printed only when something was counted, since they stay at -1
  // otherwise.
  if (d.count != 0) std::printf("\tMaximum relative center error is %e in face %d\n", d.maximum, d.item);
  std::printf("\t%d faces with relative error > %e\n", d.count, kRelativeThreshold);
}

void print_point_deviation(const RelativeDeviation &d) {
  std::puts("Point deviation:");
  if (d.count != 0) std::printf("\tMaximum point relative error is %e in point %d\n", d.maximum, d.item);
  std::printf("\t%d points with relative error > %e\n", d.count, kRelativeThreshold);
}

}  // namespace surface_deviation
