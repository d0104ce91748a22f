/*
 * Tests for the mesh connectivity builders: tetrahedra to faces, boundary triangles, triangles or
 * polygon cells to edges, cells and points around each point, and transposing row lists.
 * Orientation is checked with is_local_face, which accepts any cyclic rotation of a tetrahedron's
 * local faces, so the starting vertex a builder picks does not matter. Cases that print mesh
 * errors to stderr or results to stdout run in a child process, so the output can be compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/run_program.h"
#include "utils/mesh_connectivity.h"

namespace {

using V = std::vector<int>;

// True when (a, b, c) is a cyclic rotation of local face k of tetrahedron t.
bool is_local_face(const int *t, const int *f) {
  // Row k lists the three local vertices other than k, in the order these tests treat as that
  // face's orientation.
  static const int local[4][3] = {{1, 2, 3}, {0, 3, 2}, {0, 1, 3}, {0, 2, 1}};
  for (const auto &l : local)
    for (int r = 0; r < 3; ++r)
      if (f[0] == t[l[r]] && f[1] == t[l[(r + 1) % 3]] && f[2] == t[l[(r + 2) % 3]]) return true;
  return false;
}

}  // namespace

TEST(TetraFaces, OneTetrahedron) {
  const int tet[4] = {0, 1, 2, 3};
  int nfaces = 0;
  V faces, face_tetr, tetr_faces;
  tetr2faces(1, tet, &nfaces, &faces, &face_tetr, &tetr_faces);
  EXPECT_EQ(nfaces, 4);
  // Faces are stored as rotations of the tetrahedron's local faces; for example, (1,0,2) is local
  // face 3, (0,2,1), rotated.
  EXPECT_EQ(faces, V({1, 0, 2, 0, 1, 3, 2, 0, 3, 1, 2, 3}));
  // Each face keeps a pair (first tetrahedron, second tetrahedron), and -1 marks a boundary face.
  EXPECT_EQ(face_tetr, V({0, -1, 0, -1, 0, -1, 0, -1}));
  // Local face k maps to a face number: local face 0, (1,2,3), is face 3.
  EXPECT_EQ(tetr_faces, V({3, 2, 1, 0}));

  V sorted;  // without face tetrahedra the faces stay sorted
  tetr2faces(1, tet, &nfaces, &sorted, nullptr, nullptr);
  EXPECT_EQ(sorted, V({0, 1, 2, 0, 1, 3, 0, 2, 3, 1, 2, 3}));

  // With zero tetrahedra, every output is cleared.
  tetr2faces(0, tet, &nfaces, &faces, &face_tetr, &tetr_faces);
  EXPECT_EQ(nfaces, 0);
  EXPECT_TRUE(faces.empty() && face_tetr.empty() && tetr_faces.empty());
}

TEST(TetraFaces, TwoTetrahedraSharingAFace) {
  const int tets[8] = {0, 1, 2, 3, 4, 1, 3, 2};  // consistently oriented
  int nfaces = 0;
  V faces, face_tetr, tetr_faces;
  tetr2faces(2, tets, &nfaces, &faces, &face_tetr, &tetr_faces);
  // 4 + 4 faces, minus the one shared face counted twice, gives 7.
  ASSERT_EQ(nfaces, 7);
  int shared = -1;
  for (int f = 0; f < nfaces; ++f) {
    if (face_tetr[2 * f + 1] != -1) {
      EXPECT_EQ(shared, -1);
      shared = f;
    }
    // Each face must be oriented as in its first tetrahedron.
    EXPECT_TRUE(is_local_face(tets + 4 * face_tetr[2 * f], &faces[3 * f])) << "face " << f;
  }
  ASSERT_GE(shared, 0);
  EXPECT_EQ(V(faces.begin() + 3 * shared, faces.begin() + 3 * shared + 3), V({1, 2, 3}));
  EXPECT_EQ(V(face_tetr.begin() + 2 * shared, face_tetr.begin() + 2 * shared + 2), V({0, 1}));
  EXPECT_EQ(tetr_faces[0], shared);
  EXPECT_EQ(tetr_faces[4], shared);

  // The second tetrahedron turned inside out: its record on the shared face
  // runs the same way, which flags the face.
  const int flipped[8] = {0, 1, 2, 3, 4, 1, 2, 3};
  tetr2faces(2, flipped, &nfaces, &faces, &face_tetr, nullptr);
  // The shared face is now stored as (2,1,3), the reverse of the (1,2,3) that the consistent mesh
  // stores.
  EXPECT_EQ(V(faces.begin() + 3 * shared, faces.begin() + 3 * shared + 3), V({2, 1, 3}));

  int ntri = 0;
  V tri = {9, 9, 9};  // replaced
  // Of the eight local faces, the two copies of the shared face drop out, leaving 6; the sentinel
  // contents are discarded.
  boundary_tri(2, tets, &ntri, &tri);
  ASSERT_EQ(ntri, 6);
  ASSERT_EQ(tri.size(), 18u);
  for (int k = 0; k < ntri; ++k)
    EXPECT_TRUE(is_local_face(tets, &tri[3 * k]) || is_local_face(tets + 4, &tri[3 * k])) << "triangle " << k;
}

TEST(TetraFaces, BoundaryTriangulationRenumbersUsedPoints) {
  const int tet[4] = {10, 12, 11, 13};
  V values(14, 0);
  for (int i = 0; i < 14; ++i) values[i] = 100 + i;
  int npoints = -1, ntri = -1;
  V tri, old_index, new_values;
  // Used points are renumbered in order of their old index, so 10..13 become 0..3, tet
  // (10,12,11,13) becomes (0,2,1,3), and values are picked through old_index.
  EXPECT_EQ(find_boundary_triangulation(1, tet, values, &npoints, &ntri, &tri, &old_index, &new_values), 0);
  EXPECT_EQ(npoints, 4);
  EXPECT_EQ(ntri, 4);
  EXPECT_EQ(old_index, V({10, 11, 12, 13}));
  EXPECT_EQ(new_values, V({110, 111, 112, 113}));
  const int renumbered[4] = {0, 2, 1, 3};
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(is_local_face(renumbered, &tri[3 * k]));

  const int outside[4] = {10, 12, 11, 14};  // point 14 has no value
  // An index past the end of values gives return value 1.
  EXPECT_EQ(find_boundary_triangulation(1, outside, values, &npoints, &ntri, &tri, &old_index, &new_values), 1);
  EXPECT_EQ(find_boundary_triangulation(0, tet, values, &npoints, &ntri, &tri, &old_index, &new_values), 0);
  EXPECT_EQ(npoints, 0);
  EXPECT_EQ(ntri, 0);
}

TEST(TriangleEdges, TwoTrianglesGiveFiveEdges) {
  const int tri[6] = {0, 1, 2, 0, 2, 3};
  int nedges = 0;
  V edges, edge_tri, tri_edges;
  // The triangles share edge (0,2), so 3 + 3 - 1 = 5 edges. Each edge keeps the direction of its
  // first triangle: (2,0) comes from triangle 0's side 2->0.
  faces2edges(2, tri, &nedges, &edges, &edge_tri, &tri_edges);
  EXPECT_EQ(nedges, 5);
  EXPECT_EQ(edges, V({0, 1, 2, 0, 3, 0, 1, 2, 2, 3}));
  EXPECT_EQ(edge_tri, V({0, -1, 0, 1, 1, -1, 0, -1, 1, -1}));
  // Slot k: the edge opposite vertex k.
  EXPECT_EQ(tri_edges, V({3, 1, 0, 4, 2, 1}));

  V plain;  // without edge triangles the edges run from smaller to larger
  faces2edges(2, tri, nullptr, &plain, nullptr, nullptr);
  EXPECT_EQ(plain, V({0, 1, 0, 2, 0, 3, 1, 2, 2, 3}));

  faces2edges(0, tri, &nedges, &edges, &edge_tri, &tri_edges);
  EXPECT_EQ(nedges, 0);
  EXPECT_TRUE(edges.empty() && edge_tri.empty() && tri_edges.empty());
}

TEST(TriangleEdges, EqualEdgesKeepTheirCreationOrder) {
  // 300 triangles around edge (0, 1): triangle 0 runs it from 1 to 0, the
  // others alternate. The first record must be triangle 0's, the last 299's.
  std::vector<int> tri;
  // Each triangle adds (0,2+k) and (1,2+k), plus the shared edge: 2*300+1 = 601 edges.
  for (int k = 0; k < 300; ++k) {
    if (k % 2 == 0) tri.insert(tri.end(), {1, 0, 2 + k});
    else tri.insert(tri.end(), {0, 1, 2 + k});
  }
  RunResult r = run_in_child([&] {
    int nedges = 0;
    V edges, edge_tri;
    faces2edges(300, tri.data(), &nedges, &edges, &edge_tri, nullptr);
    std::printf("%d %d %d %d %d\n", nedges, edges[0], edges[1], edge_tri[0], edge_tri[1]);
  });
  EXPECT_EQ(r.status, 0);
  // The shared edge keeps triangle 0's direction 1->0, and 299 is its last triangle in creation
  // order.
  EXPECT_EQ(r.out, "601 1 0 0 299\n");
  EXPECT_EQ(r.err, "Incorrect mesh: The degree of 0-th edge (0 1) is 300 - 0 299\n");
}

TEST(TriangleEdges, EveryOverloadedEdgeIsReported) {
  const int tri[9] = {0, 1, 2, 1, 0, 3, 0, 1, 4};
  // Its sorted edges are (0,4) (0,5) (1,4) (1,5) (3,4) (3,5) (4,5), so the edge with degree 3 has
  // index 6.
  const int last_edge[9] = {5, 3, 4, 5, 4, 0, 4, 5, 1};  // overloaded edge (4, 5) sorts last
  RunResult r = run_in_child([&] {
    V edge_tri;
    faces2edges(3, tri, nullptr, nullptr, &edge_tri, nullptr);
    faces2edges(3, last_edge, nullptr, nullptr, &edge_tri, nullptr);
  });
  EXPECT_EQ(r.err,
            "Incorrect mesh: The degree of 0-th edge (0 1) is 3 - 0 2\n"
            "Incorrect mesh: The degree of 6-th edge (4 5) is 3 - 0 2\n");
}

TEST(PolygonEdges, CellsOfEverySize) {
  // A quad, a triangle, an empty cell, a one-point cell and a two-point cell.
  const int conn[] = {0, 1, 2, 3, 2, 1, 4, 5, 6, 7};
  // Cell q spans conn[offsets[q]] up to conn[offsets[q+1]], so cell 2 is empty.
  const int offsets[] = {0, 4, 7, 7, 8, 10};
  int nedges = 0;
  V edges, edge_cells, cell_edges;
  cell2edges(5, conn, offsets, &nedges, &edges, &edge_cells, &cell_edges);
  // Sorted keys: (0,1) (0,3) (1,2) (1,4) (2,3) (2,4) (5,5) (6,7)
  EXPECT_EQ(nedges, 8);
  EXPECT_EQ(edges, V({0, 1, 3, 0, 1, 2, 1, 4, 2, 3, 4, 2, 5, 5, 6, 7}));
  // The one-point cell yields the loop (5,5), and the two-point cell gives (6,7) twice, so both
  // sides of that edge belong to cell 4.
  EXPECT_EQ(edge_cells, V({0, -1, 0, -1, 0, 1, 1, -1, 0, -1, 1, -1, 3, -1, 4, 4}));
  // Entry offsets[q] + local number: sides (k, k+1) take (k + 2) mod n, the
  // closing side 1.
  EXPECT_EQ(cell_edges, V({4, 1, 0, 2, 3, 5, 2, 6, 7, 7}));
}

TEST(PointNeighbours, TrianglesAtEachPoint) {
  // The -1 ends a two-node face. Point 4 appears in no cell.
  const int tri[9] = {0, 1, 2, 2, 1, 3, 3, -1, 0};  // the last one is a two-node face
  V offsets, list;
  int largest = 0;
  EXPECT_EQ(create_vertex_neighboring_cells(5, tri, 3, nullptr, &offsets, &list, &largest), 0);
  // The lists are in compressed form: point i's cells run from offsets[i] to offsets[i+1]. largest
  // is the longest list.
  EXPECT_EQ(offsets, V({0, 2, 4, 6, 8, 8}));
  EXPECT_EQ(list, V({0, 2, 0, 1, 0, 1, 1, 2}));
  EXPECT_EQ(largest, 2);
  const int mask[5] = {0, 1, 1, 0, 1};
  create_vertex_neighboring_cells(5, tri, 3, mask, &offsets, &list, &largest);
  // Points with mask 0 get empty lists; point 4 passes the mask but has no cells.
  EXPECT_EQ(offsets, V({0, 0, 2, 4, 4, 4}));
  EXPECT_EQ(list, V({0, 1, 0, 1}));
}

TEST(PointNeighbours, PointsAroundEachPoint) {
  const int one[3] = {0, 1, 2};
  V offsets, list;
  int largest = 0;
  EXPECT_EQ(create_vertex_neighboring_vertex(4, one, 1, nullptr, &offsets, &list, &largest), 0);
  EXPECT_EQ(offsets, V({0, 2, 4, 6, 6}));
  EXPECT_EQ(list, V({1, 2, 0, 2, 0, 1}));
  EXPECT_EQ(largest, 2);

  const int two[9] = {0, 1, 2, 2, 1, 3, 3, -1, 0};
  const int mask[4] = {1, 1, 0, 1};
  // The mask limits which points get lists, not which points are listed: point 0 still lists the
  // masked-out point 2. The largest output is optional.
  EXPECT_EQ(create_vertex_neighbouring_vertex_k_level(4, two, 3, mask, &offsets, &list, nullptr), 0);
  EXPECT_EQ(offsets, V({0, 3, 6, 6, 9}));
  EXPECT_EQ(list, V({1, 2, 3, 0, 2, 3, 0, 1, 2}));
}

TEST(Transpose, ColumnsListTheRowsHoldingThem) {
  struct Case {
    std::vector<V> rows;
    std::vector<V> cols;
    std::string out;
  };
  // Column j lists, in order, the rows that contain j, duplicates included: row 0's {2,2} puts 0
  // twice into column 2. A negative index is reported on stdout and skipped.
  const std::vector<Case> cases = {
      {{{1}, {0, 1}, {}}, {{1}, {0, 1}}, ""},
      {{{0}, {0}}, {}, ""},
      {{{2, 2}, {0}, {-3, 2}}, {{1}, {}, {0, 0, 2}}, "Error transpose_connectivity_row_matrix in row 2 elem -3 \n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_in_child([&] {
      V lengths;
      for (const V &row : c.rows) lengths.push_back(static_cast<int>(row.size()));
      int ncols = -1;
      V col_lengths;
      std::vector<V> cols;
      EXPECT_EQ(transpose_connectivity_row_matrix(static_cast<int>(c.rows.size()), lengths.data(), c.rows.data(),
                                                  &ncols, &col_lengths, &cols),
                0);
      // A mismatch ends the child with status 3 or 4, which the status check in the parent then
      // catches.
      if (ncols != static_cast<int>(c.cols.size()) || cols != c.cols || col_lengths.size() != cols.size()) std::exit(3);
      for (std::size_t j = 0; j < cols.size(); ++j)
        if (col_lengths[j] != static_cast<int>(cols[j].size())) std::exit(4);
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.out);
  }
}
