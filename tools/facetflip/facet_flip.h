#pragma once
// facetflip's reversal of the cells of a triangle-and-quadrilateral surface.

#include "src/mesh/mesh_records.h"

namespace facetflip {

// Triangles get nodes 1 and 2 swapped, quadrilaterals nodes 1 and 3;
// boundary entries follow their faces. The mesh must hold only triangles
// and quadrilaterals.
void flip_facets(UnstructedMesh *mesh);

}  // namespace facetflip
