/*
 * Builds small meshes in memory for tests. meshOf packs a list of (type, nodes) cells into the
 * flat arrays of UnstructedMesh: one node array for all cells, plus a type, a size and a running
 * offset for each cell. addBc appends a boundary condition to such a mesh. everyCellType and
 * addShuffledFaceEntries are built on these two, giving each cell its own points and spreading
 * face entries over several conditions.
 */
#include "support/mesh_fixtures.h"

#include <algorithm>
#include <random>

#include "src/mesh/cell_faces.h"

UnstructedMesh meshOf(std::vector<double> points, const CellList &cells) {
  UnstructedMesh m;
  m.points = std::move(points);
  // Three doubles make one point, and the division truncates, so a trailing partial point is not
  // counted.
  m.npoints = static_cast<int>(m.points.size() / 3);
  // The leading 0 gives cell_offsets ncells + 1 entries, so cell c owns cells[cell_offsets[c] ..
  // cell_offsets[c+1]). For example, a triangle followed by a quad gives offsets 0, 3, 7.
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
  // The coordinates are all zero, so only the cell lists matter to a test that uses this overload.
  return meshOf(std::vector<double>(3 * static_cast<size_t>(npoints), 0.0), cells);
}

void addBc(UnstructedMesh &m, int id, std::vector<int> cells, std::vector<int> faces) {
  BoundaryCondition bc;
  bc.id = id;
  // count follows the cells vector, and faces is stored as given.
  bc.count = static_cast<int>(cells.size());
  bc.cells = std::move(cells);
  bc.faces = std::move(faces);
  m.bcs.push_back(std::move(bc));
  // nbcs is incremented, not recomputed, so it matches bcs.size() only if the mesh arrived with
  // the two equal.
  ++m.nbcs;
}

UnstructedMesh everyCellType(int copies) {
  const int types[] = {CELL_TRIANGLE, CELL_QUAD, CELL_TETRA, CELL_VOXEL, CELL_HEXAHEDRON, CELL_WEDGE, CELL_PYRAMID};
  CellList cells;
  int next = 0;
  // Hands out consecutive point indices, so no two cells share a point. After the loops, next is
  // the total point count passed to meshOf.
  auto fresh = [&](int size) {
    std::vector<int> nodes(static_cast<size_t>(size));
    for (int &n : nodes) n = next++;
    return nodes;
  };
  for (int k = 0; k < copies; ++k) {
    for (int type : types) cells.push_back({type, fresh(cellTypeNodeCount(type))});
    cells.push_back({CELL_POLYGON, fresh(5)});
    // The emptied cell has size 0, so its offset repeats the previous one. Each copy adds nine
    // cells.
    cells.push_back({CELL_NONE, {}});
  }
  return meshOf(cells, next);
}

void addShuffledFaceEntries(UnstructedMesh &m, int count, unsigned seed) {
  std::vector<std::pair<int, int>> entries;
  for (int c = 0; c < m.ncells; ++c) {
    int nfaces = 0;
    // Cells whose type has no face table add no entries.
    if (cellFaceTable(m.cell_types[c], &nfaces) == nullptr) continue;
    for (int f = 1; f <= nfaces; ++f) entries.push_back({c, f});
    // f runs 1, 4, 7, ..., which adds one zero entry per started group of three faces. A cell with
    // 6 faces gets two, and one with 4 faces also gets two.
    for (int f = 1; f <= nfaces; f += 3) entries.push_back({c, 0});
  }
  // The same seed and standard library reproduce the same order.
  std::mt19937 random(seed);
  std::shuffle(entries.begin(), entries.end(), random);
  for (int b = 0; b < count; ++b) {
    std::vector<int> cells, faces;
    // Entry e goes to condition 10 + e % count. With 10 entries and count 3, condition 10 gets
    // entries 0, 3, 6, 9, condition 11 gets 1, 4, 7 and condition 12 gets 2, 5, 8.
    for (size_t e = static_cast<size_t>(b); e < entries.size(); e += static_cast<size_t>(count)) {
      cells.push_back(entries[e].first);
      faces.push_back(entries[e].second);
    }
    addBc(m, 10 + b, cells, faces);
  }
}
