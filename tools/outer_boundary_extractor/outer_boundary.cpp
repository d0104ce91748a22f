#include "tools/outer_boundary_extractor/outer_boundary.h"

#include <cstdio>

#include "src/mesh/boundary_extraction.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"

namespace outer_boundary_extractor {

int run(const std::string &in, const std::string &out) {
  UnstructedMesh mesh, surface;
  initUnstructedMesh(&mesh);
  if (read_mesh_step(&mesh, in.c_str()) != 0) return 1;
  initUnstructedMesh(&surface);
  getBoundaryAsUnstructedMesh(&mesh, &surface);
  std::printf("Boundary p%d f%d\n", surface.npoints, surface.ncells);
  if (unstructedMeshWriteFile(&surface, out.c_str()) != 0) {
    report_write_error(out.c_str());
    return 1;
  }
  freeUnstructedMesh(&mesh);
  freeUnstructedMesh(&surface);
  std::puts("Finish");
  return 0;
}

}  // namespace outer_boundary_extractor
