#include "tools/common/mesh_vtk_output.h"

#include "rw_mesh/vtk_create.h"
#include "rw_mesh/vtk_writer.h"
#include "src/mesh/voxel_hexahedra.h"

std::unique_ptr<rw_mesh_vtk_struct> mesh_vtk_record(const UnstructedMesh *mesh) {
  auto vtk = rw_mesh_vtk_create_unstructured_simplified(mesh->npoints, mesh->points.data(), mesh->ncells,
                                                        mesh->cells.data(), mesh->cell_sizes.data(),
                                                        mesh->cell_types.data(), mesh->cell_offsets.data());
  if (rw_mesh_vtk_unstructured_grid_struct *grid = vtk_unstructured_grid(vtk.get()))
    voxelsToHexahedra(grid->ncells, grid->connectivity.data(), grid->sizes.data(), grid->types.data(),
                      grid->offsets.data());
  return vtk;
}

int write_mesh_vtk_record(std::unique_ptr<rw_mesh_vtk_struct> vtk, const char *path) {
  if (!vtk) return 1;
  const int status = write_format_vtk_struct(vtk.get(), path, 0);
  rw_mesh_vtk_struct_free(vtk.get());
  return status != 0 ? 1 : 0;
}
