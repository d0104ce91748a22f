#include "tools/stratamove/layer_shift.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "src/mesh/point_gluing.h"
#include "utils/adt.h"

namespace stratamove {

namespace {

constexpr double kLayerShift = 1e-8;  // smaller first-to-last moves move nothing
constexpr double kCapture = 0.01;     // points closer than this to F follow it

bool finite_point(const double *p) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

}  // namespace

double distance_point_to_point0(const double *p, const double *q) {
  const double dx = std::fabs(p[0] - q[0]), dy = std::fabs(p[1] - q[1]), dz = std::fabs(p[2] - q[2]);
  if (std::isnan(dx) || std::isnan(dy) || std::isnan(dz)) return NAN;
  double d = dx;
  if (dy > d) d = dy;
  if (dz > d) d = dz;
  return d;
}

int shiftFirstLayerPoints(const UnstructedMesh *layered, const StrataLayers &layers, UnstructedMesh *mesh) {
  const double *pts = layered->points.data();
  const std::size_t last = static_cast<std::size_t>(layers.layers - 1) * layers.per_layer;
  // The first-layer points that move, in order. A point with a coordinate
  // that is not finite is at no finite distance from anything, so only
  // finite ones can take a point along.
  std::vector<int> movers;
  std::vector<double> from;
  for (int i = 0; i < layers.per_layer; ++i) {
    const double *f = pts + 3 * static_cast<std::size_t>(i);
    const double *t = pts + 3 * (last + i);
    if (finite_point(f) && distance_point_to_point0(f, t) > kLayerShift) {
      movers.push_back(i);
      from.insert(from.end(), f, f + 3);
    }
  }
  if (movers.empty()) return 0;
  PointRegionContext ctx{from.data(), kCapture};
  std::unique_ptr<Adt> tree = adt_construct(static_cast<int>(movers.size()), 3, &ctx, ADT_points_region);
  if (!tree) return 0;
  int moved = 0;
  for (int q = 0; q < mesh->npoints; ++q) {
    double *p = mesh->points.data() + 3 * static_cast<std::size_t>(q);
    if (!finite_point(p)) continue;
    int *found = nullptr;
    const int count = adt_search(&found, p, p, tree.get());
    // The lowest-numbered first-layer point within reach takes it.
    int best = -1;
    for (int k = 0; k < count; ++k) {
      const int m = found[k];
      if ((best < 0 || m < best) && distance_point_to_point0(p, &from[3 * static_cast<std::size_t>(m)]) < kCapture)
        best = m;
    }
    if (best < 0) continue;
    const double *t = pts + 3 * (last + movers[best]);
    p[0] = t[0];
    p[1] = t[1];
    p[2] = t[2];
    ++moved;
  }
  adt_free(&tree);
  return moved;
}

}  // namespace stratamove
