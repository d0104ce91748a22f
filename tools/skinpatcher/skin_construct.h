#pragma once
// Boundary conditions built from the free boundary of a mesh.

#include "src/mesh/mesh_records.h"

namespace skinpatcher {

enum ConstructKind {
  CONSTRUCT_SIMPLE = 1,   // one condition for the whole boundary
  CONSTRUCT_UNBOUND = 2,  // one per connected patch
  CONSTRUCT_SHARP = 3,    // one per patch, cut at sharp edges
};

// The kind named by a "-t" word ("SIMPLE" or "0", "UNBOUND" or "1", "SHARP"
// or "2"; names in any case), or 0 for any other word.
int constructKindFromName(const char *word);

// Builds the conditions of `kind`; `angle` is the sharp-edge threshold in
// degrees.
void constructBoundaryConditions(UnstructedMesh *mesh, int kind, double angle);

}  // namespace skinpatcher
