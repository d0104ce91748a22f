/*
 * Builds the compiled mesh by appending each input file in order into one mesh. Coincident points
 * are then glued within epsilon when it is positive. Duplicate cells are collapsed or merged only
 * when merging was requested, and finally the mesh is written. Any read or write failure returns
 * 1.
 */
#include "tools/mesh_compiler/mesh_compile.h"

#include <cstdio>

#include "src/mesh/cell_delete.h"
#include "src/mesh/point_gluing.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"

namespace mesh_compiler {

int run(const CompileConfig &config) {
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  for (const std::string &name : config.files_in) {
    std::printf("reading %s\n", name.c_str());
    // A compiled mesh with a piece missing is no result: stop.
    if (unstructedMeshAppendUnstructedMeshFromFile(&mesh, name.c_str()) != 0) {
      report_open_error(name.c_str());
      return 1;
    }
  }
  if (config.epsilon > 0) {
    std::puts("gluing meshes");
    gluingPointsUnstructedMesh(&mesh, config.epsilon, 2);
  }
  // Runs after point gluing: duplicate cells can only be recognised once their shared points carry
  // the same indices.
  if (config.merge) gluingCellsUnstructedMesh(&mesh, config.merge_type);
  std::printf("Count of boundaries %d\n", mesh.nbcs);
  if (write_mesh_plain_step(&mesh, config.file_out.c_str()) != 0) return 1;
  freeUnstructedMesh(&mesh);
  return 0;
}

}  // namespace mesh_compiler
