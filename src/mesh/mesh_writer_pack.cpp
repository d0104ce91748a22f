#include "src/mesh/mesh_file_writers.h"

PackedCells packCells(const UnstructedMesh *mesh, bool dropEmpty) {
  PackedCells p;
  p.offsets.push_back(0);
  const bool marked = !mesh->cell_mask.empty();
  for (int c = 0; c < mesh->ncells; ++c) {
    const int size = mesh->cell_sizes[c];
    if (dropEmpty && size == 0) continue;
    const int *nodes = mesh->cells.data() + mesh->cell_offsets[c];
    p.cells.insert(p.cells.end(), nodes, nodes + size);
    p.offsets.push_back(static_cast<int>(p.cells.size()));
    p.sizes.push_back(size);
    p.types.push_back(mesh->cell_types[c]);
    if (marked) p.marks.push_back(mesh->cell_mask[c]);
    ++p.ncells;
  }
  return p;
}
