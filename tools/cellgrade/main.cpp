// cellgrade: quality measures of a tetrahedral mesh, printed as statistics
// with histograms and optionally written per cell into a VTK file.

#include <cstdio>
#include <string>

#include "src/mesh/mesh_predicates.h"
#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/cellgrade/quality_report.h"
#include "tools/cellgrade/quality_vtk.h"
#include "tools/cellgrade/tetra_qualities.h"
#include "tools/common/file_config.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"

// The help body is built around the shared format list kFiveFormatList and handed to
// print_help_text together with the program name.
void print_help(const char *program) {
  const std::string body = std::string("Call %s file_in [file_out]\n\nInput file support formats (only tetramesh):\n") +
                           kFiveFormatList +
                           "Output file support formats only VTK\n"
                           "If output file set, then it will be writen with data of quality\n"
                           "Parameters\n"
                           "\t-h\tprint this help\n";
  print_help_text("Compute quality for tetramesh\n", body.c_str(), program);
}

int parse_args(int argc, char **argv, FileConfig *config) {
  return parse_file_config(argc, argv, config, ArgStyle{1, print_help, argv[0]}, false);
}

int main(int argc, char **argv) {
  FileConfig config;
  // A nonzero parse result ends the program with 1 before any mesh is touched.
  if (parse_args(argc, argv, &config) != 0) return 1;
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  // start_mesh_program gets the announcement, the parsed config and the freshly initialised mesh;
  // a nonzero result stops the program with 1.
  if (start_mesh_program("Start cellgrade", config, &mesh) != 0) return 1;
  // This check is required because every quality measure reads the first four nodes of each cell
  // as a tetrahedron.
  if (!unstructedMeshIsTetramesh(&mesh)) {
    std::puts("mesh is not tetramesh");
    return 1;
  }
  cellgrade::TetraQualities qualities;
  cellgrade::initQualities(&qualities);
  cellgrade::computeQualities(&mesh, &qualities);
  cellgrade::printQualities(&mesh, &qualities);
  // The VTK file is written only when an output name was given; write_step runs the save, and a
  // nonzero result ends the program with 1.
  if (config.file_out) {
    const char *out = config.file_out->c_str();
    if (write_step(out, [&] { return cellgrade::saveVtkWithData(&mesh, &qualities, out); }) != 0) return 1;
  }
  // The quality record is reset and the mesh freed only on the path that reaches "Finish".
  cellgrade::freeQualities(&qualities);
  freeUnstructedMesh(&mesh);
  std::puts("Finish");
  return 0;
}
