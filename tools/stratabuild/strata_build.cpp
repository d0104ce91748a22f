/*
 * Builds a volume mesh between the point layers of a layered surface. Each selected surface cell
 * gives one wedge, or three tetrahedra, for each pair of neighbouring layers. The point k layers
 * above point p is p + k * per_layer, so the points are copied unchanged and only cells are new.
 * addCell keeps offsets, types, sizes and the copied colour mark in step.
 */
#include "tools/stratabuild/strata_build.h"

#include <climits>
#include <cstdint>
#include <initializer_list>

#include "utils/int_arrays.h"

namespace stratabuild {

std::vector<int> selectStrataCells(const UnstructedMesh *layered, const std::vector<int> &colors) {
  const bool by_color = !layered->cell_mask.empty() && !colors.empty();
  std::vector<int> selected;
  for (int c = 0; c < layered->ncells; ++c) {
    // Cells with fewer than three points cannot form a triangle and are skipped; larger cells
    // contribute only their first three points when built.
    if (layered->cell_sizes[c] < 3) continue;
    if (by_color && in_array_int(layered->cell_mask[c], colors.data(), static_cast<int>(colors.size())) < 0) continue;
    selected.push_back(c);
  }
  return selected;
}

namespace {

// Relies on cell_offsets starting with a 0 entry, which buildStrataCells sets, so back() always
// has an element.
void addCell(UnstructedMesh *out, int type, std::initializer_list<int> nodes, const UnstructedMesh *layered, int source) {
  out->cells.insert(out->cells.end(), nodes);
  out->cell_types.push_back(type);
  out->cell_sizes.push_back(static_cast<int>(nodes.size()));
  out->cell_offsets.push_back(out->cell_offsets.back() + static_cast<int>(nodes.size()));
  if (!layered->cell_mask.empty()) out->cell_mask.push_back(layered->cell_mask[source]);
  ++out->ncells;
}

// The three tetrahedra of the wedge over (a, b, c), lifted by `lift` and
// `step`: the triple is turned so that its smallest point comes first.
void addTetrahedra(UnstructedMesh *out, int a, int b, int c, int lift, int step, const UnstructedMesh *layered,
                   int source) {
  // Rotation keeps the cyclic order and so the orientation; for example, (5, 2, 7) becomes (2, 7,
  // 5).
  if (b < a && b < c) {
    const int t = a;
    a = b, b = c, c = t;
  } else if (c < a && c < b) {
    const int t = c;
    c = b, b = a, a = t;
  }
  const int a0 = a + lift, a1 = b + lift, a2 = c + lift;
  const int b0 = a0 + step, b1 = a1 + step, b2 = a2 + step;
  addCell(out, CELL_TETRA, {a0, b1, b2, b0}, layered, source);
  // Each side quad is split by the diagonal from its smaller bottom point, which depends only on
  // that quad's points, so wedges sharing a side split it alike. For example, bottom points 2, 7,
  // 5 with step 10 split side 7-5 along 5-17.
  if (a1 < a2) {
    addCell(out, CELL_TETRA, {a0, a1, b2, b1}, layered, source);
    addCell(out, CELL_TETRA, {a0, a1, a2, b2}, layered, source);
  } else {
    addCell(out, CELL_TETRA, {a0, a1, a2, b1}, layered, source);
    addCell(out, CELL_TETRA, {a0, b1, a2, b2}, layered, source);
  }
}

}  // namespace

int buildStrataCells(const UnstructedMesh *layered, const StrataLayers &layers, const std::vector<int> &selected,
                     int tetra, UnstructedMesh *out) {
  const int64_t per_cell = tetra ? 12 : 6;
  const int64_t count = static_cast<int64_t>(selected.size()) * (layers.layers - 1);
  // Example: 1000 cells over 5 layers give 4000 wedges, that is 24000 node ids.
  if (count * per_cell > INT_MAX) return 1;
  out->points = layered->points;
  out->npoints = layered->npoints;
  out->point_mask = layered->point_mask;
  out->cell_offsets.assign(1, 0);
  out->cells.reserve(static_cast<size_t>(count * per_cell));
  const int step = layers.per_layer;
  for (int k = 0; k + 1 < layers.layers; ++k) {
    const int lift = k * step;
    for (const int c : selected) {
      const int *n = layered->cells.data() + layered->cell_offsets[c];
      if (tetra) {
        addTetrahedra(out, n[0], n[1], n[2], lift, step, layered, c);
      } else {
        // The triangle reversed, bottom first: its face 0-2-1 then points
        // down, out of the wedge, as in the layered loader.
        addCell(out, CELL_WEDGE, {n[0] + lift, n[2] + lift, n[1] + lift, n[0] + lift + step, n[2] + lift + step,
                                  n[1] + lift + step},
                layered, c);
      }
    }
  }
  return 0;
}

}  // namespace stratabuild
