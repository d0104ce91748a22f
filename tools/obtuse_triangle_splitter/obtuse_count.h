#pragma once
// Counting the obtuse triangles of a triangle surface.

#include "src/mesh/mesh_records.h"

namespace obtuse_triangle_splitter {

// Number of triangles whose largest angle exceeds pi - delta.
int count_obtuse_triangles(const UnstructedMesh *mesh, double delta);

}  // namespace obtuse_triangle_splitter
