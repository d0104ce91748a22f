#include "tools/bc_surface_extractor/bc_surface.h"

#include <cstdio>

#include "src/mesh/boundary_extraction.h"
#include "src/mesh/mesh_file_writers.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"

namespace bc_surface_extractor {

int run(const std::string &in, const std::string &out) {
  UnstructedMesh mesh, surface;
  initUnstructedMesh(&mesh);
  if (read_mesh_step(&mesh, in.c_str()) != 0) return 1;
  initUnstructedMesh(&surface);
  getBoundaryCondiotionsAsUnstructedMesh(&mesh, &surface);
  std::printf("Boundary p%d f%d\n", surface.npoints, surface.ncells);
  if (writeUnstructedMeshToMeshFile(&surface, out.c_str()) != 0) {
    report_write_error(out.c_str());
    return 1;
  }
  freeUnstructedMesh(&mesh);
  freeUnstructedMesh(&surface);
  std::puts("Finish");
  return 0;
}

}  // namespace bc_surface_extractor
