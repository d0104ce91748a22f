/*
 * Builds contiguous copies of a mesh's cell arrays and tests whether the mesh's own arrays are
 * already contiguous. Writers use the test to choose between passing the mesh as it is and packing
 * it first.
 */
#include "src/mesh/mesh_file_writers.h"

PackedCells packCells(const UnstructedMesh *mesh, bool dropEmpty) {
  PackedCells p;
  const bool marked = !mesh->cell_mask.empty();
  size_t nodes = 0;
  // Summing the sizes first lets every vector be reserved once; when empty cells are dropped, the
  // reserve is only larger than needed.
  for (int c = 0; c < mesh->ncells; ++c) nodes += static_cast<size_t>(mesh->cell_sizes[c]);
  const size_t n = static_cast<size_t>(mesh->ncells);
  p.cells.reserve(nodes);
  p.offsets.reserve(n + 1);
  p.sizes.reserve(n);
  p.types.reserve(n);
  if (marked) p.marks.reserve(n);
  // Offsets start at 0 and each kept cell appends its end, so a result of ncells cells holds
  // ncells + 1 offsets.
  p.offsets.push_back(0);
  for (int c = 0; c < mesh->ncells; ++c) {
    const int size = mesh->cell_sizes[c];
    if (dropEmpty && size == 0) continue;
    const int *cellNodes = mesh->cells.data() + mesh->cell_offsets[c];
    p.cells.insert(p.cells.end(), cellNodes, cellNodes + size);
    p.offsets.push_back(static_cast<int>(p.cells.size()));
    p.sizes.push_back(size);
    p.types.push_back(mesh->cell_types[c]);
    if (marked) p.marks.push_back(mesh->cell_mask[c]);
    ++p.ncells;
  }
  return p;
}

bool isPacked(const UnstructedMesh *mesh, bool withoutEmpty) {
  int position = 0;
  for (int c = 0; c < mesh->ncells; ++c) {
    // Packed means each cell starts where the previous one ended; e.g. sizes 3 and 4 need offsets
    // 0 and 3, then a closing 7.
    if (mesh->cell_offsets[c] != position || (withoutEmpty && mesh->cell_sizes[c] == 0)) return false;
    position += mesh->cell_sizes[c];
  }
  return mesh->ncells == 0 || mesh->cell_offsets[mesh->ncells] == position;
}
