/*
 * Rewrites voxel cells as hexahedra in place, reordering each one's eight nodes and changing its
 * type, and tells whether a mesh holds any voxel.
 */
#include "src/mesh/voxel_hexahedra.h"

#include "src/mesh/cell_simplify.h"

int voxelsToHexahedra(int ncells, int *connectivity, const int *sizes, int *types, const int *offsets) {
  int turned = 0;
  for (int c = 0; c < ncells; ++c) {
    if (types[c] != CELL_VOXEL || sizes[c] != 8) continue;
    convertVoxelToHexahedronArray8(connectivity + offsets[c]);
    types[c] = CELL_HEXAHEDRON;
    ++turned;
  }
  return turned;
}

bool hasVoxels(const UnstructedMesh *mesh) {
  for (int c = 0; c < mesh->ncells; ++c)
    if (mesh->cell_types[c] == CELL_VOXEL) return true;
  return false;
}
