// bc_surface_extractor: writes the boundary-condition faces of a mesh as a
// MESH surface marked with the condition ids.

#include <cstdio>
#include <string>

#include "tools/bc_surface_extractor/bc_surface.h"
#include "tools/common/program_frame.h"

int program_main(int argc, char **argv) {
  print_start_banner();
  if (argc - 1 < 2) {
    std::printf("Format \"%s file_in file_out\"\n", argv[0]);
    return 1;
  }
  return bc_surface_extractor::run(argv[1], argv[2]);
}
