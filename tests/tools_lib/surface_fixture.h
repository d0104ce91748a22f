/*
 * Fills an UnstructedMesh of triangles from flat xyz coordinates and connectivity, with an
 * optional per-cell mask.
 */
#pragma once
// Small triangle surfaces for the tests of the surface tools.

#include <vector>

#include "src/mesh/mesh_records.h"

inline UnstructedMesh triangleSurface(const std::vector<double> &points, const std::vector<int> &tri,
                                      const std::vector<int> &mask = {}) {
  UnstructedMesh m;
  m.points = points;
  m.npoints = static_cast<int>(points.size() / 3);
  m.cells = tri;
  m.ncells = static_cast<int>(tri.size() / 3);
  // There are ncells + 1 offsets; the last one, 3 * ncells, marks the end of the cell list.
  for (int c = 0; c <= m.ncells; ++c) m.cell_offsets.push_back(3 * c);
  m.cell_sizes.assign(m.ncells, 3);
  m.cell_types.assign(m.ncells, CELL_TRIANGLE);
  m.cell_mask = mask;
  return m;
}
