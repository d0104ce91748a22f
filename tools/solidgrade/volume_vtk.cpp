/*
 * Writes a volume mesh as a legacy VTK file with cell fields for the type, point count, volume and
 * the three measures. The NaN values in q are overwritten with 0 in place before the fields are
 * added. A caller that reads q afterwards therefore sees 0 where a measure was undefined. A null
 * path returns 0 without building a record.
 */
#include "tools/solidgrade/volume_vtk.h"

#include <utility>
#include <vector>

#include "rw_mesh/vtk_append.h"
#include "tools/common/mesh_vtk_output.h"

namespace solidgrade {

int saveVtkWithData(const UnstructedMesh *mesh, VolumeQualities *q, const char *path) {
  if (!path) return 0;
  const int n = mesh->ncells;
  auto vtk = mesh_vtk_record(mesh);
  // The types as the file gives them, a voxel as a hexahedron.
  rw_mesh_vtk_add_mask_cells(vtk.get(), n, vtk_unstructured_grid(vtk.get())->types.data(), "CellType");
  rw_mesh_vtk_add_mask_cells(vtk.get(), n, mesh->cell_sizes.data(), "CellSize");
  for (std::vector<double> *values : {&q->volume, &q->skew, &q->warp, &q->shape})
    for (double &v : *values)
      if (v != v) v = 0.0;
  rw_mesh_vtk_add_function_cells(vtk.get(), n, q->volume.data(), "Volume");
  rw_mesh_vtk_add_function_cells(vtk.get(), n, q->skew.data(), "SkewQuality");
  rw_mesh_vtk_add_function_cells(vtk.get(), n, q->warp.data(), "WarpQuality");
  rw_mesh_vtk_add_function_cells(vtk.get(), n, q->shape.data(), "ShapeQuality");
  return write_mesh_vtk_record(std::move(vtk), path);
}

}  // namespace solidgrade
