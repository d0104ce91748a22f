#pragma once
// Keeping boundary-condition entries on their geometric faces when a cell
// changes its nodes or its type.
//
// An edit of one cell finds that cell's entries either by a scan of every
// entry (fine for a single edit) or through a CellBoundaryEntries index that
// an edit of many cells gathers once, so that the whole edit stays linear in
// cells plus entries.

#include <utility>
#include <vector>

#include "src/mesh/mesh_records.h"

// The boundary entries of every cell, gathered in one pass over the
// conditions the first time they are asked for. The index holds positions
// (condition, entry), not faces: while it is in use the entries may change
// their faces but no entry may change its cell and no entry may be added or
// removed.
class CellBoundaryEntries {
 public:
  explicit CellBoundaryEntries(const UnstructedMesh *mesh) : mesh_(mesh) {}

  // Calls fn(condition, entry) for every entry that names `cell`, in
  // condition order and then entry order.
  template <typename Fn>
  void forEach(int cell, Fn fn) {
    if (!built_) build();
    if (cell < 0 || static_cast<size_t>(cell) + 1 >= start_.size()) return;
    for (int k = start_[cell]; k < start_[cell + 1]; ++k) fn(refs_[k].first, refs_[k].second);
  }

 private:
  void build();

  const UnstructedMesh *mesh_;
  bool built_ = false;
  std::vector<int> start_;                 // ncells + 1: cell c's refs are [start_[c], start_[c + 1])
  std::vector<std::pair<int, int>> refs_;  // (condition, entry)
};

// Every entry that names `cell` gets face 0 (deleted). Without an index the
// entries are scanned.
void clearCellBoundaryEntries(UnstructedMesh *mesh, int cell, CellBoundaryEntries *entries = nullptr);

// After cell `cell` changed from oldType with oldNodes (oldSize of them) to
// its current type and nodes: every entry naming the cell with a face of the
// old type is given the number of the current face with the same nodes
// (repeated nodes dropped), or 0 when the old face collapsed or is gone.
// Without an index the entries are scanned.
void remapCellBoundaryEntries(UnstructedMesh *mesh, int cell, int oldType, const int *oldNodes, int oldSize,
                              CellBoundaryEntries *entries = nullptr);

// One pass over every entry: an entry with a face (not 0) whose cell c is a
// cell of the mesh with changed[c] != 0 gets the face newFace(c, face).
template <typename Fn>
void renumberChangedCellFaces(UnstructedMesh *mesh, const std::vector<char> &changed, Fn newFace) {
  for (int b = 0; b < mesh->nbcs; ++b) {
    BoundaryCondition &bc = mesh->bcs[b];
    for (int e = 0; e < bc.count; ++e) {
      const int c = bc.cells[e];
      if (c < 0 || c >= mesh->ncells || !changed[c] || bc.faces[e] <= 0) continue;
      bc.faces[e] = newFace(c, bc.faces[e]);
    }
  }
}
