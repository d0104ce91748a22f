/*
 * Checks that unstructedMeshCheck returns 1 and names the first faulty cell, in cell order, for a
 * node index outside the points, a node count unfit for the cell's type, or an offset outside the
 * connectivity. A sound mesh returns 0. Each case spoils a fresh copy of one mixed mesh and
 * compares the returned reason word for word.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_check.h"

namespace {

// Two tetrahedra, a polygon, a line and a vertex over six points, cells
// packed from 0.
UnstructedMesh mixedMesh() {
  UnstructedMesh m;
  m.npoints = 6;
  m.points.assign(18, 0.0);
  m.cells = {0, 1, 2, 3, 1, 2, 3, 4, 0, 1, 4, 5, 2, 5, 3};
  m.cell_sizes = {4, 4, 4, 2, 1};
  m.cell_types = {CELL_TETRA, CELL_TETRA, CELL_POLYGON, 3, 1};
  m.cell_offsets = {0, 4, 8, 12, 14, 15};
  m.ncells = 5;
  return m;
}

}  // namespace

// The first fault in cell order is named, whatever kind it is; a sound mesh passes.
TEST(MeshCheck, CellFaultsAreNamedInCellOrder) {
  struct Case {
    const char *name;
    std::function<void(UnstructedMesh *)> spoil;
    const char *why;  // nullptr: the mesh passes
  };
  const std::vector<Case> cases = {
      {"sound", [](UnstructedMesh *) {}, nullptr},
      {"last node of the last tetrahedron", [](UnstructedMesh *m) { m->cells[7] = 6; },
       "cell 1 names point 6 of 6"},
      {"negative node", [](UnstructedMesh *m) { m->cells[0] = -1; }, "cell 0 names point -1 of 6"},
      {"node of the vertex", [](UnstructedMesh *m) { m->cells[14] = 2147483647; },
       "cell 4 names point 2147483647 of 6"},
      {"short tetrahedron", [](UnstructedMesh *m) { m->cell_sizes[1] = 3; }, "cell 1 of type 10 has 3 nodes"},
      {"polygon of two", [](UnstructedMesh *m) { m->cell_sizes[2] = 2; }, "cell 2 of type 7 has 2 nodes"},
      {"unknown type", [](UnstructedMesh *m) { m->cell_types[3] = 99; }, "cell 3 of type 99 has 2 nodes"},
      {"negative type", [](UnstructedMesh *m) { m->cell_types[0] = -3; }, "cell 0 of type -3 has 4 nodes"},
      {"offset past the end", [](UnstructedMesh *m) { m->cell_offsets[4] = 15; },
       "cell 4 lies outside the connectivity"},
      {"negative offset", [](UnstructedMesh *m) { m->cell_offsets[1] = -1; }, "cell 1 lies outside the connectivity"},
      {"size fault before a node fault", [](UnstructedMesh *m) {
         // Entry 9 lies in cell 2, yet the size fault of cell 0 is the one named, because cells
         // are checked in order.
         m->cells[9] = 9;
         m->cell_sizes[0] = 5;
       },
       "cell 0 of type 10 has 5 nodes"},
      {"no points", [](UnstructedMesh *m) {
         // With no points, even node 0 of cell 0 falls outside the range 0 to npoints - 1.
         m->npoints = 0;
         m->points.clear();
       },
       "cell 0 names point 0 of 0"},
  };
  for (const Case &c : cases) {
    UnstructedMesh m = mixedMesh();
    c.spoil(&m);
    std::string why;
    // The reason is compared only when a fault is expected.
    EXPECT_EQ(unstructedMeshCheck(&m, &why), c.why ? 1 : 0) << c.name;
    if (c.why) EXPECT_EQ(why, c.why) << c.name;
  }
}
