/*
 * Hands run_surface_extraction the two names, a step that fills the surface with the mesh
 * boundary, and the writer.
 */
#include "tools/outer_boundary_extractor/outer_boundary.h"

#include <cstdio>

#include "src/mesh/boundary_extraction.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"

namespace outer_boundary_extractor {

int run(const std::string &in, const std::string &out) {
  return run_surface_extraction(
      in, out,
      [](UnstructedMesh *mesh, UnstructedMesh *surface) {
        getBoundaryAsUnstructedMesh(mesh, surface);
        // The step returns 0 whatever the extraction did.
        return 0;
      },
      unstructedMeshWriteFile);
}

}  // namespace outer_boundary_extractor
