#pragma once
// Small polygon surfaces shared by the polygon-surface tests.

#include <vector>

#include "src/primary_geometry/polyhedral_complex.h"

// A polygon surface of the given points and faces, not yet built.
inline PolyhedralComplex makeComplex(const std::vector<double> &points, const std::vector<std::vector<int>> &faces) {
  PolyhedralComplex s;
  polyhedral_complex_empty(&s);
  std::vector<int> sizes;
  for (const auto &f : faces) sizes.push_back(static_cast<int>(f.size()));
  polyhedral_complex_init(&s, static_cast<int>(points.size() / 3), points.data(), static_cast<int>(faces.size()),
                          sizes.data(), faces.data());
  return s;
}

// The unit cube as six outward quads: bottom, top, y = 0, y = 1, x = 0, x = 1.
inline PolyhedralComplex quadCube() {
  return makeComplex({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1},
                     {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 4, 7, 3}, {1, 2, 6, 5}});
}
