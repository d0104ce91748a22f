/*
 * Checks the adjacency the build derives for a polygon surface: sorted edges, the faces on each
 * edge, each face's edges and neighbours, and each point's edges and faces. Hand-made surfaces pin
 * exact lists. A plain reference recomputes every list from the face sides and is compared with
 * the build on random soups. Refused builds must keep their inputs and leave the derived fields
 * empty. Further tests cover deep copy, point normals, fan triangulation, the boxes used by the
 * region tree and the debug print.
 */
#include "src/primary_geometry/polyhedral_complex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>
#include <vector>

#include "geometry/polygon_fixtures.h"
#include "src/mesh/polyhedron.h"
#include "src/primary_geometry/plc_regions.h"
#include "support/run_program.h"

namespace {

using Ints = std::vector<int>;

// Returns the build status while swallowing what the build prints.
int build(PolyhedralComplex *s) {
  int status = 0;
  testing::internal::CaptureStdout();
  status = polyhedral_complex_reconstruct(s);
  testing::internal::GetCapturedStdout();
  return status;
}

TEST(PolyhedralComplex, CubeOfQuadsAdjacency) {
  PolyhedralComplex s = quadCube();
  testing::internal::CaptureStdout();
  ASSERT_EQ(polyhedral_complex_reconstruct(&s), PLC_SUCCESS);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "reconstruction done\n");
  EXPECT_EQ(s.nedges, 12);
  // Edges are (smaller, larger) pairs in increasing order, running from (0,1) to (6,7).
  EXPECT_EQ(s.edges, (Ints{0, 1, 0, 3, 0, 4, 1, 2, 1, 5, 2, 3, 2, 6, 3, 7, 4, 5, 4, 7, 5, 6, 6, 7}));
  for (int e = 0; e < 12; ++e) EXPECT_EQ(s.edge_face_counts[e], 2);
  EXPECT_EQ(s.edge_faces[0], (Ints{0, 2}));  // edge (0,1): bottom and y = 0
  // Face 0 is (0,3,2,1). Its sides (0,3), (3,2), (2,1) and (1,0) are edges 1, 5, 3 and 0.
  EXPECT_EQ(s.face_edges[0], (Ints{1, 5, 3, 0}));
  for (int f = 0; f < 6; ++f) EXPECT_EQ(s.face_neighbour_counts[f], 4);
  // Across those edges lie face 4 (x = 0), face 3 (y = 1), face 5 (x = 1) and face 2 (y = 0).
  EXPECT_EQ(s.face_neighbours[0], (Ints{4, 3, 5, 2}));
  EXPECT_EQ(s.point_edges[0], (Ints{0, 1, 2}));
  EXPECT_EQ(s.point_faces[0], (Ints{0, 2, 4}));
  EXPECT_EQ(s.point_face_counts[6], 3);
  EXPECT_DOUBLE_EQ(s.average_edge_length, 1.0);
}

TEST(PolyhedralComplex, TwoTrianglesAndDegenerateFaces) {
  PolyhedralComplex s = makeComplex({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, {{0, 1, 2}, {0, 2, 3}});
  ASSERT_EQ(build(&s), PLC_SUCCESS);
  // The shared diagonal (0,2) is edge 1 and lies on both faces.
  EXPECT_EQ(s.edges, (Ints{0, 1, 0, 2, 0, 3, 1, 2, 2, 3}));
  EXPECT_EQ(s.edge_faces[1], (Ints{0, 1}));
  EXPECT_EQ(s.face_neighbour_counts, (Ints{1, 1}));
  EXPECT_EQ(s.point_faces[0], (Ints{0, 1}));

  // A face running twice along (4,5) counts two neighbours there and lists none.
  PolyhedralComplex r = makeComplex(std::vector<double>(21, 0.0), {{4, 5, 4, 6}});
  ASSERT_EQ(build(&r), PLC_SUCCESS);
  // The sides (4,5), (5,4), (4,6) and (6,4) fold into two edges, and each edge lists face 0 twice.
  EXPECT_EQ(r.edges, (Ints{4, 5, 4, 6}));
  EXPECT_EQ(r.edge_faces[0], (Ints{0, 0}));
  EXPECT_EQ(r.edge_faces[1], (Ints{0, 0}));
  EXPECT_EQ(r.face_neighbour_counts[0], 4);  // two on each edge, none appended
  // Each side counts one other side, and the list holds no face but 0, so it is padded with zeros
  // up to the count of 4.
  EXPECT_EQ(r.face_neighbours[0], (Ints{0, 0, 0, 0}));

  // One vertex: the edge (v, v) on both ends of v.
  PolyhedralComplex one = makeComplex({0, 0, 0, 1, 2, 3}, {{1}});
  ASSERT_EQ(build(&one), PLC_SUCCESS);
  // The one side runs from point 1 back to point 1, so edge 0 appears at both of its ends, that
  // is, twice at point 1.
  EXPECT_EQ(one.edges, (Ints{1, 1}));
  EXPECT_EQ(one.point_edges[1], (Ints{0, 0}));
  EXPECT_TRUE(one.point_edges[0].empty());
  EXPECT_EQ(one.average_edge_length, 0.0);

  // Three faces on one edge: each counts two neighbours there.
  PolyhedralComplex fan = makeComplex({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 1},
                                      {{0, 1, 2}, {0, 1, 3}, {0, 1, 4}});
  ASSERT_EQ(build(&fan), PLC_SUCCESS);
  EXPECT_EQ(fan.edge_face_counts[0], 3);
  // Face 1 sees faces 0 and 2 on edge (0,1); its other two edges carry only face 1.
  EXPECT_EQ(fan.face_neighbours[1], (Ints{0, 2}));
}

// The derived fields as the plain rules make them: side records sorted by
// their end pair with a stable sort, runs as edges, lists filled in order.
struct Adjacency {
  // One list per face, edge or point, and the matching counts, in the same layout as the surface's
  // own fields.
  std::vector<Ints> face_edges, face_neighbours, edge_faces, point_edges, point_faces;
  Ints face_neighbour_counts, edges, edge_face_counts, point_edge_counts, point_face_counts;
};

Adjacency referenceAdjacency(const PolyhedralComplex &s) {
  // One record per face side, holding its ends in increasing order, the face and the side's
  // position in that face.
  std::vector<std::tuple<int, int, int, int>> sides;
  for (int f = 0; f < s.nfaces; ++f)
    for (int j = 0; j < s.face_sizes[f]; ++j) {
      // Only the first face_sizes[f] entries are read, and the last corner wraps back to the
      // first.
      const int a = s.faces[f][j], b = s.faces[f][(j + 1) % s.face_sizes[f]];
      sides.emplace_back(std::min(a, b), std::max(a, b), f, j);
    }
  // The sort compares only the end pair and is stable, so each edge's sides keep face order and
  // then corner order. As a result edge_faces is ascending and keeps repeats.
  std::stable_sort(sides.begin(), sides.end(), [](const auto &x, const auto &y) {
    return std::tie(std::get<0>(x), std::get<1>(x)) < std::tie(std::get<0>(y), std::get<1>(y));
  });
  Adjacency r;
  for (int f = 0; f < s.nfaces; ++f) r.face_edges.emplace_back(s.face_sizes[f], 0);
  for (std::size_t k = 0; k < sides.size(); ++k) {
    const auto [a, b, f, j] = sides[k];
    // A new end pair starts a new edge, so the edges come out sorted and unique.
    if (k == 0 || a != std::get<0>(sides[k - 1]) || b != std::get<1>(sides[k - 1])) {
      r.edges.insert(r.edges.end(), {a, b});
      r.edge_faces.emplace_back();
    }
    r.edge_faces.back().push_back(f);
    r.face_edges[f][j] = static_cast<int>(r.edge_faces.size()) - 1;
  }
  for (const Ints &list : r.edge_faces) r.edge_face_counts.push_back(static_cast<int>(list.size()));
  for (int f = 0; f < s.nfaces; ++f) {
    int count = 0;
    Ints list;
    for (int e : r.face_edges[f]) {
      // Each side adds the other sides on its edge to the count, including sides of the same face.
      // The list, by contrast, drops every entry equal to f.
      count += r.edge_face_counts[e] - 1;
      for (int g : r.edge_faces[e])
        if (g != f) list.push_back(g);
    }
    // f appears at least once in each of its edges' lists, so the list never exceeds the count and
    // this only pads with zeros.
    list.resize(count, 0);
    r.face_neighbour_counts.push_back(count);
    r.face_neighbours.push_back(list);
  }
  r.point_edges.resize(s.npoints);
  r.point_faces.resize(s.npoints);
  for (int e = 0; e < static_cast<int>(r.edge_faces.size()); ++e) {
    // An edge (v, v) is pushed twice at v.
    r.point_edges[r.edges[2 * e]].push_back(e);
    r.point_edges[r.edges[2 * e + 1]].push_back(e);
  }
  for (int f = 0; f < s.nfaces; ++f)
    for (int j = 0; j < s.face_sizes[f]; ++j) r.point_faces[s.faces[f][j]].push_back(f);
  for (int p = 0; p < s.npoints; ++p) {
    r.point_edge_counts.push_back(static_cast<int>(r.point_edges[p].size()));
    r.point_face_counts.push_back(static_cast<int>(r.point_faces[p].size()));
  }
  return r;
}

// Random polygon soups: few points for many faces, so that edges carry many
// faces (and one point the smaller end of many sides), faces repeat points,
// and whole faces come again, forwards, reversed or rotated. Some face lists
// run past their sizes, and every other record is built a second time over
// its first build.
TEST(PolyhedralComplex, BuildMatchesThePlainRulesOnRandomSoups) {
  // The fixed seed makes every round reproducible.
  std::mt19937 random(20261217);
  for (int round = 0; round < 300; ++round) {
    // Every third round uses at most 4 points, which forces many faces onto the same edges.
    const int npoints = 1 + static_cast<int>(random() % (round % 3 == 0 ? 4 : 30));
    const int nfaces = 1 + static_cast<int>(random() % 60);
    std::vector<Ints> faces;
    for (int f = 0; f < nfaces; ++f) {
      // About one face in five copies an earlier face, sometimes reversed, then rotated by a
      // random offset.
      if (!faces.empty() && random() % 5 == 0) {
        Ints again = faces[random() % faces.size()];
        if (random() % 2) std::reverse(again.begin(), again.end());
        if (!again.empty()) std::rotate(again.begin(), again.begin() + random() % again.size(), again.end());
        faces.push_back(again);
        continue;
      }
      Ints face(1 + random() % 7);
      for (int &v : face) v = static_cast<int>(random() % npoints);
      faces.push_back(face);
    }
    std::vector<double> points(3 * static_cast<std::size_t>(npoints));
    for (double &x : points) x = static_cast<double>(random() % 1000) / 7.0;
    PolyhedralComplex s = makeComplex(points, faces);
    for (Ints &face : s.faces)
      if (random() % 4 == 0) face.push_back(npoints + 5);  // past the size: not a vertex
    ASSERT_EQ(build(&s), PLC_SUCCESS);
    // On odd rounds a second build over the first must give the same lists as a single build.
    if (round % 2 == 1) ASSERT_EQ(build(&s), PLC_SUCCESS);
    const Adjacency r = referenceAdjacency(s);
    SCOPED_TRACE(round);
    EXPECT_EQ(s.nedges, static_cast<int>(r.edge_faces.size()));
    EXPECT_EQ(s.edges, r.edges);
    EXPECT_EQ(s.edge_face_counts, r.edge_face_counts);
    EXPECT_EQ(s.edge_faces, r.edge_faces);
    EXPECT_EQ(s.face_edges, r.face_edges);
    EXPECT_EQ(s.face_neighbour_counts, r.face_neighbour_counts);
    EXPECT_EQ(s.face_neighbours, r.face_neighbours);
    EXPECT_EQ(s.point_edge_counts, r.point_edge_counts);
    EXPECT_EQ(s.point_edges, r.point_edges);
    EXPECT_EQ(s.point_face_counts, r.point_face_counts);
    EXPECT_EQ(s.point_faces, r.point_faces);
  }
}

TEST(PolyhedralComplex, RefusedBuildsLeaveTheRecord) {
  PolyhedralComplex empty;
  polyhedral_complex_empty(&empty);
  EXPECT_EQ(polyhedral_complex_reconstruct(&empty), PLC_FAILURE);
  // A vertex outside the points and a face list shorter than its size.
  PolyhedralComplex bad = makeComplex({0, 0, 0, 1, 0, 0, 0, 1, 0}, {{0, 1, 7}});
  EXPECT_EQ(polyhedral_complex_reconstruct(&bad), PLC_FAILURE);
  // The refused build leaves every derived field empty.
  EXPECT_EQ(bad.nedges, 0);
  EXPECT_TRUE(bad.face_edges.empty());
  PolyhedralComplex shortList = makeComplex({0, 0, 0, 1, 0, 0, 0, 1, 0}, {{0, 1, 2}});
  shortList.face_sizes[0] = 5;
  EXPECT_EQ(polyhedral_complex_reconstruct(&shortList), PLC_FAILURE);
  Ints sizes{4};
  std::vector<Ints> faces{{0, 1}};
  PolyhedralComplex init;
  double pts[3] = {0, 0, 0};
  // init itself refuses a face declared with 4 entries that holds only 2, and it leaves nfaces at
  // 0.
  EXPECT_EQ(polyhedral_complex_init(&init, 1, pts, 1, sizes.data(), faces.data()), PLC_FAILURE);
  EXPECT_EQ(init.nfaces, 0);
}

TEST(PolyhedralComplex, FaceNeighboursBeyondAnIntAreRefused) {
  // One face of 300,000 references running 100,000 times around a triangle:
  // 300,000 sides, each with 99,999 other sides on its edge.
  Ints longFace;
  // Each of the three edges carries 100,000 sides, each counting 99,999 others: 300,000 × 99,999 =
  // 29,999,700,000.
  for (int k = 0; k < 100000; ++k) longFace.insert(longFace.end(), {0, 1, 2});
  // 46,342 triangles on one edge: no face alone, but all of them together.
  std::vector<double> bookPoints(3 * 46344, 0.0);
  std::vector<Ints> book;
  // Edge (0,1) carries 46,342 faces, each with 46,341 neighbours; that fits in an int alone, but
  // the total 46,342 × 46,341 = 2,147,534,622 does not.
  for (int k = 2; k < 46344; ++k) book.push_back({0, 1, k});
  struct Case {
    PolyhedralComplex surface;
    const char *line;
  };
  Case cases[] = {
      {makeComplex({0, 0, 0, 1, 0, 0, 0, 1, 0}, {longFace}),
       "error building surface: 29999700000 face neighbours, more than 2147483647\n"},
      {makeComplex(bookPoints, book), "error building surface: 2147534622 face neighbours, more than 2147483647\n"},
  };
  for (Case &c : cases) {
    const int nfaces = c.surface.nfaces;
    const Ints firstFace = c.surface.faces[0];
    testing::internal::CaptureStdout();
    // The refusal prints the overflowing total on one line.
    EXPECT_EQ(polyhedral_complex_reconstruct(&c.surface), PLC_FAILURE);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
    // The inputs stay, nothing derived does.
    EXPECT_EQ(c.surface.nfaces, nfaces);
    EXPECT_EQ(c.surface.faces[0], firstFace);
    EXPECT_EQ(c.surface.nedges, 0);
    EXPECT_TRUE(c.surface.face_edges.empty());
    EXPECT_TRUE(c.surface.edge_faces.empty());
    EXPECT_TRUE(c.surface.face_neighbours.empty());
    EXPECT_TRUE(c.surface.point_faces.empty());
  }
}

TEST(PolyhedralComplex, CopyIsDeep) {
  PolyhedralComplex s = quadCube();
  build(&s);
  polyhedral_complex_compute_point_normals(&s);
  PolyhedralComplex c;
  ASSERT_EQ(polyhedral_complex_copy(&c, &s), PLC_SUCCESS);
  EXPECT_EQ(c.edges, s.edges);
  EXPECT_EQ(c.point_faces, s.point_faces);
  EXPECT_EQ(c.point_normals, s.point_normals);
  // Cleaning the source empties it, while the copy keeps its 12 edges.
  polyhedral_complex_clean(&s);
  EXPECT_EQ(c.nedges, 12);
  EXPECT_EQ(s.nedges, 0);
  EXPECT_TRUE(s.points.empty());
}

TEST(PolyhedralComplex, PointNormalsOfTheCube) {
  PolyhedralComplex s = quadCube();
  build(&s);
  polyhedral_complex_compute_point_normals(&s);
  ASSERT_EQ(s.point_normals.size(), 24u);
  // Each corner joins three right-angled faces with equal weights, which gives (±1,±1,±1)/sqrt(3);
  // point 0's normal points to -(1,1,1).
  const double k = 1.0 / std::sqrt(3.0);
  EXPECT_NEAR(s.point_normals[0], -k, 1e-12);
  EXPECT_NEAR(s.point_normals[20], k, 1e-12);  // point 6 = (1, 1, 1)
  // Best normals of point 6 only; the others keep their mean normal.
  Ints mask(8, 0);
  mask[6] = 1;
  const double before = s.point_normals[0];
  testing::internal::CaptureStdout();
  // Only masked points are recomputed. Index 18 is the x component of point 6.
  polyhedral_complex_compute_best_point_normals(&s, mask.data());
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(s.point_normals[0], before);
  EXPECT_NEAR(s.point_normals[18], 1.0, 1e-12);
}

TEST(PolyhedralComplex, FanTriangulation) {
  PolyhedralComplex s = makeComplex({0, 0, 0, 1, 0, 0, 2, 1, 0, 1, 2, 0, 0, 1, 0, 9, 9, 9},
                                    {{0, 1, 2, 3, 4}, {1, 5}});
  s.face_materials = {7, 8};
  Polyhedron t;
  polyhedron_empty(&t);
  // The pentagon is fanned from its first corner into (0,1,2), (0,2,3) and (0,3,4), each keeping
  // material 7. The two-point face adds no triangle, and the 5 sides plus 2 diagonals give 7
  // edges.
  plc_into_tris(&s, &t);
  EXPECT_EQ(t.npoints, 6);
  EXPECT_EQ(t.nfaces, 3);
  EXPECT_EQ(t.faces, (Ints{0, 1, 2, 0, 2, 3, 0, 3, 4}));
  EXPECT_EQ(t.face_materials, (Ints{7, 7, 7}));
  EXPECT_EQ(t.nedges, 7);

  PolyhedralComplex segs = makeComplex({0, 0, 0, 1, 0, 0}, {{0, 1}});
  // Running again overwrites the earlier result: segments alone give no triangles and no
  // materials.
  plc_into_tris(&segs, &t);
  EXPECT_EQ(t.nfaces, 0);
  EXPECT_EQ(t.npoints, 2);
  EXPECT_TRUE(t.face_materials.empty());
}

TEST(PolyhedralComplex, RegionBoxes) {
  std::vector<double> pts = {2e10, -3e10, 0, 3e10, -2e10, 1};
  std::vector<Ints> faces = {{0, 1}, {}};
  Ints sizes = {2, 0};
  PlcRegionContext ctx{pts.data(), faces.data(), sizes.data(), 0.5};
  double lo[3], hi[3];
  // The box starts at 1e10 below and -1e10 above before the face's points come in, and is then
  // widened by 0.5. For x that gives min(1e10, 2e10, 3e10) = 1e10 and max(-1e10, 2e10, 3e10) =
  // 3e10.
  ADT_region(0, lo, hi, &ctx);
  EXPECT_EQ(lo[0], 1e10 - 0.5);
  EXPECT_EQ(hi[0], 3e10 + 0.5);
  EXPECT_EQ(lo[1], -3e10 - 0.5);
  EXPECT_EQ(hi[1], -1e10 + 0.5);
  EXPECT_EQ(lo[2], -0.5);
  EXPECT_EQ(hi[2], 1.5);
  // Face 1 has no points, so it keeps the starting values.
  ADT_region(1, lo, hi, &ctx);
  EXPECT_EQ(lo[0], 1e10 - 0.5);
  EXPECT_EQ(hi[0], -1e10 + 0.5);

  std::vector<double> tp = {0, 0, 0, 1, 0, 0, 0, 2, 0, 5, 5, 5};
  Ints tris = {3, 1, 2, 0, 1, 2};
  TriangleRegionContext tctx{tp.data(), tris.data(), 1.0};
  // Triangle 1 holds points 0, 1 and 2, whose box x [0,1], y [0,2], z [0,0] widens by 1.
  ADT_triangle_region(1, lo, hi, &tctx);
  EXPECT_EQ(lo[0], -1.0);
  EXPECT_EQ(hi[1], 3.0);
  EXPECT_EQ(hi[2], 1.0);
}

TEST(PolyhedralComplex, DebugDump) {
  PolyhedralComplex s = makeComplex({0, 0, 0, 1, 0, 0, 0, 1, 0}, {{0, 1, 2}});
  build(&s);
  testing::internal::CaptureStdout();
  print_polyhedral_complex(&s);
  // Face 0's sides (0,1), (1,2) and (2,0) are edges 0, 2 and 1. A lone face prints an empty
  // neighbour line, and every list ends with a tab line.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Count of points: 3\nPoints:\n\t0.000000 0.000000 0.000000 \n\t1.000000 0.000000 0.000000 \n\t"
            "0.000000 1.000000 0.000000 \n\t\nCount of faces: 1\nFaces:\n\t0 1 2 \n\t\n"
            "Count of edges: 3\nEdges:\n\t0 1 \n\t0 2 \n\t1 2 \n\t\n"
            "Face To Edge: \n\t0 2 1 \n\t\nFace To Face: \n\t\n\t\nEdge To Face: \n\t0 \n\t0 \n\t0 \n\t\n");
}

}  // namespace
