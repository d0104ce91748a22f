#pragma once
// One pass of the division of obtuse triangles of a triangle surface: the
// altitude from each obtuse corner, carried across the neighbours until it
// ends well or at the boundary, then the re-triangulation of every triangle
// that received points on its sides.

#include "src/mesh/mesh_records.h"

namespace obtuse_triangle_splitter {

// A triangle is obtuse when its largest angle exceeds pi - delta. Returns 0;
// -1 (nothing done) when delta > pi/2; -2 (nothing changed) when the cells are
// not all triangles of three valid points or a neighbour does not see the
// triangle back across their shared edge. Ends the process with status 2, 3
// or 255 when the division runs into a geometric dead end.
int divide_obtuse_triangles(UnstructedMesh *mesh, double delta);

}  // namespace obtuse_triangle_splitter
