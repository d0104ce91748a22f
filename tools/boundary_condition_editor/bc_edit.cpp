/*
 * Prints and edits a mesh's boundary-condition array in place: listing reads nbcs and bcs, merging
 * passes each further id to the mesh library against the first, and renaming rewrites ids
 * directly.
 */
#include "tools/boundary_condition_editor/bc_edit.h"

#include <cstdio>

#include "src/mesh/boundary_conditions.h"

namespace boundary_condition_editor {

void listBoundaryConditions(const UnstructedMesh *mesh) {
  std::printf("Count of boundary conditions %d\n", mesh->nbcs);
  for (int b = 0; b < mesh->nbcs; ++b)
    std::printf("\tboundary index %d,\t name %d,\t has %d faces\n", b, mesh->bcs[b].id, mesh->bcs[b].count);
}

void implodeBoundaryConditions(UnstructedMesh *mesh, const std::vector<int> &ids) {
  std::printf("Implode boundary conditions #%d", ids[0]);
  for (size_t k = 1; k < ids.size(); ++k) std::printf(", #%d", ids[k]);
  std::printf(" into #%d\n", ids[0]);
  // Every merge targets ids[0], so the other listed conditions are folded into it one at a time,
  // in list order.
  for (size_t k = 1; k < ids.size(); ++k) unstructedMeshImplodeBoundaryConditions(mesh, ids[0], ids[k]);
  std::printf("Count of boundary conditions %d\n", mesh->nbcs);
}

void renameBoundaryConditions(UnstructedMesh *mesh, int from, int to) {
  std::printf("Rename boundary conditions #%d to #%d\n", from, to);
  // Every condition with id `from` changes, not only the first; if `to` is already in use, the two
  // conditions keep separate entries that share one id.
  for (int b = 0; b < mesh->nbcs; ++b)
    if (mesh->bcs[b].id == from) mesh->bcs[b].id = to;
}

}  // namespace boundary_condition_editor
