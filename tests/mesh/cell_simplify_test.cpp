/*
 * Tests simplifyCell, which rewrites a cell with repeated nodes into a type with fewer nodes,
 * empties it, or leaves it, and renumbers the boundary entries that point at its faces. Each
 * one-cell mesh holds one entry per face in face order, so the entries left after the call read as
 * the old-to-new face map. Further tests check that remapped faces keep their nodes and direction,
 * and cover polygons and the voxel node order. They also check that the per-cell entry index
 * matches scanning every entry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "src/mesh/cell_simplify.h"
#include "src/mesh/mesh.h"
#include "support/mesh_fixtures.h"

namespace {

// One cell; a boundary condition with one entry per face of its type.
UnstructedMesh cellWithFaces(int type, std::vector<int> nodes, int nfaces, bool withOther = false) {
  UnstructedMesh m;
  // Twenty points, all at the origin: only node numbers matter, and every node used is below 20.
  m.npoints = 20;
  m.points.assign(60, 0.0);
  m.cells = nodes;
  m.ncells = 1;
  m.cell_offsets = {0, static_cast<int>(nodes.size())};
  m.cell_sizes = {static_cast<int>(nodes.size())};
  m.cell_types = {type};
  BoundaryCondition bc;
  bc.id = 1;
  // Faces are numbered from 1 and entry f-1 names face f, so after a call entry e shows where old
  // face e+1 went, or 0 if it vanished.
  for (int f = 1; f <= nfaces; ++f) {
    bc.cells.push_back(0);
    bc.faces.push_back(f);
  }
  bc.count = nfaces;
  m.bcs.push_back(bc);
  m.nbcs = 1;
  if (withOther) {
    BoundaryCondition other;
    other.id = 2;
    other.cells = {0};
    other.faces = {1};
    other.count = 1;
    m.bcs.push_back(other);
    m.nbcs = 2;
  }
  return m;
}

std::vector<int> nodesOf(const UnstructedMesh &m) {
  // Reads the cell's nodes up to its current size, so a cell that lost nodes shows only the ones
  // it kept.
  return std::vector<int>(m.cells.begin(), m.cells.begin() + m.cell_sizes[0]);
}

}  // namespace

TEST(Simplify, CollapsedCellsBecomeStandardCells) {
  struct Case {
    const char *name;
    int type;
    std::vector<int> nodes;
    int nfaces, flags;
    int result, newType;
    std::vector<int> newNodes, newFaces;
  };
  // Result codes, as the cases show: 1 changed type, 0 unchanged, -2 emptied to type 0, -3 reduced
  // to a lower-dimension type when flags is 1, and -4 collapsed across a diagonal and left as is.
  // For example, the first pyramid loses its repeated node 10 and becomes 10 12 13 14; its entries
  // 1 0 2 3 4 say that old face 2 vanished and old faces 3 to 5 became 2 to 4.
  const Case cases[] = {
      {"pyramid base edge 0-1", 14, {10, 10, 12, 13, 14}, 5, 0, 1, 10, {10, 12, 13, 14}, {1, 0, 2, 3, 4}},
      {"pyramid base edge 3-0", 14, {10, 11, 12, 10, 14}, 5, 0, 1, 10, {10, 11, 12, 14}, {1, 2, 3, 4, 0}},
      {"pyramid apex on base", 14, {1, 2, 3, 4, 3}, 5, 0, -2, 0, {}, {0, 0, 0, 0, 0}},
      {"pyramid apex on base, lower dim", 14, {1, 2, 3, 4, 3}, 5, 1, -3, 9, {1, 2, 3, 4}, {0, 0, 0, 0, 0}},
      {"hexahedron top face", 12, {0, 1, 2, 3, 9, 9, 9, 9}, 6, 0, 1, 14, {0, 1, 2, 3, 9}, {2, 3, 4, 5, 1, 0}},
      {"hexahedron two edges", 12, {0, 0, 2, 2, 4, 5, 6, 7}, 6, 0, 1, 13, {0, 5, 4, 2, 6, 7}, {4, 3, 5, 1, 0, 2}},
      {"hexahedron diagonal", 12, {0, 1, 2, 3, 4, 5, 0, 7}, 6, 0, -4, 12, {0, 1, 2, 3, 4, 5, 0, 7}, {1, 2, 3, 4, 5, 6}},
      {"wedge edge 0-3", 13, {0, 1, 2, 0, 4, 5}, 5, 0, 1, 14, {1, 2, 5, 4, 0}, {3, 1, 5, 2, 4}},
      {"flat tetrahedron", 10, {1, 2, 1, 3}, 4, 0, -2, 0, {}, {0, 0, 0, 0}},
      {"flat tetrahedron, lower dim", 10, {1, 2, 1, 3}, 4, 1, -3, 5, {1, 2, 3}, {0, 0, 0, 0}},
      {"quad edge", 9, {5, 6, 6, 7}, 4, 0, 1, 5, {5, 6, 7}, {1, 0, 2, 3}},
      {"quad diagonal", 9, {5, 6, 5, 7}, 4, 0, -4, 9, {5, 6, 5, 7}, {1, 2, 3, 4}},
      {"triangle", 5, {1, 1, 2}, 3, 0, -2, 0, {}, {0, 0, 0}},
      {"voxel unchanged", 11, {0, 1, 2, 3, 4, 5, 6, 7}, 6, 0, 0, 11, {0, 1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6}},
  };
  for (const Case &c : cases) {
    UnstructedMesh m = cellWithFaces(c.type, c.nodes, c.nfaces);
    EXPECT_EQ(simplifyCell(&m, 0, c.flags), c.result) << c.name;
    EXPECT_EQ(m.cell_types[0], c.newType) << c.name;
    EXPECT_EQ(nodesOf(m), c.newNodes) << c.name;
    EXPECT_EQ(m.bcs[0].faces, c.newFaces) << c.name;
  }
}

TEST(Simplify, EmptiedCellClearsEntriesInEveryCondition) {
  UnstructedMesh m = cellWithFaces(10, {1, 1, 2, 3}, 4, true);
  EXPECT_EQ(simplifyCell(&m, 0, 0), -2);
  EXPECT_EQ(m.bcs[1].faces, std::vector<int>{0});
}

TEST(Simplify, RenumberedFacesKeepTheirNodesAndOrientation) {
  const std::vector<std::pair<int, std::vector<int>>> cells = {
      {12, {0, 0, 2, 2, 4, 5, 6, 7}}, {12, {0, 1, 2, 3, 4, 4, 7, 7}}, {12, {0, 1, 2, 3, 9, 9, 9, 9}},
      {13, {0, 1, 2, 3, 1, 5}},       {13, {0, 0, 0, 3, 4, 5}},       {14, {0, 1, 2, 2, 4}}};
  for (const auto &[type, nodes] : cells) {
    const int nfaces = type == 12 ? 6 : 5;
    UnstructedMesh before = cellWithFaces(type, nodes, nfaces);
    UnstructedMesh after = before;
    ASSERT_EQ(simplifyCell(&after, 0, 0), 1);
    for (int e = 0; e < nfaces; ++e) {
      if (after.bcs[0].faces[e] == 0) continue;
      int a[4], b[4], dedup[4] = {-1, -1, -1, -1}, n = 0;
      ASSERT_EQ(getFaceOfCell(&before, 0, before.bcs[0].faces[e], a), 0);
      ASSERT_EQ(getFaceOfCell(&after, 0, after.bcs[0].faces[e], b), 0);
      // A triangle face marks its missing fourth node with a negative value.
      const int size = a[3] < 0 ? 3 : 4;
      // Drops each node equal to its cyclic predecessor, so a face read on the collapsed cell
      // matches its new face: from 5 5 6 7 it keeps 5, drops the second 5, and keeps 6 and 7.
      for (int k = 0; k < size; ++k)
        if (a[k] != a[(k + size - 1) % size]) dedup[n++] = a[k];
      // Here 1 means the same nodes in the same cyclic direction; the orientation tests expect -1
      // for a reversed face.
      EXPECT_EQ(_cmp_2faces(dedup, b), 1) << "type " << type << " entry " << e;
    }
  }
}

TEST(Simplify, Polygons) {
  struct Case {
    std::vector<int> nodes;
    int result, type;
    std::vector<int> after;
  };
  // Repeats are found cyclically: in 1 2 3 4 1 the last node equals the first, and the nodes kept
  // read 2 3 4 1. Three nodes become type 5, and two empty the cell.
  const Case cases[] = {
      {{1, 2, 2, 3, 4}, 1, 9, {1, 2, 3, 4}},
      {{1, 2, 3, 4, 5}, 0, 7, {1, 2, 3, 4, 5}},
      {{1, 2, 3, 4, 1}, 1, 9, {2, 3, 4, 1}},
      {{1, 2, 3}, 1, 5, {1, 2, 3}},
      {{1, 2}, -2, 0, {}},
  };
  for (const Case &c : cases) {
    UnstructedMesh m = cellWithFaces(7, c.nodes, 0);
    EXPECT_EQ(simplifyCell(&m, 0, 0), c.result);
    EXPECT_EQ(m.cell_types[0], c.type);
    EXPECT_EQ(nodesOf(m), c.after);
  }
}

TEST(Simplify, VoxelHexahedronConversion) {
  int a[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  convertVoxelToHexahedronArray8(a);
  // The conversion swaps nodes 2 and 3 and nodes 6 and 7, and the reverse conversion undoes it.
  EXPECT_EQ(std::vector<int>(a, a + 8), (std::vector<int>{0, 1, 3, 2, 4, 5, 7, 6}));
  convertHexahedronToVoxelArray8(a);
  EXPECT_EQ(std::vector<int>(a, a + 8), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  UnstructedMesh m = cellWithFaces(11, {0, 1, 2, 3, 9, 9, 9, 9}, 6);
  EXPECT_EQ(simplifyCell(&m, 0, 0), 1);
  // The collapsed voxel becomes a pyramid whose base is in hexahedron order, 0 1 3 2.
  EXPECT_EQ(m.cell_types[0], CELL_PYRAMID);
  EXPECT_EQ(nodesOf(m), (std::vector<int>{0, 1, 3, 2, 9}));
}

TEST(Simplify, EntriesFoundThroughTheIndexAsByTheScan) {
  // Cells of every type on a few points, so that many collapse in every way,
  // with entries of each cell spread over conditions: simplifying every cell
  // with the per-cell index changes cells and entries exactly as simplifying
  // each by itself (scanning all entries) does.
  const int types[] = {CELL_TRIANGLE, CELL_QUAD, CELL_POLYGON, CELL_TETRA, CELL_VOXEL,
                       CELL_HEXAHEDRON, CELL_WEDGE, CELL_PYRAMID};
  std::mt19937 random(5);
  CellList cells;
  for (int k = 0; k < 400; ++k) {
    const int type = types[k % 8];
    std::vector<int> nodes(static_cast<size_t>(type == CELL_POLYGON ? 6 : cellTypeNodeCount(type)));
    // Only 7 node numbers are used, so repeated nodes are common.
    for (int &n : nodes) n = static_cast<int>(random() % 7);
    cells.push_back({type, nodes});
  }
  for (int flags : {0, 1}) {
    UnstructedMesh scanned = meshOf(cells, 7);
    addShuffledFaceEntries(scanned, 4, 11);
    const UnstructedMesh original = scanned;
    UnstructedMesh indexed = scanned;
    // The index is built once from the indexed mesh and passed to every call on that mesh.
    CellBoundaryEntries entries(&indexed);
    for (int c = 0; c < scanned.ncells; ++c) {
      const int expected = simplifyCell(&scanned, c, flags);
      EXPECT_EQ(simplifyCell(&indexed, c, flags, &entries), expected) << "cell " << c;
    }
    EXPECT_EQ(indexed.cell_types, scanned.cell_types);
    EXPECT_EQ(indexed.cell_sizes, scanned.cell_sizes);
    EXPECT_EQ(indexed.cells, scanned.cells);
    int renumbered = 0, deleted = 0;
    for (int b = 0; b < scanned.nbcs; ++b) {
      EXPECT_EQ(indexed.bcs[b].faces, scanned.bcs[b].faces) << "flags " << flags << " condition " << b;
      for (int e = 0; e < scanned.bcs[b].count; ++e) {
        const int was = original.bcs[b].faces[e], now = scanned.bcs[b].faces[e];
        // An entry is renumbered if it held a face and now holds another, and deleted if it held a
        // face and now holds 0.
        renumbered += was != 0 && now != 0 && now != was;
        deleted += was != 0 && now == 0;
      }
    }
    // The mesh exercises both kinds of change.
    EXPECT_GT(renumbered, 20);
    EXPECT_GT(deleted, 20);
  }
}
