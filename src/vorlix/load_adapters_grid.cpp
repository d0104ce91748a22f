/*
 * Adapts the structured-grid reader and the VTK writer to StructedMesh. Loading sets the point
 * counts from the reader's indices, and writing passes only the points.
 */
#include "rw_mesh/tecplot_grid.h"
#include "rw_mesh/vtk_write_simplified.h"
#include "src/vorlix/load_adapters.h"

int structedMeshLoadFromDatFile(StructedMesh *grid, const char *path) {
  int i = -1, j = -1, k = -1;
  const int r = read_format_dat(grid, &i, &j, &k, path, nullptr);
  if (r != 0) {
    // No counts that describe points that are not there.
    freeStructedMesh(grid);
    return r;
  }
  // Each reader index becomes a count by adding one, so i = 9 gives nx = 10.
  grid->nx = i + 1;
  grid->ny = j + 1;
  grid->nz = k + 1;
  return 0;
}

int structedMeshWriteToVtksgFile(const StructedMesh *grid, const char *path) {
  return write_format_vtk_structured_simplified(grid->nx, grid->ny, grid->nz, grid->points.data(), 0, nullptr, 0,
                                                nullptr, 0, nullptr, 0, nullptr, path, 0);
}
