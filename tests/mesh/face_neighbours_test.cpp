#include <gtest/gtest.h>

#include <random>
#include <string>

#include "src/mesh/boundary_extraction.h"
#include "src/mesh/cell_adjacency.h"
#include "src/mesh/cell_orientation.h"
#include "src/mesh/face_neighbours.h"
#include "src/mesh/mesh.h"
#include "src/mesh/point_to_cell.h"
#include "support/mesh_fixtures.h"

namespace {

// The cell-to-cell table built face by face with the per-face search, in the
// documented order, back links included.
void cellToCellByEachFace(const UnstructedMesh &m, std::vector<int> *nbr, std::vector<int> *offs) {
  offs->assign(static_cast<size_t>(m.ncells) + 1, 0);
  for (int c = 0; c < m.ncells; ++c) (*offs)[c + 1] = (*offs)[c] + cellToCellSlots(m.cell_types[c]);
  nbr->assign(static_cast<size_t>((*offs)[m.ncells]), -1);
  for (int c = 0; c < m.ncells; ++c)
    for (int s = 0; s < (*offs)[c + 1] - (*offs)[c]; ++s) {
      if ((*nbr)[(*offs)[c] + s] != -1) continue;
      int other = 0, otherFace = 0;
      if (findCellNeighborForFace(&m, c, s + 1, &other, &otherFace) != 1) continue;
      (*nbr)[(*offs)[c] + s] = other;
      if (otherFace >= 1 && otherFace <= (*offs)[other + 1] - (*offs)[other]) (*nbr)[(*offs)[other] + otherFace - 1] = c;
    }
}

// The free faces of the volume cells, in cell and face order, by the per-face search.
std::vector<int> freeFaceNodesByEachFace(const UnstructedMesh &m) {
  std::vector<int> nodes;
  for (int c = 0; c < m.ncells; ++c) {
    if (m.cell_types[c] < 10 || m.cell_types[c] > 14) continue;
    for (int f = 1; f <= cellToCellSlots(m.cell_types[c]); ++f) {
      int face[4];
      if (checkCellNeighborForFace(&m, c, f) != 0 || getFaceOfCell(&m, c, f, face) != 0) continue;
      for (int k = 0; k < 4 && face[k] >= 0; ++k) nodes.push_back(face[k]);
    }
  }
  return nodes;
}

std::string describe(const UnstructedMesh &m) {
  std::string s;
  for (int c = 0; c < m.ncells; ++c) {
    s += std::to_string(m.cell_types[c]) + "[";
    for (int k = 0; k < m.cell_sizes[c]; ++k) s += std::to_string(m.cells[m.cell_offsets[c] + k]) + " ";
    s += "] ";
  }
  return s;
}

// Every query the table answers, against the per-face search on the same mesh.
void expectSameAnswers(const UnstructedMesh &m) {
  // The whole table, and the one that answers a few lookups by searching.
  for (long long lookups : {-1, 0}) {
    FaceNeighbours table;
    buildFaceNeighbours(&m, &table, lookups);
    for (int c = -1; c <= m.ncells; ++c)
      for (int f = 0; f <= 7; ++f) {
        int refNbr = -7, refFace = -7, nbr = -7, face = -7;
        const int ref = c >= 0 && c < m.ncells ? findCellNeighborForFace(&m, c, f, &refNbr, &refFace) : -1;
        ASSERT_EQ(faceNeighbour(table, c, f, &nbr, &face), ref) << "cell " << c << " face " << f << "\n" << describe(m);
        ASSERT_EQ(nbr, refNbr) << "cell " << c << " face " << f << "\n" << describe(m);
        ASSERT_EQ(face, refFace) << "cell " << c << " face " << f << "\n" << describe(m);
      }
  }
  std::vector<int> nbr, offs, refNbr, refOffs;
  unstructedMeshConstructCellToCell(&m, &nbr, &offs);
  cellToCellByEachFace(m, &refNbr, &refOffs);
  ASSERT_EQ(offs, refOffs);
  ASSERT_EQ(nbr, refNbr) << describe(m);
  std::vector<int> mask, refMask(static_cast<size_t>(m.npoints), 0);
  unstructedMeshFillBoundaryPointsMask(&m, &mask);
  for (int p : freeFaceNodesByEachFace(m))
    if (p >= 0 && p < m.npoints) refMask[p] = 1;
  ASSERT_EQ(mask, refMask) << describe(m);
}

// Random meshes on a few points, so that faces are shared by two, three or
// more cells: cells of every type with random (often repeated) nodes, copies
// of earlier cells (as they are or inverted), cells built on a face of an
// earlier cell in any rotation, emptied cells, polygons and cells whose size
// does not match their type.
class RandomMesh {
 public:
  explicit RandomMesh(unsigned seed) : rng_(seed) {}

  UnstructedMesh make() {
    npoints_ = pick(5, 12);
    cells_.clear();
    const int ncells = pick(2, 30);
    while (static_cast<int>(cells_.size()) < ncells) addCell();
    return meshOf(cells_, npoints_);
  }
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

 private:
  int node() { return pick(0, npoints_ - 1); }

  void addCell() {
    static const int kTypes[] = {5, 9, 10, 11, 12, 13, 14};
    const int kind = pick(0, 19);
    if (kind < 7 || cells_.empty()) {
      const int type = kTypes[pick(0, 6)];
      std::vector<int> nodes;
      for (int k = 0; k < cellTypeNodeCount(type); ++k) nodes.push_back(node());
      cells_.push_back({type, nodes});
    } else if (kind < 10) {
      auto copy = cells_[pick(0, static_cast<int>(cells_.size()) - 1)];
      if (pick(0, 1)) {
        UnstructedMesh one = meshOf({copy}, npoints_);
        unstructedMeshInvertCell(&one, 0);
        copy.second = one.cells;
      }
      cells_.push_back(copy);
    } else if (kind < 17) {
      onFaceOfEarlierCell();
    } else if (kind == 17) {
      cells_.push_back({0, {}});
    } else if (kind == 18) {
      std::vector<int> nodes;
      for (int k = pick(3, 6); k > 0; --k) nodes.push_back(node());
      cells_.push_back({7, nodes});
    } else {
      const int type = kTypes[pick(0, 6)];
      std::vector<int> nodes;
      for (int k = cellTypeNodeCount(type) - 1; k > 0; --k) nodes.push_back(node());
      cells_.push_back({type, nodes});
    }
  }

  // A new cell that holds one face of an earlier cell, read from any node and
  // in either direction.
  void onFaceOfEarlierCell() {
    const auto &[type, nodes] = cells_[pick(0, static_cast<int>(cells_.size()) - 1)];
    int nfaces = 0;
    const int(*table)[4] = cellFaceTable(type, &nfaces);
    if (table == nullptr || static_cast<int>(nodes.size()) != cellTypeNodeCount(type)) return;
    const int *local = table[pick(0, nfaces - 1)];
    std::vector<int> face;
    for (int k = 0; k < 4 && local[k] >= 0; ++k) face.push_back(nodes[local[k]]);
    const int n = static_cast<int>(face.size()), shift = pick(0, n - 1), dir = pick(0, 1) ? 1 : n - 1;
    std::vector<int> f;
    for (int k = 0; k < n; ++k) f.push_back(face[(shift + dir * k) % n]);
    if (n == 2) {
      if (pick(0, 1)) cells_.push_back({5, {f[0], f[1], node()}});
      else cells_.push_back({9, {node(), f[0], f[1], node()}});
    } else if (n == 3) {
      if (pick(0, 1)) cells_.push_back({10, {f[0], f[1], f[2], node()}});
      else cells_.push_back({13, {f[0], f[1], f[2], node(), node(), node()}});
    } else {
      if (pick(0, 1)) cells_.push_back({14, {f[0], f[1], f[2], f[3], node()}});
      else cells_.push_back({12, {f[0], f[1], f[2], f[3], node(), node(), node(), node()}});
    }
  }

  std::mt19937 rng_;
  int npoints_ = 0;
  CellList cells_;
};

}  // namespace

TEST(FaceNeighbours, RandomMeshesAnswerAsTheSearchAroundEachFace) {
  RandomMesh gen(20261217);
  for (int round = 0; round < 600; ++round) {
    UnstructedMesh m = gen.make();
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_NO_FATAL_FAILURE(expectSameAnswers(m));  // no point-to-cell lists: every cell is a candidate
    unstructedMeshConstructPointToCell(&m);
    ASSERT_NO_FATAL_FAILURE(expectSameAnswers(m));
    ASSERT_EQ(freeFaceNodesByEachFace(m), [&] {
      UnstructedMesh surface;
      getBoundaryAsUnstructedMesh(&m, &surface);
      return surface.cells;
    }());
  }
}

TEST(FaceNeighbours, StaleListsAndForeignNodesAnswerAsTheSearchAroundEachFace) {
  RandomMesh gen(7);
  for (int round = 0; round < 300; ++round) {
    UnstructedMesh m = gen.make();
    SCOPED_TRACE("round " + std::to_string(round));
    const int c = gen.pick(0, m.ncells - 1);
    if (m.cell_sizes[c] == 0) continue;
    int &node = m.cells[m.cell_offsets[c] + gen.pick(0, m.cell_sizes[c] - 1)];
    switch (round % 4) {
      case 0:  // lists built before a node of a cell changed
        unstructedMeshConstructPointToCell(&m);
        node = gen.pick(0, m.npoints - 1);
        break;
      case 1:  // lists built before the last cell was emptied
        unstructedMeshConstructPointToCell(&m);
        m.cell_types[m.ncells - 1] = 0;
        m.cell_sizes[m.ncells - 1] = 0;
        break;
      default: {  // one point renumbered past the points, or to -1, in every cell
        const int from = node, to = round % 4 == 2 ? m.npoints : -1;
        for (int &v : m.cells)
          if (v == from) v = to;
        ASSERT_NO_FATAL_FAILURE(expectSameAnswers(m));
        unstructedMeshConstructPointToCell(&m);
        break;
      }
    }
    ASSERT_NO_FATAL_FAILURE(expectSameAnswers(m));
  }
}

TEST(FaceNeighbours, FaceOfThreeCellsAndCellHoldingAFaceTwice) {
  // Three tetrahedra on the triangle 0-1-2: the lowest other cell is each
  // one's neighbour, and the table's back links leave cell 0 pointing at 2.
  UnstructedMesh three = meshOf({{10, {0, 1, 2, 3}}, {10, {1, 0, 2, 4}}, {10, {2, 1, 0, 5}}});
  for (bool lists : {false, true}) {
    if (lists) unstructedMeshConstructPointToCell(&three);
    FaceNeighbours table;
    buildFaceNeighbours(&three, &table);
    int nbr = -1, face = -1;
    ASSERT_EQ(faceNeighbour(table, 0, 1, &nbr, &face), 1);
    EXPECT_EQ(nbr, 1);
    EXPECT_EQ(face, 1);
    ASSERT_EQ(faceNeighbour(table, 2, 1, &nbr, &face), 1);
    EXPECT_EQ(nbr, 0);
    std::vector<int> c2c, offs;
    unstructedMeshConstructCellToCell(&three, &c2c, &offs);
    EXPECT_EQ(c2c, (std::vector<int>{2, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1}));
  }
  // A hexahedron flattened onto its base holds the quad 0-1-2-3 as faces 5
  // and 6; the pyramid on that quad meets it at face 5, the first of the two.
  UnstructedMesh flat = meshOf({{12, {0, 1, 2, 3, 0, 1, 2, 3}}, {14, {0, 1, 2, 3, 4}}});
  FaceNeighbours table;
  buildFaceNeighbours(&flat, &table);
  int nbr = -1, face = -1;
  ASSERT_EQ(faceNeighbour(table, 1, 1, &nbr, &face), 1);
  EXPECT_EQ(nbr, 0);
  EXPECT_EQ(face, 5);
  ASSERT_EQ(faceNeighbour(table, 0, 6, &nbr, &face), 1);
  EXPECT_EQ(nbr, 1);
  EXPECT_EQ(face, 1);
  EXPECT_EQ(faceNeighbour(table, 0, 1, &nbr, &face), 0);
  EXPECT_EQ(faceNeighbour(table, 0, 7, &nbr, &face), -1);
}
