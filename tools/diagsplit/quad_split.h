#pragma once
// diagsplit's division of the quadrilaterals of a surface into triangles.

#include "src/mesh/mesh_records.h"

namespace diagsplit {

// Builds `out` (initialised, empty) from the triangle-and-quadrilateral
// surface `in`: points and point mask copied, triangles copied, each
// quadrilateral split into two triangles along its shorter diagonal (along
// q1-q3 on a tie). New cells take the cell mask value of their source cell;
// boundary entries move onto the new triangle that holds their edge.
void split_quads(const UnstructedMesh *in, UnstructedMesh *out);

}  // namespace diagsplit
