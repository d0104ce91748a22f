#include "tools/solidgrade/volume_vtk.h"

#include <vector>

#include "rw_mesh/vtk_append.h"
#include "rw_mesh/vtk_create.h"
#include "rw_mesh/vtk_writer.h"

namespace solidgrade {

int saveVtkWithData(const UnstructedMesh *mesh, VolumeQualities *q, const char *path) {
  if (!path) return 0;
  const int n = mesh->ncells;
  const std::vector<int> no_offsets = {0};
  const int *offsets = mesh->cell_offsets.empty() ? no_offsets.data() : mesh->cell_offsets.data();
  auto vtk = rw_mesh_vtk_create_unstructured_simplified(mesh->npoints, mesh->points.data(), n, mesh->cells.data(),
                                                        mesh->cell_sizes.data(), mesh->cell_types.data(), offsets);
  rw_mesh_vtk_add_mask_cells(vtk.get(), n, mesh->cell_types.data(), "CellType");
  rw_mesh_vtk_add_mask_cells(vtk.get(), n, mesh->cell_sizes.data(), "CellSize");
  for (std::vector<double> *values : {&q->volume, &q->skew, &q->warp, &q->shape})
    for (double &v : *values)
      if (v != v) v = 0.0;
  rw_mesh_vtk_add_function_cells(vtk.get(), n, q->volume.data(), "Volume");
  rw_mesh_vtk_add_function_cells(vtk.get(), n, q->skew.data(), "SkewQuality");
  rw_mesh_vtk_add_function_cells(vtk.get(), n, q->warp.data(), "WarpQuality");
  rw_mesh_vtk_add_function_cells(vtk.get(), n, q->shape.data(), "ShapeQuality");
  const int status = write_format_vtk_struct(vtk.get(), path, 0);
  rw_mesh_vtk_struct_free(vtk.get());
  return status != 0 ? 1 : 0;
}

}  // namespace solidgrade
