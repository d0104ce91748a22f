// cell_inverter: reverses the orientation of the triangles, quadrilaterals
// and tetrahedra of a mesh.

#include <cstdio>

#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/cell_inverter/cell_inversion.h"
#include "tools/common/file_config.h"
#include "tools/common/in_out_help.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"

// The body comes from in_out_help_body, so the format lists match those of the other tools.
void print_help(const char *program) {
  print_help_text("Read mesh and inverse orientation of cells\n",
                  in_out_help_body("Input file support formats:").c_str(), program);
}

int parse_args(int argc, char **argv, FileConfig *config) {
  return parse_in_place_config(argc, argv, config, ArgStyle{1, print_help, argv[0]});
}

int program_main(int argc, char **argv) {
  FileConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  // run_mesh_edit receives the start message and the edit step. The step always returns 0, so the
  // inversion itself never fails the run.
  return run_mesh_edit("Start facetflip", config, [](UnstructedMesh *mesh) {
    cell_inverter::invert_cells(mesh);
    return 0;
  });
}
