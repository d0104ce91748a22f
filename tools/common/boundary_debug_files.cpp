#include "tools/common/boundary_debug_files.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "src/mesh/boundary_extraction.h"
#include "src/mesh/mesh_file_writers.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"

namespace {

// Writes the mesh as VTK once its condition faces have been appended as
// cells: the file shows the conditions that way, so the writer is handed the
// mesh without them and has none to report as left out.
int writeWithFacesAsCells(UnstructedMesh *mesh, const char *path) {
  std::vector<BoundaryCondition> conditions;
  conditions.swap(mesh->bcs);
  const int count = std::exchange(mesh->nbcs, 0);
  const int r = writeUnstructedMeshToVtkFile(mesh, path);
  mesh->bcs.swap(conditions);
  mesh->nbcs = count;
  return r;
}

}  // namespace

int writeBoundaryConditionDebugFiles(UnstructedMesh *mesh, const std::string &out, const char *surface_suffix,
                                     MeshFileWriter surface_writer) {
  UnstructedMesh surface;
  initUnstructedMesh(&surface);
  if (getBoundaryCondiotionsAsUnstructedMesh(mesh, &surface) < 0) return 1;  // the append said why
  const std::string meshName = out + ".vtk";
  if (write_step(meshName.c_str(), [&] { return writeWithFacesAsCells(mesh, meshName.c_str()); }) != 0) return 1;
  const std::string surfaceName = out + surface_suffix;
  std::printf("writing %s\n", surfaceName.c_str());
  const int r = surface_writer(&surface, surfaceName.c_str());
  freeUnstructedMesh(&surface);
  if (r != 0) {
    report_write_error(surfaceName.c_str());
    return 1;
  }
  return 0;
}
