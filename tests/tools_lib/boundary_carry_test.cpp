// Boundary conditions kept across orientation_fixer's rebuild of the surface.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "src/mesh/cell_faces.h"
#include "support/mesh_fixtures.h"
#include "tools/orientation_fixer/boundary_carry.h"

namespace {

// Returns the first two face nodes in ascending order, so an edge compares equal whichever way a
// triangle runs it; returns an empty vector when getFaceOfCell returns nonzero.
std::vector<int> edgeOf(const UnstructedMesh &m, int cell, int face) {
  int nodes[4];
  if (getFaceOfCell(&m, cell, face, nodes) != 0) return {};
  return {std::min(nodes[0], nodes[1]), std::max(nodes[0], nodes[1])};
}

}  // namespace

TEST(BoundaryCarry, EntriesFollowTheirEdgesIntoTheRebuiltMesh) {
  UnstructedMesh before = meshOf({{CELL_TRIANGLE, {0, 1, 2}}, {CELL_TRIANGLE, {1, 2, 3}}}, 4);
  addBc(before, 7, {1, 1, 0, 1}, {2, 3, 1, 0});
  addBc(before, 9, {0}, {3});
  // The second triangle turned, as the program rebuilds it.
  UnstructedMesh after = meshOf({{CELL_TRIANGLE, {0, 1, 2}}, {CELL_TRIANGLE, {1, 3, 2}}}, 4);
  orientation_fixer::carry_boundary_conditions(&before, &after);
  ASSERT_EQ(after.nbcs, 2);
  ASSERT_EQ(after.bcs.size(), 2u);
  EXPECT_EQ(after.bcs[0].id, 7);
  EXPECT_EQ(after.bcs[0].cells, (std::vector<int>{1, 1, 0, 1}));
  // Each of the first three entries must name the same node pair as before; for example, entry 1
  // moves from face 3 to face 1 of the turned triangle while keeping its edge.
  for (int e = 0; e < 3; ++e)
    EXPECT_EQ(edgeOf(after, after.bcs[0].cells[e], after.bcs[0].faces[e]),
              edgeOf(before, before.bcs[0].cells[e], before.bcs[0].faces[e]));
  EXPECT_EQ(after.bcs[0].faces, (std::vector<int>{2, 1, 1, 0}));  // a deleted entry stays deleted
  // The second condition, whose one entry is on the unchanged first triangle, keeps its face
  // index.
  EXPECT_EQ(after.bcs[1].faces, (std::vector<int>{3}));
}
