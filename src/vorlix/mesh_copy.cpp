/*
 * Deep-copies every mesh array from src into dst after freeing dst, except that the connectivity
 * is cut at cell_offsets[ncells] and the boundary conditions at nbcs entries.
 */
#include "src/vorlix/mesh_copy.h"

#include <algorithm>

int unstructedMeshCopy(UnstructedMesh *dst, const UnstructedMesh *src) {
  if (dst == nullptr || src == nullptr) return 1;
  // Returning before the free matters here, since freeing dst would also empty the source.
  if (dst == src) return 0;
  freeUnstructedMesh(dst);
  dst->npoints = src->npoints;
  dst->ncells = src->ncells;
  dst->nbcs = src->nbcs;
  dst->points = src->points;
  dst->point_mask = src->point_mask;
  dst->cell_offsets = src->cell_offsets;
  if (!src->cells.empty()) {
    // The connectivity in use ends at the last offset.
    std::size_t used = src->cells.size();
    if (src->ncells >= 0 && src->cell_offsets.size() > static_cast<std::size_t>(src->ncells)) {
      const int end = src->cell_offsets[src->ncells];
      // A negative end keeps the whole connectivity.
      if (end >= 0) used = std::min(used, static_cast<std::size_t>(end));
    }
    dst->cells.assign(src->cells.begin(), src->cells.begin() + used);
  }
  dst->cell_sizes = src->cell_sizes;
  dst->cell_types = src->cell_types;
  dst->cell_mask = src->cell_mask;
  const std::size_t nbcs = std::min(src->bcs.size(), static_cast<std::size_t>(std::max(src->nbcs, 0)));
  dst->bcs.assign(src->bcs.begin(), src->bcs.begin() + nbcs);
  return 0;
}
