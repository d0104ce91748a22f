#pragma once
// Small triangle surfaces shared by the geometry tests.

#include <vector>

#include "src/mesh/polyhedron.h"

// A surface of the given points and triangles, not yet built.
inline Polyhedron makeSurface(const std::vector<double> &points, const std::vector<int> &tris) {
  Polyhedron s;
  polyhedron_empty(&s);
  polyhedron_init(&s, static_cast<int>(points.size() / 3), points.data(), static_cast<int>(tris.size() / 3),
                  tris.data());
  return s;
}

// The tetrahedron (0,0,0), (1,0,0), (0,1,0), (0,0,1) with outward triangles.
inline Polyhedron tetrahedron() {
  return makeSurface({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3});
}

// The unit cube, each outward quad (a, b, c, d) split into (a, b, c) and
// (a, c, d); faces in the order bottom, top, y = 0, y = 1, x = 0, x = 1.
inline Polyhedron cube() {
  const std::vector<int> quads = {0, 3, 2, 1, 4, 5, 6, 7, 0, 1, 5, 4, 2, 3, 7, 6, 0, 4, 7, 3, 1, 2, 6, 5};
  std::vector<int> tris;
  for (size_t q = 0; q < quads.size(); q += 4) {
    const int a = quads[q], b = quads[q + 1], c = quads[q + 2], d = quads[q + 3];
    tris.insert(tris.end(), {a, b, c, a, c, d});
  }
  return makeSurface({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1}, tris);
}
