#include "tools/common/orientation_conflict.h"

#include <cstddef>
#include <cstdio>

#include "src/mesh/polyhedron.h"

namespace {

// Triangle sides joining points a and b, in either direction.
int sidesOnEdge(const Polyhedron *s, int a, int b) {
  int count = 0;
  for (std::size_t t = 0; t < static_cast<std::size_t>(s->nfaces); ++t) {
    const int *v = s->faces.data() + 3 * t;
    for (int m = 0; m < 3; ++m) {
      const int p = v[m], q = v[(m + 1) % 3];
      if ((p == a && q == b) || (p == b && q == a)) ++count;
    }
  }
  return count;
}

// Prints the conflict and stops the build. Two triangles that run an edge
// the same way are turned consistent by orientation_fixer; an edge with more
// sides is one that orientation_fixer refuses.
int nameConflict(void *user, const PolyhedronConflict *c) {
  const int sides = sidesOnEdge(static_cast<const Polyhedron *>(user), c->point_a, c->point_b);
  const double *a = c->coords_a, *b = c->coords_b;
  std::printf("Orientation conflict on edge (%d %d) between (%g, %g, %g) and (%g, %g, %g): ", c->point_a, c->point_b,
              a[0], a[1], a[2], b[0], b[1], b[2]);
  if (sides == 2)
    std::printf("two triangles run it the same way, orientation_fixer can repair it\n");
  else
    std::printf("%d triangle sides run along it, orientation_fixer cannot repair it\n", sides);
  return 0;
}

}  // namespace

int reconstruct_naming_conflict(Polyhedron *surface) {
  PolyhedronConflictHandler handler;
  handler.user_data = surface;
  handler.callback = nameConflict;
  return polyhedron_reconstruct(surface, &handler);
}
