// The cells of the reflected half turned back, with their boundary entries
// kept on the same geometric faces.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "src/mesh/cell_faces.h"
#include "support/mesh_fixtures.h"
#include "tools/mirror/mirror_mesh.h"

namespace {

// The nodes of an entry's face in ascending order (empty for a deleted entry).
std::vector<int> faceNodes(const UnstructedMesh &m, int cell, int face) {
  if (face == 0) return {};
  int nodes[4];
  if (getFaceOfCell(&m, cell, face, nodes) != 0) return {-1};
  std::vector<int> set;
  for (int n : nodes)
    if (n >= 0) set.push_back(n);
  std::sort(set.begin(), set.end());
  return set;
}

}  // namespace

TEST(MirrorTurn, EntriesStayOnTheirFacesInAnyOrder) {
  UnstructedMesh m = everyCellType(3);
  addShuffledFaceEntries(m, 3, 21);
  const UnstructedMesh before = m;
  mirror::reverseCellNodes(&m);

  for (int c = 0; c < m.ncells; ++c) {
    const int *was = before.cells.data() + before.cell_offsets[c];
    const int *now = m.cells.data() + m.cell_offsets[c];
    std::vector<int> a(was, was + before.cell_sizes[c]), b(now, now + m.cell_sizes[c]);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b) << "cell " << c;  // the same nodes, turned
  }
  for (int b = 0; b < m.nbcs; ++b) {
    ASSERT_EQ(m.bcs[b].cells, before.bcs[b].cells);
    for (int e = 0; e < m.bcs[b].count; ++e) {
      const int c = m.bcs[b].cells[e];
      EXPECT_EQ(faceNodes(m, c, m.bcs[b].faces[e]), faceNodes(before, c, before.bcs[b].faces[e]))
          << "condition " << b << " entry " << e << " cell type " << m.cell_types[c];
      // The face now lists its nodes the other way round (unless deleted).
      if (before.bcs[b].faces[e] == 0) continue;
      int x[4], y[4];
      getFaceOfCell(&before, c, before.bcs[b].faces[e], x);
      getFaceOfCell(&m, c, m.bcs[b].faces[e], y);
      EXPECT_EQ(_cmp_2faces(x, y), -1) << "condition " << b << " entry " << e;
    }
  }
}
