// outer_boundary_extractor: writes the free boundary of a mesh as a surface
// mesh in the format chosen by the output name.

#include <cstdio>
#include <string>

#include "tools/common/program_frame.h"
#include "tools/outer_boundary_extractor/outer_boundary.h"

int program_main(int argc, char **argv) {
  print_start_banner();
  if (argc - 1 < 2) {
    std::printf("Format \"%s file_in file_out\"\n", argv[0]);
    return 1;
  }
  return outer_boundary_extractor::run(argv[1], argv[2]);
}
