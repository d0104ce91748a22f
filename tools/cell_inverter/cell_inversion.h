#pragma once
// cell_inverter's reversal of triangles, quadrilaterals and tetrahedra.

#include "src/mesh/mesh_records.h"

namespace cell_inverter {

// Reverses every triangle (nodes 1 and 2 swapped), quadrilateral (1 and 3)
// and tetrahedron (2 and 3); boundary entries follow their faces. Every
// other cell is left as it is with "Cell type %d isn't supported yet.
// Skipped." (no line end).
void invert_cells(UnstructedMesh *mesh);

}  // namespace cell_inverter
