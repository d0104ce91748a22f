/*
 * Copies a mesh's points, cell arrays and boundary conditions into a neu record and passes it to
 * the neu format writer, returning that writer's result.
 */
#include <vector>

#include "rw_mesh/neu_format.h"
#include "src/mesh/mesh_file_writers.h"

int writeUnstructedMeshToNeuFile(const UnstructedMesh *mesh, const char *path) {
  neu_mesh_struct record;
  neu_mesh_struct_init(&record);
  record.dim = 3;
  record.npoints = mesh->npoints;
  record.points.assign(mesh->points.begin(), mesh->points.begin() + 3 * static_cast<size_t>(mesh->npoints));
  record.ncells = mesh->ncells;
  // Nodes in use end at the closing offset of the last cell; with no cells the offsets are not
  // read and zero nodes are taken.
  const int used = mesh->ncells > 0 ? mesh->cell_offsets[mesh->ncells] : 0;
  record.connectivity.assign(mesh->cells.begin(), mesh->cells.begin() + used);
  record.types.assign(mesh->cell_types.begin(), mesh->cell_types.begin() + mesh->ncells);
  record.sizes.assign(mesh->cell_sizes.begin(), mesh->cell_sizes.begin() + mesh->ncells);
  // Offsets carry ncells + 1 entries, including the closing one, but none when there are no cells.
  record.offsets.assign(mesh->cell_offsets.begin(), mesh->cell_offsets.begin() + (mesh->ncells > 0 ? mesh->ncells + 1 : 0));
  record.nbcs = mesh->nbcs;
  record.bcs.assign(mesh->bcs.begin(), mesh->bcs.begin() + mesh->nbcs);
  return write_format_neu_struct(&record, path, 2);
}
