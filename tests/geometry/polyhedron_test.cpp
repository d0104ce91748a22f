/*
 * Tests for building the topology of a triangle surface, for the lookups on that topology, for
 * edge lengths and for the statistics files. Each test makes a surface with makeSurface and runs
 * polyhedron_reconstruct. It then checks the edge lists, face neighbours, point incidences and
 * boundary masks the build fills in, or checks that a failing status leaves none of them.
 * plainTopology builds the same edges and conflicts by a stable sort of triangle sides, and the
 * wide fan test compares the library's order against it. Recorder and recordPair collect what a
 * conflict handler is shown. The case that must end the process runs in a child process.
 */
#include "src/mesh/polyhedron.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <tuple>
#include <string>
#include <vector>

#include "geometry/surface_fixtures.h"
#include "src/mesh/polyhedron_normals.h"
#include "src/mesh/polyhedron_queries.h"
#include "src/mesh/polyhedron_statistics.h"
#include "support/run_program.h"

namespace {

using Ints = std::vector<int>;

// The unit square (0,0), (1,0), (1,1), (0,1) as the triangles (0,1,2), (0,2,3);
// point 4 is used by no triangle.
Polyhedron square() { return makeSurface({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 7, 7, 7}, {0, 1, 2, 0, 2, 3}); }

// Used after a build that returns 1 or 2, to show that a failed build clears every derived list,
// even those left by an earlier successful build.
void expectNoTopology(const Polyhedron &s) {
  EXPECT_EQ(s.nedges, 0);
  EXPECT_TRUE(s.edges.empty());
  EXPECT_TRUE(s.edge_faces.empty());
  EXPECT_TRUE(s.face_edges.empty());
  EXPECT_TRUE(s.face_neighbours.empty());
  EXPECT_TRUE(s.point_edges.empty());
  EXPECT_TRUE(s.point_faces.empty());
}

// answer is returned to the build for each conflict: 1 lets it go on, and 0 makes it stop after
// the first conflict, as the test with first shows.
struct Recorder {
  std::vector<Ints> edges;
  int answer = 1;
};

int record(void *user, const PolyhedronConflict *c) {
  auto *r = static_cast<Recorder *>(user);
  r->edges.push_back(
      {c->point_a, c->point_b, static_cast<int>(c->coords_a[0] * 10), static_cast<int>(c->coords_b[1] * 10)});
  return r->answer;
}

}  // namespace

TEST(Polyhedron, TopologyOfTwoConsistentTriangles) {
  Polyhedron s = square();
  ASSERT_EQ(polyhedron_reconstruct(&s, nullptr), 0);
  // Edges are pairs sorted by smaller end, then larger: (0,1), (0,2), (0,3), (1,2), (2,3).
  EXPECT_EQ(s.nedges, 5);
  EXPECT_EQ(s.edges, (Ints{0, 1, 0, 2, 0, 3, 1, 2, 2, 3}));
  // Edge (0,2) runs 0 -> 2 in triangle 1 and 2 -> 0 in triangle 0.
  EXPECT_EQ(s.edge_faces, (Ints{0, -1, 1, 0, -1, 1, 0, -1, 1, -1}));
  // Entry 3t+m is the edge opposite corner m. For triangle 0 (0,1,2) this gives side (1,2) = edge
  // 3, then (2,0) = 1, then (0,1) = 0.
  EXPECT_EQ(s.face_edges, (Ints{3, 1, 0, 4, 2, 1}));
  // The neighbour across the side opposite each corner: triangle 0 meets triangle 1 across (2,0),
  // which lies opposite its corner 1.
  EXPECT_EQ(s.face_neighbours, (Ints{-1, 1, -1, -1, -1, 0}));
  // Unused point 4 gets count 0 and empty lists; each list is in increasing index order.
  EXPECT_EQ(s.point_edge_counts, (Ints{3, 2, 3, 2, 0}));
  EXPECT_EQ(s.point_edges[0], (Ints{0, 1, 2}));
  EXPECT_EQ(s.point_edges[2], (Ints{1, 3, 4}));
  EXPECT_EQ(s.point_face_counts, (Ints{2, 1, 2, 1, 0}));
  EXPECT_EQ(s.point_faces[0], (Ints{0, 1}));
  EXPECT_TRUE(s.point_edges[4].empty());
  EXPECT_TRUE(s.point_faces[4].empty());

  EXPECT_EQ(polyhedron_is_unbounded_surface(&s), 0);
  // Both masks are prefilled with 9 to show that every entry is written.
  Ints pointMask(5, 9), edgeMask(5, 9);
  // The four corners lie on edges with an empty face slot; unused point 4 is 0, and the return is
  // the count of marked points.
  EXPECT_EQ(polyhedron_get_boundary_points_mask(&s, pointMask.data()), 4);
  EXPECT_EQ(pointMask, (Ints{1, 1, 1, 1, 0}));
  polyhedron_get_boundary_edges_mask(&s, edgeMask.data());
  EXPECT_EQ(edgeMask, (Ints{1, 0, 1, 1, 1}));

  // The pair may be given in either order: (2,0) finds edge 1.
  const int pair[2] = {2, 0}, none[2] = {1, 3};
  EXPECT_EQ(polyhedron_find_edge(&s, pair), 1);
  EXPECT_EQ(polyhedron_find_edge(&s, none), -1);
  EXPECT_EQ(polyhedron_find_edge2(&s, 3, 2), 4);
  EXPECT_EQ(polyhedron_find_edge2(&s, 4, 0), -1);  // a point without edges
  EXPECT_EQ(polyhedron_find_edge2(&s, 9, 0), -1);
  // t1 is a rotation of triangle 0, and t2 is triangle 1 reversed; both are found, so the
  // orientation does not matter. Indices out of range or negative give -1.
  const int t1[3] = {2, 0, 1}, t2[3] = {3, 2, 0}, t3[3] = {0, 1, 3}, out[3] = {0, 1, 5}, neg[3] = {-1, 0, 1};
  EXPECT_EQ(polyhedron_find_face(&s, t1), 0);
  EXPECT_EQ(polyhedron_find_face(&s, t2), 1);
  EXPECT_EQ(polyhedron_find_face(&s, t3), -1);
  EXPECT_EQ(polyhedron_find_face(&s, out), -1);
  EXPECT_EQ(polyhedron_find_face(&s, neg), -1);

  // A second build replaces the first with the same result.
  ASSERT_EQ(polyhedron_reconstruct(&s, nullptr), 0);
  // Ten entries are five pairs, so the rebuild does not append to the old lists.
  EXPECT_EQ(s.edges.size(), 10u);
  EXPECT_EQ(s.point_faces[0], (Ints{0, 1}));
}

TEST(Polyhedron, InconsistentOrientationIsAConflict) {
  // Both triangles run their shared side from 2 to 0, so both claim slot 1 of edge (0,2).
  Polyhedron s = makeSurface({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, {0, 1, 2, 0, 3, 2});
  s.face_materials = {4, 5};
  EXPECT_EQ(polyhedron_reconstruct(&s, nullptr), 2);
  expectNoTopology(s);
  // The faces, materials and point count are left as they were given.
  EXPECT_EQ(s.faces, (Ints{0, 1, 2, 0, 3, 2}));
  EXPECT_EQ(s.face_materials, (Ints{4, 5}));
  EXPECT_EQ(s.npoints, 4);

  // A handler sees each conflict with its edge and coordinates; going on
  // still ends in status 2.
  Polyhedron twice =
      makeSurface({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0.5, 0.5, 1}, {0, 1, 2, 0, 3, 2, 1, 4, 2, 2, 4, 1});
  Recorder seen;
  PolyhedronConflictHandler handler;
  handler.user_data = &seen;
  handler.callback = record;
  // record returns 1 each time, so both conflicts are reported before the status 2.
  EXPECT_EQ(polyhedron_reconstruct(&twice, &handler), 2);
  // Triangle 3 runs 1 -> 2 like triangle 0; triangles 2 and 3 agree on their edges.
  EXPECT_EQ(seen.edges, (std::vector<Ints>{{0, 2, 0, 10}, {1, 2, 10, 10}}));
  expectNoTopology(twice);
  // Stopping at the first conflict.
  Recorder first;
  first.answer = 0;
  handler.user_data = &first;
  EXPECT_EQ(polyhedron_reconstruct(&twice, &handler), 2);
  EXPECT_EQ(first.edges.size(), 1u);
}

// The topology as the plain rules make it from the built (rotated) triangles:
// the sides in creation order, stably sorted by their end pair, merged into
// edges; a side whose slot is taken is a conflict, reported in that order.
struct PlainTopology {
  // Same layout as the Polyhedron fields; conflicts hold the end pairs.
  Ints edges, edge_faces;
  std::vector<Ints> conflicts;
};

PlainTopology plainTopology(const Polyhedron &s) {
  std::vector<std::tuple<int, int, int, int>> sides;  // smaller, larger, triangle, slot
  for (int t = 0; t < s.nfaces; ++t)
    for (int m = 0; m < 3; ++m) {
      const int a = s.faces[3 * t + m], b = s.faces[3 * t + (m + 1) % 3];
      // Slot 0 when the side runs from the smaller end to the larger, slot 1 otherwise.
      sides.emplace_back(std::min(a, b), std::max(a, b), t, a < b ? 0 : 1);
    }
  // A stable sort keeps equal pairs in creation order (triangle, then side), so the later of two
  // sides claiming one slot is the conflict, just as the library reports it.
  std::stable_sort(sides.begin(), sides.end(), [](const auto &x, const auto &y) {
    return std::tie(std::get<0>(x), std::get<1>(x)) < std::tie(std::get<0>(y), std::get<1>(y));
  });
  PlainTopology r;
  for (std::size_t k = 0; k < sides.size(); ++k) {
    const auto [a, b, t, slot] = sides[k];
    // A new edge starts only when the pair differs from the previous side's pair.
    if (k == 0 || a != std::get<0>(sides[k - 1]) || b != std::get<1>(sides[k - 1])) {
      r.edges.insert(r.edges.end(), {a, b});
      r.edge_faces.insert(r.edge_faces.end(), {-1, -1});
    }
    // size() - 2 is the first slot of the edge added last.
    int &entry = r.edge_faces[r.edge_faces.size() - 2 + slot];
    if (entry == -1)
      entry = t;
    else
      r.conflicts.push_back({a, b});
  }
  return r;
}

// Keeps only the end pairs so they can be compared with plainTopology's conflicts; returning 1
// lets the build report every conflict.
int recordPair(void *user, const PolyhedronConflict *c) {
  static_cast<std::vector<Ints> *>(user)->push_back({c->point_a, c->point_b});
  return 1;
}

// Fans of many triangles around one point, whose ring points are numbered in
// a shuffled order: that point is the smaller end of many sides with their
// larger ends out of order. Once consistent, once with repeated triangles.
TEST(Polyhedron, WideFansMatchThePlainRules) {
  std::mt19937 random(20261217);
  for (int ring : {5, 9, 40, 200}) {
    Ints label(ring);
    // Labels run from 1 to ring; point 0 is the hub at the origin, and ring point i sits at angle
    // 2πi/ring under label[i].
    for (int i = 0; i < ring; ++i) label[i] = i + 1;
    std::shuffle(label.begin(), label.end(), random);
    std::vector<double> points(3 * static_cast<std::size_t>(ring + 1), 0.0);
    for (int i = 0; i < ring; ++i) {
      points[3 * label[i]] = std::cos(2 * M_PI * i / ring);
      points[3 * label[i] + 1] = std::sin(2 * M_PI * i / ring);
    }
    Ints tris;
    // Triangle i runs label[i] -> 0 -> label[i+1], and triangle i+1 runs label[i+1] -> 0, so every
    // hub side is used once in each direction.
    for (int i = 0; i < ring; ++i) tris.insert(tris.end(), {label[i], 0, label[(i + 1) % ring]});
    SCOPED_TRACE(ring);

    Polyhedron fan = makeSurface(points, tris);
    ASSERT_EQ(polyhedron_reconstruct(&fan, nullptr), 0);
    const PlainTopology plain = plainTopology(fan);
    EXPECT_TRUE(plain.conflicts.empty());
    EXPECT_EQ(fan.edges, plain.edges);
    EXPECT_EQ(fan.edge_faces, plain.edge_faces);
    EXPECT_EQ(fan.point_edge_counts[0], ring);

    // Appends a copy of every third triangle (k = 0, 3, ...); each copy's sides claim slots
    // already taken.
    for (int k = 0; k < ring; k += 3) tris.insert(tris.end(), tris.begin() + 3 * k, tris.begin() + 3 * k + 3);
    Polyhedron twice = makeSurface(points, tris);
    std::vector<Ints> seen;
    PolyhedronConflictHandler handler;
    handler.user_data = &seen;
    handler.callback = recordPair;
    EXPECT_EQ(polyhedron_reconstruct(&twice, &handler), 2);
    // The reports must match the plain rules in both content and order.
    EXPECT_EQ(seen, plainTopology(twice).conflicts);
    EXPECT_FALSE(seen.empty());
  }
}

TEST(Polyhedron, ClosedTetrahedronAndRotation) {
  Polyhedron s = tetrahedron();
  ASSERT_EQ(polyhedron_reconstruct(&s, nullptr), 0);
  EXPECT_EQ(s.nedges, 6);
  // The tetrahedron is closed, so every edge slot and every face neighbour is filled and no
  // boundary is marked.
  for (int v : s.edge_faces) EXPECT_GE(v, 0);
  for (int v : s.face_neighbours) EXPECT_GE(v, 0);
  EXPECT_EQ(polyhedron_is_unbounded_surface(&s), 1);
  Ints pointMask(4, 9), edgeMask(6, 9);
  EXPECT_EQ(polyhedron_get_boundary_points_mask(&s, pointMask.data()), 0);
  EXPECT_EQ(pointMask, Ints(4, 0));
  polyhedron_get_boundary_edges_mask(&s, edgeMask.data());
  EXPECT_EQ(edgeMask, Ints(6, 0));

  Polyhedron r = makeSurface({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2}, {5, 3, 4, 4, 3, 0, 2, 1, 0});
  ASSERT_EQ(polyhedron_reconstruct(&r, nullptr), 0);
  // Each triangle is rotated so that its smallest index comes first, keeping its orientation:
  // (5,3,4) → (3,4,5), (4,3,0) → (0,4,3), (2,1,0) → (0,2,1).
  EXPECT_EQ(r.faces, (Ints{3, 4, 5, 0, 4, 3, 0, 2, 1}));
  Polyhedron r2 = makeSurface({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2}, {5, 4, 3});
  ASSERT_EQ(polyhedron_reconstruct(&r2, nullptr), 0);
  // (5,4,3) becomes (3,5,4) and not sorted (3,4,5).
  EXPECT_EQ(r2.faces, (Ints{3, 5, 4}));
}

TEST(Polyhedron, NothingToBuildAndBadIndices) {
  Polyhedron empty = makeSurface({0, 0, 0}, {});
  // With no triangles the build returns 1, yet the surface counts as unbounded.
  EXPECT_EQ(polyhedron_reconstruct(&empty, nullptr), 1);
  EXPECT_EQ(polyhedron_is_unbounded_surface(&empty), 1);

  // A vertex naming a missing point is refused before any list is touched.
  Polyhedron bad = square();
  ASSERT_EQ(polyhedron_reconstruct(&bad, nullptr), 0);
  // Point 5 does not exist in a five-point surface, so the build returns 1 and drops the topology
  // of the earlier successful build.
  bad.faces[4] = 5;
  EXPECT_EQ(polyhedron_reconstruct(&bad, nullptr), 1);
  expectNoTopology(bad);
  bad.faces[4] = -1;
  EXPECT_EQ(polyhedron_reconstruct(&bad, nullptr), 1);
  Ints mask(5, 9);
  // With no topology, no point is marked and the count is 0.
  EXPECT_EQ(polyhedron_get_boundary_points_mask(&bad, mask.data()), 0);
  EXPECT_EQ(mask, Ints(5, 0));

  Polyhedron s;
  // Both calls are refused with 1: one with a count of -1, the other with a count of 2 and a null
  // array.
  EXPECT_EQ(polyhedron_init(&s, -1, nullptr, 0, nullptr), 1);
  const double pts[3] = {0, 0, 0};
  EXPECT_EQ(polyhedron_init(&s, 1, pts, 2, nullptr), 1);
}

TEST(Polyhedron, DegenerateTriangleLeavesSlotsWithoutEdge) {
  // (1, 1, 3) runs its side (1, 3) both ways and joins 1 to itself.
  Polyhedron s = makeSurface({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 1, 3, 0, 1, 2});
  ASSERT_EQ(polyhedron_reconstruct(&s, nullptr), 0);
  // The side 1 -> 1 has a larger end that is not greater, so it takes slot 1 of edge (1,1). Sides
  // 1 -> 3 and 3 -> 1 fill both slots of edge (1,3) with face 0.
  EXPECT_EQ(s.edges, (Ints{0, 1, 0, 2, 1, 1, 1, 2, 1, 3}));
  EXPECT_EQ(s.edge_faces, (Ints{1, -1, -1, 1, -1, 0, 1, -1, 0, 0}));
  // Corner 0 of face 0 stays -1 although its opposite side joins 1 and 3, and face 0 is its own
  // neighbour across corner 1.
  EXPECT_EQ(s.face_edges, (Ints{-1, 4, 2, 3, 1, 0}));
  EXPECT_EQ(s.face_neighbours, (Ints{-1, 0, -1, -1, -1, -1}));
  // Point 1 is two corners of face 0, so face 0 and self-edge 2 are each listed twice.
  EXPECT_EQ(s.point_faces[1], (Ints{0, 0, 1}));
  EXPECT_EQ(s.point_edges[1], (Ints{0, 2, 2, 3, 4}));
  Ints mask(4, 9);
  EXPECT_EQ(polyhedron_get_boundary_points_mask(&s, mask.data()), 4);
}

TEST(Polyhedron, EdgeLengths) {
  Polyhedron s = square();
  // The -3 sentinels show that the build itself does not fill the lengths.
  s.min_edge_length = s.max_edge_length = s.average_edge_length = -3;
  polyhedron_reconstruct(&s, nullptr);
  EXPECT_EQ(polyhedron_compute_edge_lengths(&s), 0);
  EXPECT_DOUBLE_EQ(s.min_edge_length, 1.0);
  EXPECT_DOUBLE_EQ(s.max_edge_length, std::sqrt(2.0));
  // There are four sides of length 1 and one diagonal of √2, so the average is (4+1.414)/5 ≈
  // 1.083.
  EXPECT_DOUBLE_EQ(s.average_edge_length, (4 + std::sqrt(2.0)) / 5);

  Polyhedron none = makeSurface({0, 0, 0}, {});
  none.average_edge_length = 7;
  // With no edges the call succeeds and leaves the average as it was.
  EXPECT_EQ(polyhedron_compute_edge_lengths(&none), 0);
  EXPECT_EQ(none.average_edge_length, 7);
}

TEST(Polyhedron, StatisticsFiles) {
  Polyhedron s = square();
  ASSERT_EQ(polyhedron_reconstruct(&s, nullptr), 0);
  TempDir dir;
  const std::string prefix = dir.file("sq");
  EXPECT_EQ(polyhedron_compute_characteristics_and_write(&s, prefix.c_str()), 0);
  // Euler characteristic 5 − 5 + 2 = 2; each half-square has area 0.5 and quality 0.866.
  EXPECT_EQ(read_file(prefix + "_common.txt"),
            "Polyhedron:\n\tCount of points = 5\n\tCount of edges = 5\n\tCount of faces = 2\n"
            "\tEuler characteristic = 2\n"
            "\nEdges lenghts\n\tmin 1.000e+00\n\tavr 1.083e+00\n\tmax 1.414e+00\n"
            "\nFaces square\n\tmin 5.000e-01\n\tavr 5.000e-01\n\tmax 5.000e-01\n"
            "\nFaces quality\n\tmin 8.660e-01\n\tavr 8.660e-01\n\tmax 8.660e-01\n");
  // Values are in edge order: edge 1 is the diagonal (0,2).
  EXPECT_EQ(read_file(prefix + "_edges.txt"), "1.000e+00\n1.414e+00\n1.000e+00\n1.000e+00\n1.000e+00\n");
  EXPECT_EQ(read_file(prefix + "_squares.txt"), "5.000e-01\n5.000e-01\n");
  EXPECT_EQ(read_file(prefix + "_quality.txt"), "8.660e-01\n8.660e-01\n");

  // Without triangles only the counts are written and no other file.
  Polyhedron empty = makeSurface({0, 0, 0, 1, 1, 1}, {});
  const std::string bare = dir.file("bare");
  EXPECT_EQ(polyhedron_compute_characteristics_and_write(&empty, bare.c_str()), 0);
  // 2 − 0 + 0 = 2, and the length, area and quality sections are omitted.
  EXPECT_EQ(read_file(bare + "_common.txt"),
            "Polyhedron:\n\tCount of points = 2\n\tCount of edges = 0\n\tCount of faces = 0\n"
            "\tEuler characteristic = 2\n");
  EXPECT_FALSE(std::filesystem::exists(bare + "_edges.txt"));
  EXPECT_FALSE(std::filesystem::exists(bare + "_squares.txt"));

  // A value file that cannot be created is reported, the others are written.
  const std::string blocked = dir.file("blocked");
  // A directory at the edges file path keeps that file from being created.
  std::filesystem::create_directory(blocked + "_edges.txt");
  EXPECT_NE(polyhedron_compute_characteristics_and_write(&s, blocked.c_str()), 0);
  EXPECT_EQ(read_file(blocked + "_quality.txt"), "8.660e-01\n8.660e-01\n");

  // A prefix longer than 256 characters is used whole.
  const std::string deep = dir.file(std::string(200, 'd'));
  std::filesystem::create_directory(deep);
  const std::string longPrefix = deep + "/" + std::string(100, 'p');
  EXPECT_EQ(polyhedron_compute_characteristics_and_write(&s, longPrefix.c_str()), 0);
  EXPECT_EQ(read_file(longPrefix + "_squares.txt"), "5.000e-01\n5.000e-01\n");
}

TEST(Polyhedron, StatisticsFileThatCannotBeCreatedIsFatal) {
  Polyhedron s = square();
  polyhedron_reconstruct(&s, nullptr);
  // The directory does not exist, so the write must end the child with status 1 and print the die
  // message naming the source file.
  RunResult r = run_in_child([&] { polyhedron_compute_characteristics_and_write(&s, "no/such/dir/sq"); });
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("\nDie on line 486 in file src/mesh/polyhedron\n"), std::string::npos) << r.out;
}
