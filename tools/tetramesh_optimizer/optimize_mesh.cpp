/*
 * Prepares a tetrahedral mesh for the qi3d driver and calls it once. Point-to-cell links are
 * built, the boundary point mask is filled and inverted into a mask of movable nodes, and the
 * connectivity is repacked to four indices per cell. mesh->points is passed directly, so whatever
 * the driver moves lands in the mesh.
 */
#include "tools/tetramesh_optimizer/optimize_mesh.h"

#include <vector>

#include "optimizer/qi3d_driver.h"
#include "src/mesh/boundary_extraction.h"
#include "src/mesh/point_to_cell.h"

namespace tetramesh_optimizer {

namespace {

// Four point indices per cell, packed, whatever the mesh's offsets.
std::vector<int> packedTets(const UnstructedMesh *mesh) {
  // Repacking is needed because cell_offsets need not be 4*c; for cell c the entries land at
  // 4c..4c+3.
  std::vector<int> tets(static_cast<size_t>(mesh->ncells) * 4);
  for (int c = 0; c < mesh->ncells; ++c)
    for (int k = 0; k < 4; ++k) tets[static_cast<size_t>(c) * 4 + k] = mesh->cells[mesh->cell_offsets[c] + k];
  return tets;
}

}  // namespace

void optimizeTetramesh(UnstructedMesh *mesh, int iterations, int msglev) {
  std::vector<int> boundary_mask;
  std::vector<int> node_mask(static_cast<size_t>(mesh->npoints));
  // Every cell gets mode 1.
  std::vector<int> cell_modes(static_cast<size_t>(mesh->ncells), 1);
  unstructedMeshConstructPointToCell(mesh);
  unstructedMeshFillBoundaryPointsMask(mesh, &boundary_mask);
  // Inverts the mask: a boundary point (nonzero) becomes 0, which pins it, and every other point
  // becomes 1.
  for (int p = 0; p < mesh->npoints; ++p) node_mask[p] = boundary_mask[p] == 0 ? 1 : 0;
  const std::vector<int> tets = packedTets(mesh);
  qi3d(mesh->points.data(), tets.data(), nullptr, nullptr, cell_modes.data(), mesh->ncells, node_mask.data(),
       mesh->npoints, 0, 0, iterations, iterations, 0, 0.0, 1, 1.0, msglev, 0, 0, nullptr, nullptr, 0);
}

}  // namespace tetramesh_optimizer
