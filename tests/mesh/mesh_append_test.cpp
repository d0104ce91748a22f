/*
 * Tests for appending one unstructured mesh onto another, for packing connectivity, and for
 * building point-to-cell lists. The helper below builds small triangle meshes with contiguous
 * connectivity. The append tests follow one rule. Node indices in the source are shifted by the
 * destination's point count, and cell indices by its cell count. Condition ids are shifted by one
 * more than the destination's largest id. When flag 1 is set, point marks are shifted the same
 * way, and when flag 2 is set, cell marks are. A shift that would pass the largest int makes the
 * append fail and leaves both meshes as they were.
 */
#include <gtest/gtest.h>

#include "src/mesh/mesh.h"
#include "support/mesh_fixtures.h"
#include "src/mesh/mesh_append.h"
#include "src/mesh/point_to_cell.h"

namespace {

// Point p sits at (p, 0, 0), so the coordinates tell points apart. Offsets step by 3, so each
// cell's nodes follow the previous cell's with no gap.
UnstructedMesh triangles(int npoints, std::vector<int> nodes) {
  UnstructedMesh m;
  m.npoints = npoints;
  m.points.assign(3 * static_cast<size_t>(npoints), 0.0);
  for (int p = 0; p < npoints; ++p) m.points[3 * p] = p;
  m.ncells = static_cast<int>(nodes.size() / 3);
  m.cells = nodes;
  for (int c = 0; c <= m.ncells; ++c) m.cell_offsets.push_back(3 * c);
  m.cell_sizes.assign(m.ncells, 3);
  m.cell_types.assign(m.ncells, CELL_TRIANGLE);
  return m;
}


}  // namespace

TEST(Append, PointsCellsMasksAndConditions) {
  UnstructedMesh dst = triangles(3, {0, 1, 2});
  // Gives the destination ids 1 to 6, so source ids are shifted by 7.
  for (int id = 1; id <= 6; ++id) addBc(dst, id, {0}, {1});
  UnstructedMesh src = triangles(4, {0, 1, 2, 1, 2, 3});
  src.point_mask = {5, 6, 7, 8};
  addBc(src, 1, {1}, {2});
  addBc(src, 2, {0, 1}, {3, 1});
  unstructedMeshConstructPointToCell(&dst);

  // The return value is the destination's new condition count: 6 of its own plus 2 appended.
  EXPECT_EQ(unstructedMeshAppendUnstructedMesh(&dst, &src, 1), 8);
  EXPECT_EQ(dst.npoints, 7);
  EXPECT_EQ(dst.ncells, 3);
  EXPECT_TRUE(dst.p2c_lists.empty());
  // The destination had no point marks, so its three points get 0. The shift is then 0 + 1,
  // turning the source marks 5..8 into 6..9.
  EXPECT_EQ(dst.point_mask, (std::vector<int>{0, 0, 0, 6, 7, 8, 9}));
  EXPECT_TRUE(dst.cell_mask.empty());
  // The source nodes 0..3 are shifted by the destination's 3 points.
  EXPECT_EQ(dst.cells, (std::vector<int>{0, 1, 2, 3, 4, 5, 4, 5, 6}));
  EXPECT_EQ(dst.cell_offsets, (std::vector<int>{0, 3, 6, 9}));
  EXPECT_EQ(dst.bcs[6].id, 7 + 1);
  // The source's cell 1 is shifted past the destination's single cell. Face numbers are copied
  // unchanged.
  EXPECT_EQ(dst.bcs[6].cells, (std::vector<int>{2}));
  EXPECT_EQ(dst.bcs[7].id, 9);
  EXPECT_EQ(dst.bcs[7].cells, (std::vector<int>{1, 2}));
  EXPECT_EQ(dst.bcs[7].faces, (std::vector<int>{3, 1}));
}

TEST(Append, CellMaskZeroFillsTheOtherSideAndGapsStay) {
  UnstructedMesh dst = triangles(3, {0, 1, 2});
  // The shift for cell marks is 4 + 1 = 5.
  dst.cell_mask = {4};
  UnstructedMesh src = triangles(3, {0, 1, 2, 9, 9, 0, 1, 2});
  src.ncells = 2;
  src.cell_offsets = {0, 5, 8};  // a gap of two unused nodes
  src.cell_sizes = {3, 3};
  src.cell_types = {5, 5};
  unstructedMeshAppendUnstructedMesh(&dst, &src, 2);
  // With flag 2 set, the source gets a zero-filled cell mask written into it, not only into the
  // result.
  EXPECT_EQ(src.cell_mask, (std::vector<int>{0, 0}));
  EXPECT_EQ(dst.cell_mask, (std::vector<int>{4, 5, 5}));
  // Source offsets {0, 5, 8} are shifted by the destination's 3 nodes, so the two-node gap
  // survives as 3 to 8.
  EXPECT_EQ(dst.cell_offsets, (std::vector<int>{0, 3, 8, 11}));
  // Source node 0 at offset 5 lands at offset 8 and becomes node 3 after the point shift.
  EXPECT_EQ(dst.cells[8], 3);
}

TEST(Append, MeshesWithoutCellsKeepFinalOffsetZero) {
  UnstructedMesh dst, src;
  src.npoints = 1;
  src.points = {1, 2, 3};
  unstructedMeshAppendUnstructedMesh(&dst, &src, 0);
  EXPECT_EQ(dst.npoints, 1);
  EXPECT_EQ(dst.ncells, 0);
  EXPECT_EQ(usedConnectivityEnd(&dst), 0);
}

TEST(Append, ShiftsBeyondAnIntAreRefused) {
  constexpr int kMax = 2147483647;
  struct Case {
    const char *what;
    std::vector<int> dstIds, srcIds;
    std::vector<int> dstMarks, srcMarks;
    int flags;
    const char *line;  // "" when the append goes through
  };
  // Each refused line prints a shift of the destination's largest value plus one. For example, the
  // largest id kMax gives kMax + 1 = 2147483648. A missing mask counts as zeros.
  const Case cases[] = {
      {"condition id past the largest", {kMax}, {0}, {}, {}, 0,
       "error appending mesh: boundary condition id 0 cannot be shifted by 2147483648\n"},
      {"largest condition id shifted", {1, 2}, {kMax}, {}, {}, 0,
       "error appending mesh: boundary condition id 2147483647 cannot be shifted by 3\n"},
      {"negative id shifted into range", {kMax}, {-5}, {}, {}, 0, ""},
      {"cell mark past the largest", {}, {}, {kMax}, {0, 0}, 2,
       "error appending mesh: cell mark 0 cannot be shifted by 2147483648\n"},
      {"largest cell mark over zero-filled marks", {}, {}, {}, {3, kMax}, 2,
       "error appending mesh: cell mark 2147483647 cannot be shifted by 1\n"},
      {"zero-filled marks past the largest", {}, {}, {kMax}, {}, 2,
       "error appending mesh: cell mark 0 cannot be shifted by 2147483648\n"},
      {"marks not shifted", {}, {}, {kMax}, {kMax, 0}, 0, ""},
  };
  for (const Case &c : cases) {
    UnstructedMesh dst = triangles(3, {0, 1, 2});
    UnstructedMesh src = triangles(4, {0, 1, 2, 1, 2, 3});
    for (int id : c.dstIds) addBc(dst, id, {0}, {1});
    for (int id : c.srcIds) addBc(src, id, {1}, {2});
    dst.cell_mask = c.dstMarks;
    src.cell_mask = c.srcMarks;
    // The copies taken before the call show that a refused append touches neither mesh.
    const UnstructedMesh dstBefore = dst, srcBefore = src;
    testing::internal::CaptureStdout();
    const int result = unstructedMeshAppendUnstructedMesh(&dst, &src, c.flags);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line) << c.what;
    if (*c.line != '\0') {
      EXPECT_EQ(result, -1) << c.what;
      EXPECT_EQ(dst.npoints, 3) << c.what;
      EXPECT_EQ(dst.ncells, 1) << c.what;
      EXPECT_EQ(dst.cells, dstBefore.cells) << c.what;
      EXPECT_EQ(dst.cell_mask, dstBefore.cell_mask) << c.what;
      EXPECT_EQ(dst.nbcs, dstBefore.nbcs) << c.what;
      EXPECT_EQ(src.cell_mask, srcBefore.cell_mask) << c.what;
      continue;
    }
    EXPECT_EQ(result, dst.nbcs) << c.what;
    EXPECT_EQ(dst.ncells, 3) << c.what;
    // With the destination's largest id at kMax, the shift is kMax + 1, and -5 + kMax + 1 = kMax -
    // 4.
    if (!c.srcIds.empty()) EXPECT_EQ(dst.bcs.back().id, kMax - 4) << c.what;
    // Without flag 2, cell marks are joined as they stand. The destination had no mask, so it is
    // zero-filled.
    if (!c.srcMarks.empty()) EXPECT_EQ(dst.cell_mask, (std::vector<int>{kMax, kMax, 0})) << c.what;
  }
}

TEST(Compress, PacksNodesAndDropsDeletedEntries) {
  UnstructedMesh m = triangles(4, {0, 1, 2, 7, 7, 1, 2, 3});
  m.ncells = 2;
  // The nodes 7, 7 at offsets 3 and 4 sit in no cell and are dropped by packing.
  m.cell_offsets = {0, 5, 8};
  m.cell_sizes = {3, 3};
  m.cell_types = {5, 5};
  addBc(m, 1, {0, 1}, {0, 2});
  addBc(m, 2, {0}, {0});
  addBc(m, 3, {1}, {1});
  // Entries with face 0 are removed. A condition left with no entries, like id 2, disappears, and
  // the ones after it close up.
  compressUnstructedMesh(&m);
  EXPECT_EQ(m.cells, (std::vector<int>{0, 1, 2, 1, 2, 3}));
  EXPECT_EQ(m.cell_offsets, (std::vector<int>{0, 3, 6}));
  ASSERT_EQ(m.nbcs, 2);
  EXPECT_EQ(m.bcs[0].id, 1);
  EXPECT_EQ(m.bcs[0].cells, (std::vector<int>{1}));
  EXPECT_EQ(m.bcs[1].id, 3);
}

TEST(PointToCell, AscendingListsWithoutRepeats) {
  // Cell 1 lists point 2 twice. Point 2 must still list cell 1 only once.
  UnstructedMesh m = triangles(4, {0, 1, 2, 2, 2, 3, 3, 1, 0});
  m.cell_sizes[1] = 3;
  unstructedMeshConstructPointToCell(&m);
  EXPECT_EQ(m.p2c_lists[2], (std::vector<int>{0, 1}));
  EXPECT_EQ(m.p2c_lists[3], (std::vector<int>{1, 2}));
  EXPECT_EQ(m.p2c_counts, (std::vector<int>{2, 2, 2, 2}));
  unstructedMeshFreePointToCell(&m);
  EXPECT_TRUE(m.p2c_counts.empty());
}
