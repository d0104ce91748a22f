/*
 * Labels each face of a cut surface by the side of a plane or sphere it lies on, then packs those
 * labels together with the source mesh's cell mask into one integer per face. label_cut_cells
 * visits every cut cell and skips cells of other materials and cells with no vertices. For the
 * rest it calls label_cell, which scans the cell's vertices through slice_value until one lies off
 * the surface by more than epsilon. combine_with_mask then merges each label with the mask value
 * of the cell's origin.
 */
#include "tools/facetslicer/slice_labels.h"

#include <cstddef>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/facetslicer/slicer_input.h"

namespace facetslicer {

namespace {

// Signed value of a point against the cutting surface.
double slice_value(const SliceSurface *s, const double *x) {
  // A positive radius selects the sphere: the value is the distance from the centre minus the
  // radius, so points outside are positive.
  if (s->radius > 0) {
    const double dx = x[0] - s->point[0], dy = x[1] - s->point[1], dz = x[2] - s->point[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz) - s->radius;
  }
  // Plane case: n·x − n·point. The normal is not normalised, so the value scales with |normal|
  // while epsilon does not.
  const double *n = s->normal;
  return (x[0] * n[0] + x[1] * n[1] + x[2] * n[2]) - (s->point[0] * n[0] + s->point[1] * n[1] + s->point[2] * n[2]);
}

int label_cell(const SurfaceCut *cut, int m, const SliceSurface *slice) {
  for (int k = cut->offsets[m]; k < cut->offsets[m + 1]; ++k) {
    const double u = slice_value(slice, cut->points.data() + 3 * static_cast<std::size_t>(cut->cells[k]));
    if (u > slice->epsilon) return SLICE_OUTSIDE;
    if (u < -slice->epsilon) return SLICE_INSIDE;
  }
  // Reached when every vertex lies within epsilon; label_cut_cells never asks about vertex-less
  // cells.
  return SLICE_ON;
}

}  // namespace

std::vector<int> label_cut_cells(const SurfaceCut *cut, const PolyhedralComplex *surface, int material,
                                 const SliceSurface *slice) {
  std::vector<int> labels(cut->ncells, SLICE_OUTSIDE);
  for (int m = 0; m < cut->ncells; ++m) {
    if (material >= 0 && face_material(surface, cut->origins[m]) != material) continue;
    if (cut->offsets[m + 1] == cut->offsets[m]) continue;
    labels[m] = label_cell(cut, m, slice);
  }
  return labels;
}

std::vector<int> combine_with_mask(const std::vector<int> &labels, const std::vector<int> &origins,
                                   const std::vector<int> &cell_mask, int ncells) {
  const std::size_t cells = std::min(cell_mask.size(), static_cast<std::size_t>(ncells > 0 ? ncells : 0));
  const bool masked = cells > 0;
  // With top the largest mask value, (top + 1) * label + value keeps the labels apart for mask
  // values 0..top. For example, top 3, label 1 and value 2 give 6, while label 0 gives 0..3.
  const std::int64_t top = masked ? *std::max_element(cell_mask.begin(), cell_mask.begin() + cells) : 0;
  std::vector<int> colors(labels.size());
  for (std::size_t m = 0; m < labels.size(); ++m) {
    const std::size_t origin = static_cast<std::size_t>(origins[m]);
    // Origins with no mask entry, and every face when the mask is empty, take value 0.
    const std::int64_t value = masked && origin < cells ? cell_mask[origin] : 0;
    colors[m] = static_cast<int>((top + 1) * labels[m] + value);
  }
  return colors;
}

}  // namespace facetslicer
