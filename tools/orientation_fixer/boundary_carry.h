#pragma once
// Boundary conditions kept across a rebuild of a surface mesh whose cells
// keep their numbers but may have their nodes reordered.

#include "src/mesh/mesh_records.h"

namespace orientation_fixer {

// Copies the boundary conditions of `from` into `to`; each entry keeps its
// cell and takes the local face of `to` with the same nodes. An entry whose
// face is not found (a deleted entry, face 0) keeps its face number.
void carry_boundary_conditions(const UnstructedMesh *from, UnstructedMesh *to);

}  // namespace orientation_fixer
