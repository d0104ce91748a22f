/*
 * Tests face adjacency, cell inversion, whole-mesh type tests and cell equality on small meshes
 * that meshOf builds from (type, node list) pairs. Adjacency is checked both with and without
 * point-to-cell lists. Inverting cells one at a time is checked against the whole-mesh pass. An
 * unsupported compare ends the program, so that case runs in a child process.
 */
#include <gtest/gtest.h>

#include "src/mesh/cell_adjacency.h"
#include "src/mesh/cell_orientation.h"
#include "src/mesh/mesh.h"
#include "support/mesh_fixtures.h"
#include "src/mesh/mesh_predicates.h"
#include "src/mesh/point_to_cell.h"
#include "src/mesh/cell_compare.h"
#include "support/run_program.h"

TEST(CellToCell, TwoTetrahedraWithAndWithoutPointLists) {
  // Cell 1 reorders nodes 0, 1, 2 of cell 0, so the two share a triangle; the type-7 cell shares
  // nodes too but gets no neighbour slots.
  UnstructedMesh m = meshOf({{10, {0, 1, 2, 3}}, {10, {1, 0, 2, 4}}, {7, {0, 1, 2, 5, 6}}});
  for (bool lists : {false, true}) {
    if (lists) unstructedMeshConstructPointToCell(&m);
    std::vector<int> nbr, offs;
    EXPECT_EQ(unstructedMeshConstructCellToCell(&m, &nbr, &offs), 0);
    // Four slots for each tetrahedron and none for the type-7 cell give offsets 0, 4, 8, 8.
    EXPECT_EQ(offs, (std::vector<int>{0, 4, 8, 8}));
    // Face 1 of the first (1,0,2) is face 1 of the second reversed.
    EXPECT_EQ(nbr, (std::vector<int>{1, -1, -1, -1, 0, -1, -1, -1}));
  }
  int other = -1, face = -1;
  // Face 2 of cell 0 meets no cell and gives 0; cell 2, with no face slots, gives -1.
  EXPECT_EQ(findCellNeighborForFace(&m, 0, 2, &other, &face), 0);
  EXPECT_EQ(findCellNeighborForFace(&m, 2, 1, &other, &face), -1);
}

TEST(CellToCell, TrianglesShareEdges) {
  UnstructedMesh m = meshOf({{5, {0, 1, 2}}, {5, {2, 1, 3}}});
  unstructedMeshConstructPointToCell(&m);
  int other = -1, face = -1;
  // The only edge the two cells share is 1-2, so face 2 of cell 0 is that edge, which cell 1 holds
  // as its face 1.
  ASSERT_EQ(findCellNeighborForFace(&m, 0, 2, &other, &face), 1);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(face, 1);
  EXPECT_EQ(checkCellNeighborForFace(&m, 0, 1), 0);
}

TEST(Orientation, InversionPermutationsAndTwiceRestores) {
  struct Case {
    int type;
    std::vector<int> nodes, inverted;
  };
  // Each inverted order, applied twice, gives back the original, so a second inversion of the
  // whole mesh must restore the nodes.
  const Case cases[] = {
      {10, {0, 1, 2, 3}, {0, 2, 1, 3}},
      {7, {0, 1, 2, 3, 4}, {0, 4, 3, 2, 1}},
      {13, {0, 1, 2, 3, 4, 5}, {3, 4, 5, 0, 1, 2}},
      {14, {0, 1, 2, 3, 4}, {0, 3, 2, 1, 4}},
      {12, {0, 1, 2, 3, 4, 5, 6, 7}, {4, 5, 6, 7, 0, 1, 2, 3}},
      {9, {0, 1, 2, 3}, {0, 3, 2, 1}},
  };
  for (const Case &c : cases) {
    UnstructedMesh m = meshOf({{c.type, c.nodes}});
    EXPECT_EQ(unstructedMeshInvertCell(&m, 0), 0);
    EXPECT_EQ(m.cells, c.inverted);
    unstructedMeshInvertCells(&m);
    EXPECT_EQ(m.cells, c.nodes);
  }
  UnstructedMesh empty = meshOf({{0, {}}});
  // A type-0 cell with no nodes is not inverted, and the call returns 1.
  EXPECT_EQ(unstructedMeshInvertCell(&empty, 0), 1);
}

TEST(Orientation, BoundaryEntriesStayOnTheirFaces) {
  for (int type : {5, 9, 10, 11, 12, 13, 14}) {
    // Nodes 0 to size-1 make local and global node numbers the same.
    const int size = cellTypeNodeCount(type);
    std::vector<int> nodes;
    for (int k = 0; k < size; ++k) nodes.push_back(k);
    UnstructedMesh m = meshOf({{type, nodes}});
    int nfaces = 0;
    cellFaceTable(type, &nfaces);
    BoundaryCondition bc;
    for (int f = 1; f <= nfaces; ++f) {
      bc.cells.push_back(0);
      bc.faces.push_back(f);
    }
    bc.count = nfaces;
    m.bcs = {bc};
    m.nbcs = 1;
    UnstructedMesh before = m;
    unstructedMeshInvertCells(&m);
    // An entry's face number may change with inversion, so faces are compared by their nodes.
    for (int e = 0; e < nfaces; ++e) {
      int a[4], b[4];
      ASSERT_EQ(getFaceOfCell(&before, 0, before.bcs[0].faces[e], a), 0);
      ASSERT_EQ(getFaceOfCell(&m, 0, m.bcs[0].faces[e], b), 0);
      // Same geometric face, now listed in the reverse (outward) order.
      EXPECT_EQ(_cmp_2faces(a, b), -1) << "type " << type << " face " << e + 1;
    }
  }
}

TEST(Orientation, WholeMeshInversionEqualsInvertingEachCell) {
  // Entries of many cells in several conditions, out of cell order, with
  // deleted ones: the one pass over the entries gives what inverting the
  // cells one by one (each scanning every entry) gives.
  UnstructedMesh whole = everyCellType(4);
  addShuffledFaceEntries(whole, 3, 7);
  UnstructedMesh each = whole;
  EXPECT_EQ(unstructedMeshInvertCells(&whole), 0);
  // Each single-cell call also rewrites that cell's boundary entries.
  for (int c = 0; c < each.ncells; ++c) unstructedMeshInvertCell(&each, c);
  EXPECT_EQ(whole.cells, each.cells);
  ASSERT_EQ(whole.nbcs, each.nbcs);
  for (int b = 0; b < whole.nbcs; ++b) {
    EXPECT_EQ(whole.bcs[b].cells, each.bcs[b].cells);
    EXPECT_EQ(whole.bcs[b].faces, each.bcs[b].faces) << "condition " << b;
  }
}

TEST(Predicates, WholeMeshTypeTests) {
  UnstructedMesh none = meshOf({});
  EXPECT_EQ(unstructedMeshIsVolume(&none), 1);
  UnstructedMesh tri = meshOf({{5, {0, 1, 2}}});
  EXPECT_EQ(unstructedMeshIsVolume(&tri), 0);
  EXPECT_EQ(unstructedMeshIsTriangle(&tri), 1);
  UnstructedMesh quads = meshOf({{9, {0, 1, 2, 3}}, {9, {1, 2, 3, 4}}});
  // The same second argument gives 1 for the all-quad mesh and 0 for the mixed one.
  EXPECT_EQ(unstructedMeshIsSingleType(&quads, 999), 1);
  EXPECT_EQ(unstructedMeshIsTriangleAndQuad(&quads), 1);
  UnstructedMesh mixed = meshOf({{9, {0, 1, 2, 3}}, {5, {1, 2, 3}}});
  EXPECT_EQ(unstructedMeshIsSingleType(&mixed, 999), 0);
  EXPECT_EQ(unstructedMeshIsTetramesh(&mixed), 0);
}

TEST(CellCompare, TrianglesEmptiedAndUnsupported) {
  // Cell 1 is cell 0 rotated, cell 3 differs from it in one node, cell 2 is emptied, and index 5
  // is past the last cell.
  UnstructedMesh m = meshOf({{5, {4, 5, 6}}, {5, {6, 4, 5}}, {0, {}}, {5, {4, 5, 7}}, {9, {0, 1, 2, 3}}});
  EXPECT_EQ(isCellsEquals(&m, 0, 1), 1);
  EXPECT_EQ(isCellsEquals(&m, 0, 3), 0);
  EXPECT_EQ(isCellsEquals(&m, 0, 2), 0);
  EXPECT_EQ(isCellsEquals(&m, 2, 2), 1);
  EXPECT_EQ(isCellsEquals(&m, 0, 5), 0);
  // Comparing a type-9 cell prints a message and ends the program with status 1.
  RunResult r = run_in_child([&] { isCellsEquals(&m, 4, 0); });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Cell type 9 compare unsupported yet\n");
}
