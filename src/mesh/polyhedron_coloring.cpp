/*
 * Splits a triangle surface into connected patches and folds the patch numbers into per-triangle
 * colours. The topology is rebuilt first. passableEdges then decides, from one-sided edges and
 * normal angles, which edges a flood fill may cross. A stack-driven fill numbers the patches from
 * 1 in order of their lowest triangle, and the result either replaces the colours or is combined
 * with them.
 */
#include "src/mesh/polyhedron_coloring.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "utils/stack_int.h"
#include "utils/triangle_measures.h"
#include "utils/vector_kernels.h"

namespace {

// Unit normal of triangle t, the zero vector when it is degenerate.
void faceNormal(const Polyhedron *s, int t, double *n) {
  const int *v = s->faces.data() + 3 * static_cast<size_t>(t);
  const double *p = s->points.data();
  if (triangle_normal(p + 3 * static_cast<size_t>(v[0]), p + 3 * static_cast<size_t>(v[1]),
                      p + 3 * static_cast<size_t>(v[2]), n) != 0)
    vecnll(n);
}

// Passable flag per edge.
std::vector<char> passableEdges(const Polyhedron *s, const int *colors, double angle, int between_colors_only) {
  std::vector<char> passable(static_cast<size_t>(s->nedges), 1);
  // A negative or NaN angle leaves every edge passable; edges with one triangle are still never
  // crossed, since they have no neighbour.
  if (!(angle >= 0)) return passable;
  // Degrees are converted to radians for the comparison with vecang; 30 degrees gives about 0.524.
  const double limit = angle * 3.141592653589793 / 180;
  for (size_t e = 0; e < passable.size(); ++e) {
    const int t0 = s->edge_faces[2 * e], t1 = s->edge_faces[2 * e + 1];
    if (t0 == -1 || t1 == -1) {
      passable[e] = 0;
      continue;
    }
    if (between_colors_only && colors[t0] == colors[t1]) continue;
    double n0[3], n1[3];
    faceNormal(s, t0, n0);
    faceNormal(s, t1, n1);
    if (vecang(n0, n1) > limit) passable[e] = 0;
  }
  return passable;
}

}  // namespace

int polyhedron_coloring(Polyhedron *surface, int *colors, int *ncolors, double angle, int only_color, int replace,
                        int between_colors_only) {
  const int nf = surface->nfaces > 0 ? surface->nfaces : 0;
  // The build's status is not checked; built tests the array sizes instead, which a failed build
  // leaves empty.
  if (nf > 0) polyhedron_reconstruct(surface, nullptr);
  const bool built = nf > 0 && surface->face_neighbours.size() == 3 * static_cast<size_t>(nf) &&
                     surface->face_edges.size() == 3 * static_cast<size_t>(nf);
  std::vector<char> passable;
  if (built) passable = passableEdges(surface, colors, angle, between_colors_only);

  // M starts at 0, so negative colours never lower the stride below 1.
  int M = 0;
  for (int t = 0; t < nf; ++t)
    if (colors[t] > M) M = colors[t];

  std::vector<int> patch(static_cast<size_t>(nf), 0);
  int P = 0;
  StackInt stack;
  stack_int_init(&stack, nf);
  for (int start = 0; start < nf; ++start) {
    if (patch[start] != 0) continue;
    patch[start] = ++P;
    stack_int_add(&stack, start);
    int t;
    while (stack_int_get(&stack, &t)) {
      // Without topology, each popped triangle stays alone in the patch it opened.
      if (!built) continue;
      for (int k = 0; k < 3; ++k) {
        const size_t slot = 3 * static_cast<size_t>(t) + k;
        const int j = surface->face_neighbours[slot];
        if (j < 0 || !passable[surface->face_edges[slot]] || patch[j] != 0) continue;
        patch[j] = patch[t];
        stack_int_add(&stack, j);
      }
    }
  }
  stack_int_free(&stack);

  // The mask is applied after the fill, so patches still run through triangles of other colours;
  // those triangles get patch 0.
  if (only_color != -1)
    for (int t = 0; t < nf; ++t)
      if (colors[t] != only_color) patch[t] = 0;

  if (replace) {
    for (int t = 0; t < nf; ++t) colors[t] = patch[t];
    *ncolors = P;
  } else {
    // Combined values are formed in 64 bits and wrap into int like the
    // stored colours, without overflow in between.
    const int64_t stride = static_cast<int64_t>(M) + 1;
    // Example: M = 3 gives stride 4, so colour 2 in patch 5 becomes 22 and, with P = 6, *ncolors =
    // 27; colours from 0 to M never collide across patches.
    for (int t = 0; t < nf; ++t) colors[t] = static_cast<int>(colors[t] + patch[t] * stride);
    *ncolors = static_cast<int>(P * stride + M);
  }
  return 0;
}
