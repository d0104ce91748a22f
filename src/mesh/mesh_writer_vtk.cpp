/*
 * Writes a mesh through the simplified VTK unstructured writer, first reporting the
 * boundary-condition faces it leaves out, and passes point and cell masks only when they are
 * present.
 */
#include "rw_mesh/vtk_write_simplified.h"
#include "src/mesh/mesh_file_writers.h"
#include "src/mesh/mesh_writer_conditions.h"
#include "src/mesh/voxel_hexahedra.h"

int writeUnstructedMeshToVtkFile(const UnstructedMesh *mesh, const char *path) {
  reportMissingBoundaryConditionFaces("writeUnstructedMeshToVtkFile", countBoundaryConditionFaces(mesh));
  const bool pointMask = !mesh->point_mask.empty(), cellMask = !mesh->cell_mask.empty();
  const int *pointMarks = pointMask ? mesh->point_mask.data() : nullptr;
  if (isPacked(mesh, true) && !hasVoxels(mesh))  // nothing to drop, move or turn: write the mesh's own arrays
    return write_format_vtk_unstructured_simplified(
        mesh->npoints, mesh->points.data(), pointMask ? 1 : 0, pointMarks, 0, nullptr, mesh->ncells,
        mesh->cells.data(), mesh->cell_sizes.data(), mesh->cell_types.data(), mesh->cell_offsets.data(),
        cellMask ? 1 : 0, cellMask ? mesh->cell_mask.data() : nullptr, 0, nullptr, path, 0);
  // Otherwise empty cells are dropped and the packed copy has its voxels turned into hexahedra in
  // place. The cell mask is taken from the packed marks so that it stays aligned with the kept
  // cells.
  PackedCells p = packCells(mesh, true);
  voxelsToHexahedra(p.ncells, p.cells.data(), p.sizes.data(), p.types.data(), p.offsets.data());
  return write_format_vtk_unstructured_simplified(
      mesh->npoints, mesh->points.data(), pointMask ? 1 : 0, pointMarks, 0, nullptr, p.ncells, p.cells.data(),
      p.sizes.data(), p.types.data(), p.offsets.data(), cellMask ? 1 : 0, cellMask ? p.marks.data() : nullptr, 0,
      nullptr, path, 0);
}
