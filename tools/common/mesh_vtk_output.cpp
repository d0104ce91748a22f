/*
 * Builds a legacy VTK unstructured-grid record from an UnstructedMesh, either with the library's
 * builder or by moving the mesh arrays in when their lengths match the mesh counts exactly. Either
 * way, voxel cells are then rewritten as hexahedra in place. write_mesh_vtk_record writes a record
 * and frees it, so a record is built, filled by the caller and written once.
 */
#include "tools/common/mesh_vtk_output.h"

#include <cstddef>
#include <utility>

#include "rw_mesh/vtk_create.h"
#include "rw_mesh/vtk_writer.h"
#include "src/mesh/voxel_hexahedra.h"

namespace {

// Only an unstructured-grid record is converted; when vtk_unstructured_grid gives null, the record
// passes through unchanged. The conversion edits connectivity and types inside the grid's own
// arrays.
std::unique_ptr<rw_mesh_vtk_struct> voxelsAsHexahedra(std::unique_ptr<rw_mesh_vtk_struct> vtk) {
  if (rw_mesh_vtk_unstructured_grid_struct *grid = vtk_unstructured_grid(vtk.get()))
    voxelsToHexahedra(grid->ncells, grid->connectivity.data(), grid->sizes.data(), grid->types.data(),
                      grid->offsets.data());
  return vtk;
}

// Points and cells whose arrays have exactly the lengths of the record's.
bool exactArrays(const UnstructedMesh *mesh) {
  // Empty meshes never take the moving path; they go to the builder.
  if (mesh->npoints <= 0 || mesh->ncells <= 0) return false;
  const std::size_t n = static_cast<std::size_t>(mesh->ncells);
  // Example: 2 points and 1 cell need 6 coordinates, 2 offsets, and one size and one type.
  if (mesh->points.size() != 3 * static_cast<std::size_t>(mesh->npoints) || mesh->cell_offsets.size() != n + 1 ||
      mesh->cell_sizes.size() != n || mesh->cell_types.size() != n)
    return false;
  // The last offset is the connectivity length, and cells must hold exactly that many ints, no
  // more.
  return mesh->cell_offsets[n] > 0 && mesh->cells.size() == static_cast<std::size_t>(mesh->cell_offsets[n]);
}

}  // namespace

std::unique_ptr<rw_mesh_vtk_struct> mesh_vtk_record(const UnstructedMesh *mesh) {
  return voxelsAsHexahedra(rw_mesh_vtk_create_unstructured_simplified(
      mesh->npoints, mesh->points.data(), mesh->ncells, mesh->cells.data(), mesh->cell_sizes.data(),
      mesh->cell_types.data(), mesh->cell_offsets.data()));
}

std::unique_ptr<rw_mesh_vtk_struct> mesh_vtk_record_taking(UnstructedMesh *mesh) {
  // When the arrays do not fit exactly, the mesh is left intact and its arrays are copied.
  if (!exactArrays(mesh)) return mesh_vtk_record(mesh);
  rw_mesh_vtk_unstructured_grid_struct grid;
  grid.npoints = mesh->npoints;
  // Counts are copied and arrays are moved, so afterwards the mesh keeps npoints and ncells while
  // its points and cell arrays are in a moved-from state.
  grid.points = std::move(mesh->points);
  grid.ncells = mesh->ncells;
  grid.connectivity = std::move(mesh->cells);
  grid.offsets = std::move(mesh->cell_offsets);
  grid.sizes = std::move(mesh->cell_sizes);
  grid.types = std::move(mesh->cell_types);
  auto vtk = std::make_unique<rw_mesh_vtk_struct>();
  vtk->dataset_type = VTK_UNSTRUCTURED_GRID;
  vtk->geometry = std::move(grid);
  return voxelsAsHexahedra(std::move(vtk));
}

int write_mesh_vtk_record(std::unique_ptr<rw_mesh_vtk_struct> vtk, const char *path) {
  // A null record counts as a failed write.
  if (!vtk) return 1;
  const int status = write_format_vtk_struct(vtk.get(), path, 0);
  // The record is freed whether or not the write succeeded, and any non-zero writer status becomes
  // 1.
  rw_mesh_vtk_struct_free(vtk.get());
  return status != 0 ? 1 : 0;
}
