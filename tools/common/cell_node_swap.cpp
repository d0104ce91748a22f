/*
 * Reverses cells by swapping one node pair chosen per cell type, while keeping their boundary
 * entries on the same geometric faces. A first pass marks the cells to swap and records their
 * pairs. The faces of their boundary entries are then saved as node lists while the old node order
 * still holds. After the nodes are swapped, each saved face is looked up again on its cell to get
 * its new local face number.
 */
#include "tools/common/cell_node_swap.h"

#include <array>
#include <utility>
#include <vector>

#include "src/mesh/cell_faces.h"

namespace {

// Names one boundary entry by its condition and entry index, together with the nodes of its face.
struct SavedFace {
  int bc, entry;
  std::array<int, 4> nodes;
};

// The nodes of every boundary entry on a cell that is about to be swapped.
std::vector<SavedFace> saveEntryFaces(const UnstructedMesh *mesh, const std::vector<char> &swapped) {
  std::vector<SavedFace> saved;
  for (int b = 0; b < mesh->nbcs; ++b) {
    const BoundaryCondition &bc = mesh->bcs[b];
    for (int e = 0; e < bc.count; ++e) {
      const int c = bc.cells[e];
      // Entries whose cell is out of range or not swapped, or whose face number is 0 or below, are
      // neither saved nor renumbered.
      if (c < 0 || c >= mesh->ncells || !swapped[c] || bc.faces[e] <= 0) continue;
      SavedFace s{b, e, {}};
      if (getFaceOfCell(mesh, c, bc.faces[e], s.nodes.data()) == 0) saved.push_back(s);
    }
  }
  return saved;
}

}  // namespace

void swap_cell_nodes_keeping_faces(UnstructedMesh *mesh, NodeSwapRule rule, SkippedCellFn skipped) {
  std::vector<char> swapped(static_cast<size_t>(mesh->ncells), 0);
  std::vector<std::pair<int, int>> pairs(static_cast<size_t>(mesh->ncells), {0, 0});
  for (int c = 0; c < mesh->ncells; ++c) {
    const int type = mesh->cell_types[c];
    int a = 0, b = 0;
    if (!rule(type, &a, &b)) {
      if (skipped) skipped(type);
      continue;
    }
    // A cell whose size differs from its type's node count is left unswapped, and skipped is not
    // called for it.
    if (mesh->cell_sizes[c] != cellTypeNodeCount(type)) continue;
    swapped[c] = 1;
    pairs[c] = {a, b};
  }
  const std::vector<SavedFace> saved = saveEntryFaces(mesh, swapped);
  for (int c = 0; c < mesh->ncells; ++c) {
    if (!swapped[c]) continue;
    int *n = mesh->cells.data() + mesh->cell_offsets[c];
    std::swap(n[pairs[c].first], n[pairs[c].second]);
  }
  for (const SavedFace &s : saved) {
    BoundaryCondition &bc = mesh->bcs[s.bc];
    int local = 0;
    // An entry keeps its old face number when the check does not return 1.
    if (checkFaceOnCell(mesh, bc.cells[s.entry], s.nodes.data(), &local) == 1) bc.faces[s.entry] = local;
  }
}
