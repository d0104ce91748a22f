/*
 * Runs cell_deleter's single pass: read the mesh, print the cell count before and after
 * unstructedMeshDeleteCell, then write. Both names must be set, and parse_args guarantees this by
 * defaulting the output to the input.
 */
#include "tools/cell_deleter/cell_delete_run.h"

#include <cstdio>

#include "src/mesh/cell_delete.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"

namespace cell_deleter {

int run(const DeleteCellConfig &config) {
  const char *in = config.file_in->c_str(), *out = config.file_out->c_str();
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  if (read_mesh_step(&mesh, in) != 0) return 1;
  std::printf("Count of cells = %d\n", mesh.ncells);
  std::printf("Delete cell #%d\n", config.cell);
  unstructedMeshDeleteCell(&mesh, config.cell);
  std::printf("Count of cells = %d\n", mesh.ncells);
  if (write_mesh_step(&mesh, out) != 0) return 1;
  freeUnstructedMesh(&mesh);
  std::puts("Finish");
  return 0;
}

}  // namespace cell_deleter
