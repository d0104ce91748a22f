#include "tools/orientation_fixer/boundary_carry.h"

#include "src/mesh/cell_faces.h"

namespace orientation_fixer {

// Copies the boundary conditions into the rebuilt mesh. Each entry's local face is renumbered by
// finding, in the same cell of the new mesh, the face with the nodes it had in the old one.
void carry_boundary_conditions(const UnstructedMesh *from, UnstructedMesh *to) {
  to->bcs = from->bcs;
  to->nbcs = from->nbcs;
  for (BoundaryCondition &bc : to->bcs) {
    for (int e = 0; e < bc.count; ++e) {
      int nodes[4];
      int local = 0;
      if (getFaceOfCell(from, bc.cells[e], bc.faces[e], nodes) != 0) continue;
      if (checkFaceOnCell(to, bc.cells[e], nodes, &local) == 1) bc.faces[e] = local;
    }
  }
}

}  // namespace orientation_fixer
