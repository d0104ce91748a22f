#pragma once
// Listing, merging and renaming the values of a mesh's cell mask.

#include <vector>

#include "src/mesh/mesh_records.h"

namespace cell_mask_editor {

// A set of mask values for membership tests.
class MaskValues {
 public:
  explicit MaskValues(std::vector<int> values);
  bool contains(int value) const;

 private:
  std::vector<int> sorted_;
};

// "Masks[n]:" and one line per distinct value with its cell count, in the
// order in which the values first occur; a line of its own without a mask.
void list(const UnstructedMesh *mesh);

// Gives a mesh without a cell mask one with every value 1 (announced).
void createMissingCellMask(UnstructedMesh *mesh);

// Every cell whose value is in `values` gets values[0].
void implodeCellMask(UnstructedMesh *mesh, const std::vector<int> &values);

// Every cell of value `from` gets `to`.
void renameCellMask(UnstructedMesh *mesh, int from, int to);

}  // namespace cell_mask_editor
