/*
 * Copies the points, and the point mask when there is one, of the last layer of `layered` into
 * `out`, and copies every cell array unchanged. The cells keep their node numbers, which `out` now
 * reads against its `per_layer` copied points.
 */
#include "tools/stratatop/strata_top.h"

namespace stratatop {

void takeTopLayer(const UnstructedMesh *layered, const StrataLayers &layers, UnstructedMesh *out) {
  // Index of the first last-layer point; e.g. 4 layers of 100 points give 300, so points 300 to
  // 399 (coordinates 900 to 1199) are copied.
  const size_t first = static_cast<size_t>(layers.layers - 1) * layers.per_layer;
  const size_t count = static_cast<size_t>(layers.per_layer);
  out->npoints = layers.per_layer;
  out->points.assign(layered->points.begin() + 3 * first, layered->points.begin() + 3 * (first + count));
  if (!layered->point_mask.empty())
    out->point_mask.assign(layered->point_mask.begin() + first, layered->point_mask.begin() + first + count);
  out->ncells = layered->ncells;
  out->cells = layered->cells;
  out->cell_offsets = layered->cell_offsets;
  out->cell_sizes = layered->cell_sizes;
  out->cell_types = layered->cell_types;
  out->cell_mask = layered->cell_mask;
}

}  // namespace stratatop
