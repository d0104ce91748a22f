/*
 * Compares two cells by type and nodes, handling only emptied cells and triangles.
 */
#include "src/mesh/cell_compare.h"

#include <cstdio>
#include <cstdlib>

#include "utils/comparators.h"

int isCellsEquals(const UnstructedMesh *mesh, int a, int b) {
  if (a < 0 || b < 0 || a >= mesh->ncells || b >= mesh->ncells) return 0;
  if (a == b) return 1;
  const int type = mesh->cell_types[a];
  // Two CELL_NONE cells count as equal whatever their nodes.
  if (type == CELL_NONE) return mesh->cell_types[b] == CELL_NONE ? 1 : 0;
  if (type == CELL_TRIANGLE) {
    if (mesh->cell_types[b] != CELL_TRIANGLE) return 0;
    if (mesh->cell_sizes[a] != 3 || mesh->cell_sizes[b] != 3) return 0;
    const int *na = mesh->cells.data() + mesh->cell_offsets[a];
    const int *nb = mesh->cells.data() + mesh->cell_offsets[b];
    return _comp_array_int3(na, nb) == 0 ? 1 : 0;
  }
  // Any other type of cell a ends the process with status 1.
  std::printf("Cell type %d compare unsupported yet\n", type);
  std::exit(1);
}
