/*
 * Fills the box-search tree's box callbacks. Each callback starts an inverted box, widens it over
 * the item's corner points, then grows it by the context's inflation on every side.
 */
#include <cstddef>
#include "src/primary_geometry/plc_regions.h"

namespace {

void box_start(double *min, double *max) {
  for (int k = 0; k < 3; ++k) {
    // The start box is inverted, so the first point sets both ends: after (2,5,1) the box is
    // exactly that point.
    min[k] = 1e10;
    max[k] = -1e10;
  }
}

void box_add(double *min, double *max, const double *p) {
  for (int k = 0; k < 3; ++k) {
    if (min[k] > p[k]) min[k] = p[k];
    if (max[k] < p[k]) max[k] = p[k];
  }
}

void box_inflate(double *min, double *max, double inflation) {
  for (int k = 0; k < 3; ++k) {
    min[k] -= inflation;
    max[k] += inflation;
  }
}

}  // namespace

int ADT_region(int item, double *min, double *max, void *context) {
  const auto *ctx = static_cast<const PlcRegionContext *>(context);
  box_start(min, max);
  const std::vector<int> &face = ctx->faces[item];
  // Vertex indices select 3 consecutive coordinates each in points.
  for (int j = 0; j < ctx->face_sizes[item]; ++j) box_add(min, max, ctx->points + 3 * static_cast<std::size_t>(face[j]));
  box_inflate(min, max, ctx->inflation);
  return 0;
}

int ADT_triangle_region(int item, double *min, double *max, void *context) {
  const auto *ctx = static_cast<const TriangleRegionContext *>(context);
  box_start(min, max);
  const int *tri = ctx->triangles + 3 * static_cast<std::size_t>(item);
  // Triangle item uses entries 3*item .. 3*item+2 of the flat triangle array.
  for (int j = 0; j < 3; ++j) box_add(min, max, ctx->points + 3 * static_cast<std::size_t>(tri[j]));
  box_inflate(min, max, ctx->inflation);
  return 0;
}
