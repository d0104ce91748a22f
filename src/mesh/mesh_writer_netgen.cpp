/*
 * Writes a Netgen neutral file from the tetrahedra of a mesh and the triangles of its
 * boundary-condition surface. Each four-node tetrahedron is copied with its cell mark as material
 * (0 without a mask). The condition faces come from boundaryConditionFacesAsUnstructedMesh, and
 * only its triangle cells are kept, each with that surface cell's mark.
 */
#include <vector>

#include "rw_mesh/netgen_neutral.h"
#include "src/mesh/boundary_extraction.h"
#include "src/mesh/mesh_file_writers.h"
#include "src/mesh/mesh_writer_conditions.h"
#include "utils/log.h"

int writeUnstructedMeshToNeutralNengetFile(const UnstructedMesh *mesh, const char *path) {
  std::vector<int> tets, materials;
  int missing = 0;
  for (int c = 0; c < mesh->ncells; ++c) {
    // A cell with the tetrahedron code but a size other than 4 counts as missing, like any other
    // type.
    if (mesh->cell_types[c] != CELL_TETRA || mesh->cell_sizes[c] != 4) {
      ++missing;
      continue;
    }
    const int *n = mesh->cells.data() + mesh->cell_offsets[c];
    tets.insert(tets.end(), n, n + 4);
    materials.push_back(mesh->cell_mask.empty() ? 0 : mesh->cell_mask[c]);
  }
  if (missing != 0)
    log_write("writeUnstructedMeshToNeutralNengetFile: missing some types of cells (%d counts)\n", missing);
  std::vector<int> faces, conditions;
  if (mesh->nbcs > 0) {
    // The face surface only: the mesh being written keeps its cells.
    UnstructedMesh surface;
    boundaryConditionFacesAsUnstructedMesh(mesh, &surface);
    // surface is built in a local record and released when this block ends; only the triangles'
    // nodes and marks are kept.
    for (int c = 0; c < surface.ncells; ++c) {
      if (surface.cell_types[c] != CELL_TRIANGLE) continue;
      const int *n = surface.cells.data() + surface.cell_offsets[c];
      faces.insert(faces.end(), n, n + 3);
      conditions.push_back(surface.cell_mask.empty() ? 0 : surface.cell_mask[c]);
    }
  }
  // Condition faces other than triangles of volume cells (quadrilaterals,
  // edges of surface cells) stay out.
  reportMissingBoundaryConditionFaces("writeUnstructedMeshToNeutralNengetFile",
                                      countBoundaryConditionFaces(mesh) - static_cast<int>(conditions.size()));
  // The face count and the condition count both come from conditions.size(), since one condition
  // is pushed per triangle.
  return write_format_neutral_netgen(mesh->npoints, mesh->points.data(), static_cast<int>(materials.size()),
                                     tets.data(), materials.data(), static_cast<int>(conditions.size()), faces.data(),
                                     conditions.data(), path);
}
