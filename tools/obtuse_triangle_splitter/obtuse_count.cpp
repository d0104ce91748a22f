/*
 * Counts the cells whose largest angle, as triangle_max_angle gives it from the first three point
 * indices at each cell offset, exceeds pi minus delta.
 */
#include "tools/obtuse_triangle_splitter/obtuse_count.h"

#include "tools/obtuse_triangle_splitter/polygon_triangulation.h"

namespace obtuse_triangle_splitter {

int count_obtuse_triangles(const UnstructedMesh *mesh, double delta) {
  constexpr double kPi = 3.141592653589793;
  int count = 0;
  for (int c = 0; c < mesh->ncells; ++c) {
    const int *n = mesh->cells.data() + mesh->cell_offsets[c];
    if (triangle_max_angle(mesh->points.data(), n[0], n[1], n[2]) > kPi - delta) ++count;
  }
  return count;
}

}  // namespace obtuse_triangle_splitter
