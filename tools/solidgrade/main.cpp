// solidgrade: volumes, cell-type shares and skew, warp and shape qualities of
// a volume mesh, printed as statistics with histograms and optionally written
// per cell into a VTK file.

#include <cstdio>
#include <string>

#include "src/mesh/mesh_predicates.h"
#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/file_config.h"
#include "tools/common/program_frame.h"
#include "tools/common/quality_run.h"
#include "tools/solidgrade/volume_qualities.h"
#include "tools/solidgrade/volume_report.h"
#include "tools/solidgrade/volume_vtk.h"

void print_help(const char *program) {
  const std::string body = std::string("Call %s file_in [file_out]\n\nInput file support formats:\n") + kFiveFormatList +
                           "Output file support formats only VTK\n"
                           "If output file setted, then it will be writen with data of quality\n"
                           "Parameters\n"
                           "\t-h\tprint this help\n";
  print_help_text("Compute quality for tetramesh\n", body.c_str(), program);
}

int parse_args(int argc, char **argv, FileConfig *config) {
  return parse_file_config(argc, argv, config, ArgStyle{1, print_help, argv[0]}, false);
}

int program_main(int argc, char **argv) {
  FileConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  return run_quality_program<solidgrade::VolumeQualities>("Start solidgrade", config, unstructedMeshIsVolume, "mesh is not volume");
}
