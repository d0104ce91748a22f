/*
 * Removes cells by packing the per-cell arrays and renumbering boundary-condition entries, and
 * drops duplicate cells found through the point-to-cell lists. The connectivity is not packed:
 * kept offsets still point into it, and the nodes of removed cells stay as unused entries. Any
 * removal frees the point-to-cell lists, which hold old cell numbers.
 */
#include "src/mesh/cell_delete.h"

#include <cstdio>

#include "src/mesh/cell_compare.h"
#include "src/mesh/point_to_cell.h"

namespace {

// Entries of removed or out-of-range cells are dropped; the rest move forward in order and take
// their cells' new numbers.
void renumberBoundaryEntries(UnstructedMesh *mesh, const std::vector<int> &newIndex) {
  for (int b = 0; b < mesh->nbcs; ++b) {
    BoundaryCondition &bc = mesh->bcs[b];
    int kept = 0;
    for (int e = 0; e < bc.count; ++e) {
      const int c = bc.cells[e];
      if (c < 0 || c >= static_cast<int>(newIndex.size()) || newIndex[c] < 0) continue;
      bc.cells[kept] = newIndex[c];
      bc.faces[kept] = bc.faces[e];
      ++kept;
    }
    bc.cells.resize(static_cast<size_t>(kept));
    bc.faces.resize(static_cast<size_t>(kept));
    bc.count = kept;
  }
}

}  // namespace

int unstructedMeshDeleteCells(UnstructedMesh *mesh, const std::vector<int> &remove) {
  std::vector<int> newIndex(static_cast<size_t>(mesh->ncells), -1);
  const bool masked = !mesh->cell_mask.empty();
  int kept = 0;
  for (int c = 0; c < mesh->ncells; ++c) {
    // A remove list shorter than ncells keeps the cells beyond its end.
    if (c < static_cast<int>(remove.size()) && remove[c] != 0) continue;
    newIndex[c] = kept;
    // kept never passes c, so copying forward in place never overwrites a cell not yet read.
    mesh->cell_offsets[kept] = mesh->cell_offsets[c];
    mesh->cell_types[kept] = mesh->cell_types[c];
    mesh->cell_sizes[kept] = mesh->cell_sizes[c];
    if (masked) mesh->cell_mask[kept] = mesh->cell_mask[c];
    ++kept;
  }
  const int removed = mesh->ncells - kept;
  // With nothing removed, every copy above was onto itself, so the mesh is left as it was,
  // point-to-cell lists included.
  if (removed == 0) return 0;
  // The connectivity keeps its nodes; only the per-cell arrays are packed.
  if (kept > 0) mesh->cell_offsets[kept] = mesh->cell_offsets[kept - 1] + mesh->cell_sizes[kept - 1];
  else mesh->cell_offsets[0] = 0;
  // The closing offset ends the last kept cell's nodes (offset 10 and size 4 give 14), and the
  // array is trimmed to kept + 1.
  mesh->cell_offsets.resize(static_cast<size_t>(kept) + 1);
  mesh->cell_types.resize(static_cast<size_t>(kept));
  mesh->cell_sizes.resize(static_cast<size_t>(kept));
  if (masked) mesh->cell_mask.resize(static_cast<size_t>(kept));
  mesh->ncells = kept;
  unstructedMeshFreePointToCell(mesh);
  renumberBoundaryEntries(mesh, newIndex);
  return removed;
}

int unstructedMeshDeleteCell(UnstructedMesh *mesh, int k) {
  if (k < 0 || k >= mesh->ncells) return 0;
  std::vector<int> remove(static_cast<size_t>(mesh->ncells), 0);
  remove[k] = 1;
  return unstructedMeshDeleteCells(mesh, remove);
}

int gluingCellsUnstructedMesh(UnstructedMesh *mesh, int mode) {
  if (mesh->ncells == 0) return 0;
  const int before = mesh->ncells;
  std::vector<int> remove(static_cast<size_t>(before), 0);
  unstructedMeshConstructPointToCell(mesh);
  // Mode 2 keeps the lowest copy: triangles 0 and 5 with the same nodes lose 5. Mode 1 removes
  // both, and any other mode removes nothing.
  if (mode == 1 || mode == 2) {
    for (int i = 0; i < before; ++i) {
      if (remove[i] != 0 || mesh->cell_sizes[i] <= 0) continue;  // emptied cells have no first node
      const int first = mesh->cells[mesh->cell_offsets[i]];
      if (first < 0 || first >= mesh->npoints) continue;
      // A cell with the same nodes also holds i's first node, so only that node's cells are
      // compared.
      for (int b : mesh->p2c_lists[first]) {
        if (b == i || remove[b] != 0) continue;
        // isCellsEquals ends the process when cell i is neither a triangle nor CELL_NONE.
        if (!isCellsEquals(mesh, i, b)) continue;
        if (mode == 1) remove[i] = 1;
        remove[b] = 1;
      }
    }
  }
  unstructedMeshDeleteCells(mesh, remove);
  unstructedMeshFreePointToCell(mesh);
  std::printf("\t%d points gluing to %d points\n", before, mesh->ncells);
  return 1;
}
