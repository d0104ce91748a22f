// cell_inverter: reverses the orientation of the triangles, quadrilaterals
// and tetrahedra of a mesh.

#include <cstdio>

#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/cell_inverter/cell_inversion.h"
#include "tools/common/file_config.h"
#include "tools/common/in_out_help.h"
#include "tools/common/program_frame.h"

void print_help(const char *program) {
  print_help_text("Read mesh and inverse orientation of cells\n",
                  in_out_help_body("Input file support formats:").c_str(), program);
}

int parse_args(int argc, char **argv, FileConfig *config) {
  const ArgStyle style{1, print_help, argv[0]};
  if (parse_file_config(argc, argv, config, style, false) != 0) return 1;
  if (!config->file_out) config->file_out = config->file_in;
  return 0;
}

int main(int argc, char **argv) {
  FileConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  std::puts("Start facetflip");
  print_config(&config);
  const char *in = config.file_in->c_str(), *out = config.file_out->c_str();
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  std::printf("reading %s\n", in);
  if (unstructedMeshAppendUnstructedMeshFromFile(&mesh, in) != 0) {
    report_open_error(in);
    return 1;
  }
  cell_inverter::invert_cells(&mesh);
  std::puts("writing");
  if (unstructedMeshWriteFile(&mesh, out) != 0) {
    report_write_error(out);
    return 1;
  }
  freeUnstructedMesh(&mesh);
  std::puts("Finish");
  return 0;
}
