// fansplitter: writes a surface of triangles, quadrilaterals and polygons as
// a triangle surface, each face split into a fan from its first vertex.

#include <cstdio>
#include <string>

#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/file_config.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"
#include "tools/fansplitter/fan_split.h"

namespace {

// Builds the usage text as one string, giving the same five-format list for input and for output.
std::string help_body() {
  std::string body = "Call %s file_in file_out\n\nInput file support formats:\n";
  body += kFiveFormatList;
  body += "Output file support formats:\n";
  body += kFiveFormatList;
  body += "Parameters\n\t-h\tprint this help\n";
  return body;
}

}  // namespace

// Prints the one-line purpose, then the usage body together with the program name.
void print_help(const char *program) { print_help_text("Divide plc into triangles\n", help_body().c_str(), program); }

int parse_args(int argc, char **argv, FileConfig *config) {
  return parse_file_config(argc, argv, config, ArgStyle{1, print_help, argv[0]}, true);
}

int program_main(int argc, char **argv) {
  FileConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  // file_out is filled by parse_args on success, so it is read only after that check.
  const char *out = config.file_out->c_str();
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  if (start_mesh_program("Start fansplitter", config, &mesh) != 0) return 1;
  // On failure the mesh still holds what was read, so it is freed here before returning.
  if (fansplitter::splitIntoFans(&mesh) != 0) {
    std::puts("Error converting mesh to polyhedral complex");
    freeUnstructedMesh(&mesh);
    return 1;
  }
  if (unstructedMeshWriteFile(&mesh, out) != 0) {
    report_write_error(out);
    return 1;
  }
  freeUnstructedMesh(&mesh);
  std::puts("Finish");
  return 0;
}
