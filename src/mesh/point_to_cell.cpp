/*
 * Builds and releases per-point lists of the cells that use each point, kept on the mesh as lists,
 * counts and capacities. Building always frees the old lists first. Node numbers outside
 * 0..npoints-1 are skipped, and a point repeated within one cell is listed once.
 */
#include "src/mesh/point_to_cell.h"

void unstructedMeshFreePointToCell(UnstructedMesh *mesh) {
  // Swapping with empty vectors releases their memory, which clear() would keep.
  std::vector<int>().swap(mesh->p2c_counts);
  std::vector<std::vector<int>>().swap(mesh->p2c_lists);
  std::vector<int>().swap(mesh->p2c_capacity);
}

void unstructedMeshConstructPointToCell(UnstructedMesh *mesh) {
  unstructedMeshFreePointToCell(mesh);
  if (mesh->npoints <= 0) return;
  const size_t n = static_cast<size_t>(mesh->npoints);
  // Count first so that every list is allocated once at its final size.
  std::vector<int> counts(n, 0), lastCell(n, -1);
  for (int c = 0; c < mesh->ncells; ++c) {
    const int *nodes = mesh->cells.data() + mesh->cell_offsets[c];
    for (int k = 0; k < mesh->cell_sizes[c]; ++k) {
      const int p = nodes[k];
      // lastCell holds the cell that last counted this point, so a node that appears twice in one
      // cell counts once.
      if (p < 0 || p >= mesh->npoints || lastCell[p] == c) continue;
      lastCell[p] = c;
      ++counts[p];
    }
  }
  mesh->p2c_lists.resize(n);
  for (size_t p = 0; p < n; ++p) mesh->p2c_lists[p].reserve(static_cast<size_t>(counts[p]));
  for (int c = 0; c < mesh->ncells; ++c) {
    const int *nodes = mesh->cells.data() + mesh->cell_offsets[c];
    for (int k = 0; k < mesh->cell_sizes[c]; ++k) {
      const int p = nodes[k];
      if (p < 0 || p >= mesh->npoints) continue;
      std::vector<int> &list = mesh->p2c_lists[p];
      // Cells arrive in ascending order: a repeat can only be the last entry.
      if (list.empty() || list.back() != c) list.push_back(c);
    }
  }
  mesh->p2c_counts = std::move(counts);
  // Capacities are read after filling, so each one is at least that point's count.
  mesh->p2c_capacity.resize(n);
  for (size_t p = 0; p < n; ++p) mesh->p2c_capacity[p] = static_cast<int>(mesh->p2c_lists[p].capacity());
}
