#pragma once
// Fan triangulation of a polygon surface mesh.

#include "src/mesh/mesh_records.h"

namespace fansplitter {

// Replaces the triangles, quadrilaterals and polygons of `mesh` by the fans
// of triangles from each face's first vertex (the face (w0, ..., wn-1) gives
// (w0, wk-1, wk) for k = 2 .. n-1), each with the face's material. 0, or 1
// with the mesh unchanged when a cell is not a surface face or the surface is
// too large to build (which the build reports).
int splitIntoFans(UnstructedMesh *mesh);

}  // namespace fansplitter
