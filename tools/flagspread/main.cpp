// flagspread: turns the cell mask of a mesh into its point mask.

#include <cstdio>
#include <string>

#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/file_config.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"
#include "tools/flagspread/flag_spread.h"

void print_help(const char *program) {
  // The usage text is assembled at each call from the shared five-format list, given once for
  // input and once for output.
  const std::string body = std::string("Call %s file_in [file_out]\n\nInput file support formats:\n") +
                           kFiveFormatList + "Output file support formats:\n" + kFiveFormatList +
                           "Parameters\n\t-h\tprint this help\n";
  print_help_text("Convert cell mast to point mast\n", body.c_str(), program);
}

// file_in [file_out]; without file_out the result replaces the input.
int parse_args(int argc, char **argv, FileConfig *config) {
  return parse_in_place_config(argc, argv, config, ArgStyle{1, print_help, argv[0]});
}

int program_main(int argc, char **argv) {
  FileConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  // The lambda's 0 or 1 is the edit's result. It returns 1 only when the mesh has no cell mask, a
  // case spreadCellMaskToPoints leaves unchanged.
  return run_mesh_edit("Start flagspread", config, [](UnstructedMesh *mesh) {
    if (flagspread::spreadCellMaskToPoints(mesh) == 0) return 0;
    std::puts("Cells mask empty");
    return 1;
  });
}
