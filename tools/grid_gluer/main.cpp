// grid_gluer: converts a structured Tecplot grid into quads or voxels and
// glues its coincident points into one connected mesh.

#include <cstdio>
#include <cstring>

#include "tools/common/program_frame.h"
#include "tools/grid_gluer/grid_glue.h"

namespace {

void printFormat(const char *program) {
  std::printf("Format \"%s [-e gluing_epsilon] file_tec file_neu\"\n", program);
}

}  // namespace

int program_main(int argc, char **argv) {
  print_start_banner();
  double eps = grid_gluer::kDefaultEpsilon;
  if (argc < 2) {
    std::printf("gluing_epsilon=%g\n", eps);
    printFormat(argv[0]);
    return 1;
  }
  int first = 1;  // the first name
  if (std::strcmp(argv[1], "-e") == 0) {
    if (argc < 3) {
      printFormat(argv[0]);
      return 1;
    }
    if (std::sscanf(argv[2], "%lf", &eps) != 1) {
      std::printf("Error parsing '%s' to double\n", argv[2]);
      return 1;
    }
    first = 3;
  }
  std::printf("gluing_epsilon=%g\n", eps);
  if (argc - first < 2) {
    printFormat(argv[0]);
    return 1;
  }
  return grid_gluer::run(argv[first], argv[first + 1], eps);
}
