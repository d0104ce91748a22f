/*
 * Maps -t words to construction kinds and runs the matching boundary-condition builder on a mesh.
 * Names match in any letter case, while the digits 0 to 2 must match exactly. Any kind other than
 * UNBOUND or SHARP, including 0, builds the single whole-boundary condition, and SHARP gets its
 * angle converted from degrees to radians.
 */
#include "tools/skinpatcher/skin_construct.h"

#include <cstring>
#include <strings.h>

#include "src/mesh/boundary_conditions.h"

namespace skinpatcher {

int constructKindFromName(const char *word) {
  if (strcasecmp(word, "SIMPLE") == 0 || std::strcmp(word, "0") == 0) return CONSTRUCT_SIMPLE;
  if (strcasecmp(word, "UNBOUND") == 0 || std::strcmp(word, "1") == 0) return CONSTRUCT_UNBOUND;
  if (strcasecmp(word, "SHARP") == 0 || std::strcmp(word, "2") == 0) return CONSTRUCT_SHARP;
  return 0;
}

void constructBoundaryConditions(UnstructedMesh *mesh, int kind, double angle) {
  const double pi = 3.141592653589793;
  switch (kind) {
    case CONSTRUCT_UNBOUND: unstructedMeshSetBoundaryCondiotionsFromBoundaryParted(mesh); break;
    case CONSTRUCT_SHARP: unstructedMeshSetBoundaryCondiotionsFromBoundaryPartedSharped(mesh, angle * pi / 180); break;
    default: unstructedMeshSetBoundaryCondiotionsFromBoundary(mesh); break;
  }
}

}  // namespace skinpatcher
