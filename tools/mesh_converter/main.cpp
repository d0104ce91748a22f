// mesh_converter: reads a mesh in any known format and writes it in the
// format that the output name selects.

#include <cstdio>
#include <cstring>

#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/file_config.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"
#include "utils/log.h"

namespace {

const char *const kHelp =
    "Call %s file_in file_out\n"
    "\n"
    "Input files support formats:\n"
    "\t*.tec, *.dat - Tecplot structured format\n"
    "\t*.mesh - MESH format\n"
    "\t*.vtk - VTK format\n"
    "\t*multilayered.vtk - multilayered VTK format \n"
    "\t*.neu - NEU format (GAMBIT)\n"
    "\t*.neung - Neutral format (NETGEN)\n"
    "\t*.vol - Vol format (NETGEN)\n"
    "\t*.stl - STL format\n"
    "Output files support formats\n"
    "\t*.mesh - MESH format\n"
    "\t*.vtk - VTK format\n"
    "\t*.neu - NEU format (GAMBIT)\n"
    "\t*.neung - Neutral format (NETGEN)\n"
    "\t*.stl - STL format\n"
    "\t*.cgns - CGNS unstructured format\n"
    "\t*.obj - OBJ\n"
    "\t*.smesh - SMESH\n"
    "Parameters\n"
    "\t-h\tprint this help\n";

}  // namespace

void print_help(const char *program) { print_help_text("Convery mesh fron one format to other\n", kHelp, program); }

// Needs exactly two names, input then output. A third name fails with "Too many arguments", and
// one name alone reports the output as missing.
int parse_args(int argc, char **argv, FileConfig *config) {
  *config = FileConfig{};
  const ArgStyle style{2, print_help, argv[0]};
  // argc below 2 means no words were given at all.
  if (argc < 2) {
    report_missing_name(style, "filein");
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    const char *word = argv[i];
    if (std::strcmp(word, "-h") == 0) {
      print_help(argv[0]);
      return 1;
    }
    if (is_option_word(word)) {
      report_unknown_argument(style, word);
      return 1;
    }
    if (!config->file_in) {
      config->file_in = word;
    } else if (!config->file_out) {
      config->file_out = word;
    } else {
      print_help(argv[0]);
      log_write("Too many arguments\n");
      return 1;
    }
  }
  // Names fill in order, so a set file_out implies file_in is set too.
  if (!config->file_out) {
    report_missing_name(style, "fileout");
    return 1;
  }
  return 0;
}

int program_main(int argc, char **argv) {
  FileConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  // These pointers stay valid while config lives, which covers the whole function.
  const char *in = config.file_in->c_str(), *out = config.file_out->c_str();
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  // read_mesh_step reports its own failure; the empty mesh is not freed on this path.
  if (read_mesh_step(&mesh, in) != 0) return 1;
  std::printf("Count of points     %6d\n", mesh.npoints);
  std::printf("Count of cells      %6d\n", mesh.ncells);
  std::printf("Count of boundaries %6d\n", mesh.nbcs);
  // The output format is chosen from the output name by the write step.
  if (write_mesh_plain_step(&mesh, out) != 0) return 1;
  freeUnstructedMesh(&mesh);
  return 0;
}
