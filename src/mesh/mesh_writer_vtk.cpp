#include "rw_mesh/vtk_write_simplified.h"
#include "src/mesh/mesh_file_writers.h"

int writeUnstructedMeshToVtkFile(const UnstructedMesh *mesh, const char *path) {
  const PackedCells p = packCells(mesh, true);
  const bool pointMask = !mesh->point_mask.empty(), cellMask = !p.marks.empty();
  return write_format_vtk_unstructured_simplified(
      mesh->npoints, mesh->points.data(), pointMask ? 1 : 0, pointMask ? mesh->point_mask.data() : nullptr, 0,
      nullptr, p.ncells, p.cells.data(), p.sizes.data(), p.types.data(), p.offsets.data(), cellMask ? 1 : 0,
      cellMask ? p.marks.data() : nullptr, 0, nullptr, path, 0);
}
