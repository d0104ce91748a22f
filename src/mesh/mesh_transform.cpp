/*
 * Prints an affine matrix and moves every point by it in place.
 */
#include "src/mesh/mesh_transform.h"

#include <cstdio>

void unstructedMeshTransformPoints(UnstructedMesh *mesh, double *rows[4]) {
  std::printf("transform\n");
  std::printf("matrix:\n");
  for (int r = 0; r < 4; ++r) {
    std::printf("\t");
    for (int c = 0; c < 4; ++c) std::printf("\t%.2e", rows[r][c]);
    std::printf("\n");
  }
  for (int p = 0; p < mesh->npoints; ++p) {
    double *x = mesh->points.data() + 3 * static_cast<size_t>(p);
    // The old coordinates are kept because x[0] and x[1] are overwritten before the later rows
    // read them; the fourth row is only printed.
    double old[3] = {x[0], x[1], x[2]};
    for (int r = 0; r < 3; ++r)
      x[r] = rows[r][0] * old[0] + rows[r][1] * old[1] + rows[r][2] * old[2] + rows[r][3];
  }
}
