#include "support/mesh_fixtures.h"

UnstructedMesh meshOf(std::vector<double> points, const CellList &cells) {
  UnstructedMesh m;
  m.points = std::move(points);
  m.npoints = static_cast<int>(m.points.size() / 3);
  m.cell_offsets.push_back(0);
  for (const auto &[type, nodes] : cells) {
    m.cells.insert(m.cells.end(), nodes.begin(), nodes.end());
    m.cell_types.push_back(type);
    m.cell_sizes.push_back(static_cast<int>(nodes.size()));
    m.cell_offsets.push_back(static_cast<int>(m.cells.size()));
  }
  m.ncells = static_cast<int>(cells.size());
  return m;
}

UnstructedMesh meshOf(const CellList &cells, int npoints) {
  return meshOf(std::vector<double>(3 * static_cast<size_t>(npoints), 0.0), cells);
}

void addBc(UnstructedMesh &m, int id, std::vector<int> cells, std::vector<int> faces) {
  BoundaryCondition bc;
  bc.id = id;
  bc.count = static_cast<int>(cells.size());
  bc.cells = std::move(cells);
  bc.faces = std::move(faces);
  m.bcs.push_back(std::move(bc));
  ++m.nbcs;
}
