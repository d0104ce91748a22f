/*
 * Tests gluing of repeated cells and deletion of cells. Gluing prints a summary and can end the
 * program, so it runs in a child process whose output and status are checked.
 */
#include <gtest/gtest.h>

#include "src/mesh/cell_delete.h"
#include "src/mesh/mesh.h"
#include "support/mesh_fixtures.h"
#include "support/run_program.h"

TEST(CellGluing, ModesOnThreeCopies) {
  struct Case { int mode; int left; const char *line; };
  // The three triangles are rotations of one another; modes 2, 1 and 3 leave one, none and all
  // three of them.
  for (const Case &c : {Case{2, 1, "\t3 points gluing to 1 points\n"}, Case{1, 0, "\t3 points gluing to 0 points\n"},
                        Case{3, 3, "\t3 points gluing to 3 points\n"}}) {
    RunResult r = run_in_child([&] {
      UnstructedMesh m = meshOf({{5, {1, 2, 3}}, {5, {3, 1, 2}}, {5, {2, 3, 1}}});
      gluingCellsUnstructedMesh(&m, c.mode);
      // Prints the cell count and the first node of the first cell left, or -1 when no cell is
      // left.
      std::printf("%d %d\n", m.ncells, m.ncells ? m.cells[m.cell_offsets[0]] : -1);
    });
    EXPECT_EQ(r.out, std::string(c.line) + std::to_string(c.left) + (c.left ? " 1\n" : " -1\n"));
  }
}

TEST(CellGluing, EmptiedCellsAreSkippedAndQuadsStop) {
  RunResult ok = run_in_child([] {
    // This quad shares no node with another cell, and the run finishes; below, it shares node 1
    // with the triangle, and the run ends with status 1.
    UnstructedMesh m = meshOf({{0, {}}, {5, {1, 2, 3}}, {5, {1, 2, 4}}, {9, {6, 7, 8, 9}}});
    gluingCellsUnstructedMesh(&m, 2);
  });
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(ok.out, "\t4 points gluing to 4 points\n");
  RunResult stop = run_in_child([] {
    UnstructedMesh m = meshOf({{5, {1, 2, 3}}, {9, {1, 7, 8, 9}}});
    gluingCellsUnstructedMesh(&m, 2);
  });
  EXPECT_EQ(stop.status, 1);
  EXPECT_EQ(stop.out, "Cell type 9 compare unsupported yet\n");
}

TEST(CellDeletion, PacksCellsAndKeepsBoundaryEntriesOnTheirCells) {
  UnstructedMesh m = meshOf({{5, {0, 1, 2}}, {5, {1, 2, 3}}, {5, {2, 3, 4}}});
  m.cell_mask = {7, 8, 9};
  BoundaryCondition bc;
  bc.id = 4;
  bc.cells = {0, 1, 2, 2};
  bc.faces = {1, 2, 3, 1};
  bc.count = 4;
  m.bcs = {bc};
  m.nbcs = 1;
  // Deleting cell 1 drops its entry and its mask value, and moves the entries of cell 2 to cell 1.
  EXPECT_EQ(unstructedMeshDeleteCell(&m, 1), 1);
  EXPECT_EQ(m.ncells, 2);
  EXPECT_EQ(m.cell_offsets, (std::vector<int>{0, 6, 9}));
  EXPECT_EQ(m.cells.size(), 9u);
  EXPECT_EQ(m.cell_mask, (std::vector<int>{7, 9}));
  EXPECT_EQ(m.bcs[0].cells, (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(m.bcs[0].faces, (std::vector<int>{1, 3, 1}));
  EXPECT_EQ(m.bcs[0].count, 3);
  // With two cells left, index 2 deletes nothing.
  EXPECT_EQ(unstructedMeshDeleteCell(&m, 2), 0);
  EXPECT_EQ(unstructedMeshDeleteCells(&m, {1, 1}), 2);
  EXPECT_EQ(m.ncells, 0);
  EXPECT_EQ(m.bcs[0].count, 0);
}
