/*
 * Runs grid_gluer in one pass: read a structured Tecplot grid, convert it to an unstructured mesh,
 * glue points within eps and write the result. A failed read or conversion prints a message and
 * returns 1.
 */
#include "tools/grid_gluer/grid_glue.h"

#include <cstdio>

#include "rw_mesh/error_state.h"
#include "src/mesh/point_gluing.h"
#include "src/mesh/structed_conversion.h"
#include "src/vorlix/load_adapters.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"
#include "utils/log.h"

namespace grid_gluer {

int run(const std::string &fileTec, const std::string &fileOut, double eps) {
  StructedMesh grid;
  UnstructedMesh mesh;
  initStructedMesh(&grid);
  initUnstructedMesh(&mesh);
  if (structedMeshLoadFromDatFile(&grid, fileTec.c_str()) != 0) {
    report_open_error(fileTec.c_str());
    return 1;
  }
  log_write("converting to StructedMesh\n");
  if (convertStructedMeshToUnstructedMesh(&grid, &mesh) != 0) {
    // A grid that forms no surface or volume gives no mesh to write.
    rw_mesh_set_filename(fileTec.c_str());
    rw_mesh_set_error(0, "grid counts do not form a surface or volume grid");
    rw_mesh_print_error();
    report_open_error(fileTec.c_str());
    return 1;
  }
  // The structured grid is freed before gluing; only the unstructured mesh is needed from here on.
  freeStructedMesh(&grid);
  std::puts("gluing meshes");
  gluingPointsUnstructedMesh(&mesh, eps, 2);
  // nbcs is read after gluing, so it reports the glued mesh's count.
  std::printf("Count of boundaries %d\n", mesh.nbcs);
  if (write_mesh_plain_step(&mesh, fileOut.c_str()) != 0) return 1;
  freeUnstructedMesh(&mesh);
  std::puts("Finish");
  return 0;
}

}  // namespace grid_gluer
