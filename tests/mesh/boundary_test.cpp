/*
 * Tests that turn volume meshes into boundary surfaces, and that build, merge and delete boundary
 * conditions on them. Small meshes come from meshOf with cell type codes, and addBc adds a
 * condition from an id plus lists of cells and local faces. cube() gives a 2 x 2 x 2 block of unit
 * hexahedra with its conditions cleared. Calls that end the process, or whose printed text is
 * checked, run through run_in_child, which returns the exit status and the output. The
 * point-matching test fixes the tolerance and one-to-one pairing rules for points compared by
 * coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdio>

#include "src/mesh/boundary_conditions.h"
#include "src/mesh/boundary_extraction.h"
#include "src/mesh/mesh.h"
#include "support/mesh_fixtures.h"
#include "src/mesh/point_matching.h"
#include "support/run_program.h"

namespace {


// The unit tetrahedron's corners, shared by several tests.
const std::vector<double> kTetPoints = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};

// The 2 x 2 x 2 block of unit hexahedra.
UnstructedMesh cube() {
  StructedMesh g;
  // Three points along each axis make 27 points and 8 cells, whose outer boundary is 6 x 4 = 24
  // quads.
  g.nx = g.ny = g.nz = 3;
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) g.points.insert(g.points.end(), {double(i), double(j), double(k)});
  UnstructedMesh m;
  convertStructedMeshToUnstructedMesh(&g, &m);
  // Conditions are cleared so each test starts with none and sets its own.
  m.bcs.clear();
  m.nbcs = 0;
  return m;
}

std::vector<int> cellNodes(const UnstructedMesh &m, int c) {
  // A cell's nodes start at cells[cell_offsets[c]], and there are cell_sizes[c] of them.
  return std::vector<int>(m.cells.begin() + m.cell_offsets[c], m.cells.begin() + m.cell_offsets[c] + m.cell_sizes[c]);
}


}  // namespace

TEST(BoundaryExtraction, TetrahedronGivesItsFourOutwardFaces) {
  // The triangle cell lies on one tetrahedron face; only the tetrahedron's four faces come out,
  // each carrying the tetrahedron's mask 4.
  UnstructedMesh m = meshOf(kTetPoints, {{10, {0, 1, 2, 3}}, {5, {0, 1, 2}}});
  m.cell_mask = {4, 9};
  UnstructedMesh out;
  getBoundaryAsUnstructedMesh(&m, &out);
  ASSERT_EQ(out.ncells, 4);
  EXPECT_EQ(out.npoints, 4);
  EXPECT_EQ(out.cells, (std::vector<int>{1, 0, 2, 0, 1, 3, 1, 2, 3, 2, 0, 3}));
  EXPECT_EQ(out.cell_types, (std::vector<int>{5, 5, 5, 5}));
  EXPECT_EQ(out.cell_mask, (std::vector<int>{4, 4, 4, 4}));
  EXPECT_EQ(out.nbcs, 0);
  // Extraction fills the input's point-to-cell lists as a side effect.
  EXPECT_FALSE(m.p2c_lists.empty());
  std::vector<int> mask;
  unstructedMeshFillBoundaryPointsMask(&m, &mask);
  EXPECT_EQ(mask, (std::vector<int>{1, 1, 1, 1}));
}

TEST(BoundaryExtraction, TwoHexahedraShareNoOuterFace) {
  UnstructedMesh m = cube();
  std::vector<int> keep(m.ncells, 1);
  // Cells 0 and 1 of the block share one face, so 12 faces less both copies of it leave 10 quads,
  // and all 12 of their points are on the boundary.
  UnstructedMesh two = meshOf(m.points, {{11, cellNodes(m, 0)}, {11, cellNodes(m, 1)}});
  UnstructedMesh out;
  getBoundaryAsUnstructedMesh(&two, &out);
  EXPECT_EQ(out.ncells, 10);
  EXPECT_EQ(out.cell_types, std::vector<int>(10, 9));
  std::vector<int> mask;
  unstructedMeshFillBoundaryPointsMask(&two, &mask);
  EXPECT_EQ(std::count(mask.begin(), mask.end(), 1), 12);
}

TEST(BoundaryExtraction, ConditionFacesBecomeMarkedCellsOfBothMeshes) {
  UnstructedMesh m = meshOf(kTetPoints, {{10, {0, 1, 2, 3}}, {5, {0, 1, 2}}});
  // Four entries as (cell, face): (0, 1), (0, 3), (1, 1) and (0, 0).
  addBc(m, 7, {0, 0, 1, 0}, {1, 3, 1, 0});
  UnstructedMesh out;
  // Only two triangles come out, and the call returns 1.
  EXPECT_EQ(getBoundaryCondiotionsAsUnstructedMesh(&m, &out), 1);
  ASSERT_EQ(out.ncells, 2);
  EXPECT_EQ(out.cells, (std::vector<int>{1, 0, 2, 1, 2, 3}));
  EXPECT_EQ(out.cell_mask, (std::vector<int>{7, 7}));
  // The input mesh changes too: it gains four points and two cells marked 8 built on the new
  // points (cell 2 on points 5, 4, 6), and its first two cells' masks become 0.
  EXPECT_EQ(m.npoints, 8);
  EXPECT_EQ(m.ncells, 4);
  EXPECT_EQ(m.cell_mask, (std::vector<int>{0, 0, 8, 8}));
  EXPECT_EQ(cellNodes(m, 2), (std::vector<int>{5, 4, 6}));

  UnstructedMesh pyr = meshOf({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0.5, 0.5, 1}, {{14, {0, 1, 2, 3, 4}}});
  addBc(pyr, 2, {0, 0}, {1, 2});
  UnstructedMesh faces;
  getBoundaryCondiotionsAsUnstructedMesh(&pyr, &faces);
  // Entry (0, 1) yields the base quad 0 3 2 1 and entry (0, 2) the side triangle 0 1 4.
  EXPECT_EQ(faces.cells, (std::vector<int>{0, 3, 2, 1, 0, 1, 4}));
  EXPECT_EQ(faces.cell_types, (std::vector<int>{9, 5}));
}

TEST(BoundaryConditions, CubePartedAndCutAtSharpEdges) {
  struct Case {
    bool sharp;
    double degrees;
    std::vector<int> counts;
  };
  // Without the sharp cut the connected boundary is one condition of 24 faces; a threshold of 100
  // degrees splits it at the cube's 90 degree edges into six sides of 4 faces each, while 80
  // degrees does not.
  const Case cases[] = {{false, 0, {24}}, {true, 100, {4, 4, 4, 4, 4, 4}}, {true, 80, {24}}};
  for (const Case &c : cases) {
    UnstructedMesh m = cube();
    const int r = c.sharp ? unstructedMeshSetBoundaryCondiotionsFromBoundaryPartedSharped(&m, c.degrees * M_PI / 180)
                          : unstructedMeshSetBoundaryCondiotionsFromBoundaryParted(&m);
    EXPECT_EQ(r, 0);
    ASSERT_EQ(m.nbcs, static_cast<int>(c.counts.size()));
    for (int b = 0; b < m.nbcs; ++b) {
      // Conditions are numbered from 1 in the order they are made.
      EXPECT_EQ(m.bcs[b].id, b + 1);
      EXPECT_EQ(m.bcs[b].count, c.counts[b]);
    }
  }
  UnstructedMesh whole = cube();
  // This call returns 1 here while still building one condition over all 24 faces, starting at
  // cell 0.
  EXPECT_EQ(unstructedMeshSetBoundaryCondiotionsFromBoundary(&whole), 1);
  ASSERT_EQ(whole.nbcs, 1);
  EXPECT_EQ(whole.bcs[0].count, 24);
  EXPECT_EQ(whole.bcs[0].cells[0], 0);
  // With a second condition already present, the parted call returns 1 and leaves the count at 2.
  addBc(whole, 2, {0}, {1});
  EXPECT_EQ(unstructedMeshSetBoundaryCondiotionsFromBoundaryParted(&whole), 1);
  EXPECT_EQ(whole.nbcs, 2);
}

TEST(BoundaryConditions, SurfaceEdgesArePartedByEndPoints) {
  // Two separate triangles: each boundary loop is one patch.
  UnstructedMesh m = meshOf({0, 0, 0, 1, 0, 0, 0, 1, 0, 5, 0, 0, 6, 0, 0, 5, 1, 0}, {{5, {0, 1, 2}}, {5, {3, 4, 5}}});
  EXPECT_EQ(unstructedMeshSetBoundaryCondiotionsFromBoundaryPartedSharped(&m, 1.0), 0);
  ASSERT_EQ(m.nbcs, 2);
  EXPECT_EQ(m.bcs[0].cells, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(m.bcs[1].cells, (std::vector<int>{1, 1, 1}));
}

TEST(BoundaryConditions, ThreeFacesOnAnEdgeStop) {
  // Three tetrahedra around the edge 0-1, one face of each on that edge.
  UnstructedMesh m = meshOf({0, 0, 0, 0, 0, 1, 1, 0, 0, -1, 1, 0, -1, -1, 0, 9, 9, 9},
                            {{10, {0, 1, 2, 5}}, {10, {0, 1, 3, 5}}, {10, {0, 1, 4, 5}}});
  // Face 2 of each tetrahedron is taken as boundary, so three boundary faces meet at edge 0-1 and
  // either call ends the process.
  addBc(m, 1, {0, 1, 2}, {2, 2, 2});
  for (bool sharp : {false, true}) {
    RunResult r = run_in_child([&] {
      UnstructedMesh copy = m;
      if (sharp)
        unstructedMeshSetBoundaryCondiotionsFromBoundaryPartedSharped(&copy, 1.0);
      else
        unstructedMeshSetBoundaryCondiotionsFromBoundaryParted(&copy);
    });
    EXPECT_EQ(r.status, 1);
    // The two variants end at different exit points, so the trailing message differs.
    const std::string tail = sharp ? "\nDie on line 3353 in file src/mesh/mesh\n" : "\nDie on line 3228 in file src/mesh/mesh\n";
    ASSERT_GE(r.out.size(), tail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
    // rfind from position 0 can only match at the start, so this checks that the output begins
    // with the message.
    EXPECT_EQ(r.out.rfind("Boundary touches itself at edge 0 (0, 0, 0) - 1 (0, 0, 1): more than two boundary faces "
                          "share it\nTime:\t",
                          0),
              0u)
        << r.out;
  }
}

TEST(BoundaryConditions, MarkedSurfaceFoundByCoordinates) {
  RunResult r = run_in_child([] {
    UnstructedMesh m = meshOf(kTetPoints, {{10, {0, 1, 2, 3}}});
    // Faces 1 and 3 of the tetrahedron (the second reversed) on points of
    // their own; the third triangle has a point the mesh lacks.
    UnstructedMesh s = meshOf({1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1 + 1e-7, 7, 7, 7},
                              {{5, {0, 1, 2}}, {5, {0, 3, 2}}, {5, {0, 1, 4}}});
    // The first two triangles are tetrahedron faces 1 and 3, the second with its apex 1e-7 off (0,
    // 0, 1) yet still matched; the third, through (7, 7, 7), adds nothing, so mark 5 gets one face
    // and mark 3 one.
    s.cell_mask = {5, 3, 5};
    std::printf("%d\n", unstructedMeshSetBoundaryCondiotionsFromUnstructedMesh(&m, &s));
    for (int b = 0; b < m.nbcs; ++b) {
      std::printf("id %d:", m.bcs[b].id);
      for (int e = 0; e < m.bcs[b].count; ++e) std::printf(" (%d,%d)", m.bcs[b].cells[e], m.bcs[b].faces[e]);
      std::printf("\n");
    }
    // A second call, with conditions already present, returns 1 and prints nothing else.
    std::printf("%d\n", unstructedMeshSetBoundaryCondiotionsFromUnstructedMesh(&m, &s));
  });
  EXPECT_EQ(r.out, "points\nboundary 0\nboundary 1\n0\nid 5: (0,1)\nid 3: (0,3)\n1\n");
}

TEST(BoundaryConditions, MarkedSurfaceKeepsMarkOrderAndSurfaceOrder) {
  // The four faces of a tetrahedron as a surface with interleaved marks:
  // one condition per mark in order of first appearance, each with its faces
  // in surface order.
  RunResult r = run_in_child([] {
    UnstructedMesh m = meshOf(kTetPoints, {{10, {0, 1, 2, 3}}});
    // The surface faces match tetrahedron faces 4, 1, 3 and 2 in that order, so mark 8 gets faces
    // 4 then 3 and mark 2 gets 1 then 2.
    UnstructedMesh s = meshOf(kTetPoints, {{5, {2, 0, 3}}, {5, {1, 0, 2}}, {5, {1, 2, 3}}, {5, {0, 1, 3}}});
    s.cell_mask = {8, 2, 8, 2};
    unstructedMeshSetBoundaryCondiotionsFromUnstructedMesh(&m, &s);
    for (int b = 0; b < m.nbcs; ++b) {
      std::printf("id %d:", m.bcs[b].id);
      for (int e = 0; e < m.bcs[b].count; ++e) std::printf(" (%d,%d)", m.bcs[b].cells[e], m.bcs[b].faces[e]);
      std::printf("\n");
    }
  });
  EXPECT_EQ(r.out, "points\nboundary 0\nboundary 1\nid 8: (0,4) (0,3)\nid 2: (0,1) (0,2)\n");
}

TEST(PointMatching, ToleranceAndTieRule) {
  const double p[] = {1, 2, 3}, q[] = {1 + 1e-6, 2, 3}, zero[] = {0, 0, 0}, tiny[] = {1e-300, 0, 0};
  // A difference of 1e-6 in one coordinate counts as equal, yet zero and 1e-300 differ, so there
  // is no absolute floor around zero.
  EXPECT_EQ(_comp_vector_real3(p, q), 0);
  EXPECT_EQ(_comp_vector_real3(zero, zero), 0);
  EXPECT_EQ(_comp_vector_real3(zero, tiny), 1);
  const double a[] = {1, 1, 1, 1, 1, 1, 5, 5, 5};
  const double b[] = {1, 1, 1, 1, 1, 1.000001, 1, 1, 1, 0, 0, 0, NAN, 1, 1};
  std::vector<int> mapA, mapB;
  // a holds (1,1,1) twice and (5,5,5); b holds (1,1,1), (1,1,1.000001), (1,1,1), the origin and a
  // point with a NaN.
  EXPECT_EQ(_getConformityArrayForReal3(a, 3, b, 5, &mapA, &mapB), 0);
  // Each point pairs at most once: the two copies in a take b's points 1 and 2, b's point 0 stays
  // unmatched, and (5,5,5), the origin and the NaN point match nothing.
  EXPECT_EQ(mapA, (std::vector<int>{1, 2, -1}));
  EXPECT_EQ(mapB, (std::vector<int>{-1, 0, 1, -1, -1}));
  // mapB may be null when only the map from a is wanted.
  EXPECT_EQ(_getConformityArrayForReal3(a, 3, a, 3, &mapA, nullptr), 0);
  EXPECT_EQ(mapA, (std::vector<int>{0, 1, 2}));
  // Empty point sets return -1.
  EXPECT_EQ(_getConformityArrayForReal3(a, 0, b, 0, &mapA, &mapB), -1);
}

TEST(BoundaryConditions, ImplodeAndDelete) {
  UnstructedMesh m = meshOf(kTetPoints, {{10, {0, 1, 2, 3}}});
  addBc(m, 1, {0}, {1});
  addBc(m, 2, {0}, {2});
  addBc(m, 3, {0}, {3});
  // 9 matches none of the three conditions, and the call returns 1.
  EXPECT_EQ(unstructedMeshImplodeBoundaryConditions(&m, 1, 9), 1);
  EXPECT_EQ(unstructedMeshImplodeBoundaryConditions(&m, 1, 1), 0);
  // The condition with id 1 is merged away: id 3 ends up second of the two left, holding its own
  // face 3 followed by face 1.
  EXPECT_EQ(unstructedMeshImplodeBoundaryConditions(&m, 3, 1), 0);
  ASSERT_EQ(m.nbcs, 2);
  EXPECT_EQ(m.bcs[1].id, 3);
  EXPECT_EQ(m.bcs[1].faces, (std::vector<int>{3, 1}));
  // Index 2 is past the two conditions left, so the call returns 1; deleting index 0 twice empties
  // the list.
  EXPECT_EQ(unstructedMeshDeleteBoundaryConditionsByIndex(&m, 2), 1);
  EXPECT_EQ(unstructedMeshDeleteBoundaryConditionsByIndex(&m, 0), 0);
  EXPECT_EQ(unstructedMeshDeleteBoundaryConditionsByIndex(&m, 0), 0);
  EXPECT_EQ(m.nbcs, 0);
  EXPECT_TRUE(m.bcs.empty());
}
