// voxel_mesh_assembler: builds a voxel (and quad) mesh from a vertex list and
// a cell list, glues coincident points and writes a MESH file.

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "tools/common/program_frame.h"
#include "tools/voxel_mesh_assembler/voxel_lists.h"

namespace {

// A count word as strtol reads it; -1 when it is negative or beyond `limit`.
long long countArgument(const char *word, long long limit) {
  const long value = std::strtol(word, nullptr, 10);
  return value < 0 || value > limit ? -1 : value;
}

}  // namespace

int program_main(int argc, char **argv) {
  print_start_banner();
  if (argc - 1 < 5) {
    std::printf("Format \"%s VrtCount CelCount FilesInVrt FilesInCel FileOutMesh\"\n", argv[0]);
    return 1;
  }
  const long long nvertices = countArgument(argv[1], INT_MAX);
  const long long ncells = countArgument(argv[2], INT_MAX / 8);  // 8 connectivity entries per cell
  if (nvertices < 0) {
    std::printf("Wrong VrtCount %s\n", argv[1]);
    return 1;
  }
  if (ncells < 0) {
    std::printf("Wrong CelCount %s\n", argv[2]);
    return 1;
  }
  return voxel_mesh_assembler::run(static_cast<int>(nvertices), static_cast<int>(ncells), argv[3], argv[4], argv[5]);
}
