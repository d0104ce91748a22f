/*
 * Finds the points sharing a cell with one point. Every node of each cell containing it is
 * flagged, then flagged indices are listed in order. Flagging both sorts the result and removes
 * duplicates.
 */
#include "tools/neighbour_vectors/point_neighbours.h"

#include "utils/int_arrays.h"

std::vector<int> cell_neighbour_points(const UnstructedMesh *mesh, long point) {
  std::vector<int> result;
  // Out-of-range indices yield an empty result before any array is touched.
  if (point < 0 || point >= mesh->npoints) return result;
  const int p = static_cast<int>(point);
  std::vector<char> flagged(static_cast<size_t>(mesh->npoints), 0);
  for (int c = 0; c < mesh->ncells; ++c) {
    const int *n = mesh->cells.data() + mesh->cell_offsets[c];
    const int size = mesh->cell_sizes[c];
    if (in_array_int(p, n, size) < 0) continue;
    for (int k = 0; k < size; ++k) flagged[n[k]] = 1;
  }
  // The point itself was flagged by every cell containing it, so it is cleared here.
  flagged[p] = 0;
  for (int q = 0; q < mesh->npoints; ++q)
    if (flagged[q]) result.push_back(q);
  return result;
}
