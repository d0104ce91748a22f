// neighbour_vectors: the vectors from one point to every other point of the
// cells that contain it.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"
#include "tools/neighbour_vectors/point_neighbours.h"

// Prints one line per neighbour: its offset from the given point, in ascending neighbour index
// order.
int program_main(int argc, char **argv) {
  print_start_banner();
  if (argc - 1 < 2) {
    std::printf("Format \"%s file_in Point file_out\"\n", argv[0]);
    return 1;
  }
  const std::string fileIn = argv[1];
  // strtol gives 0 for non-numeric text; an index outside the mesh yields an empty list, so
  // nothing is printed.
  const long point = std::strtol(argv[2], nullptr, 10);
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  if (read_mesh_step(&mesh, fileIn.c_str()) != 0) return 1;
  const double *p = mesh.points.data();
  for (int q : cell_neighbour_points(&mesh, point)) {
    // o is computed only inside the loop, which runs only when point was in range.
    const double *x = p + 3 * static_cast<size_t>(q), *o = p + 3 * static_cast<size_t>(point);
    std::printf("%f %f %f\n", x[0] - o[0], x[1] - o[1], x[2] - o[2]);
  }
  std::puts("Finish");
  freeUnstructedMesh(&mesh);
  return 0;
}
