/*
 * Builds the boundary-condition surface through the shared run_surface_extraction frame, handing
 * it one step that fills the surface from the mesh and one that writes it as a MESH file.
 */
#include "tools/bc_surface_extractor/bc_surface.h"

#include <cstdio>

#include "src/mesh/boundary_extraction.h"
#include "src/mesh/mesh_file_writers.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"

namespace bc_surface_extractor {

int run(const std::string &in, const std::string &out) {
  return run_surface_extraction(
      in, out,
      [](UnstructedMesh *mesh, UnstructedMesh *surface) {
        // A negative extraction result becomes status 1; zero and positive results become 0.
        return getBoundaryCondiotionsAsUnstructedMesh(mesh, surface) < 0 ? 1 : 0;
      },
      [](UnstructedMesh *surface, const char *path) { return write_mesh_format_file(surface, path); });
}

}  // namespace bc_surface_extractor
