/*
 * Counts the condition entries that name a face and logs how many of them a writer leaves out.
 */
#include "src/mesh/mesh_writer_conditions.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "utils/log.h"

int countBoundaryConditionFaces(const UnstructedMesh *mesh) {
  int64_t faces = 0;
  for (int b = 0; b < mesh->nbcs; ++b) {
    const BoundaryCondition &bc = mesh->bcs[b];
    for (int e = 0; e < bc.count; ++e)
      if (bc.faces[e] >= 1) ++faces;
  }
  // Counted in 64 bits and capped at INT_MAX, so a very large total cannot wrap negative.
  return static_cast<int>(std::min<int64_t>(faces, INT_MAX));
}

void reportMissingBoundaryConditionFaces(const char *writer, int count) {
  if (count != 0) log_write("%s: missing boundary conditions (%d counts)\n", writer, count);
}
