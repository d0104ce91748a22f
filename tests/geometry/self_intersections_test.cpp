#include "src/primary_geometry/self_intersections.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "geometry/polygon_fixtures.h"
#include "src/primary_geometry/intersections.h"
#include "src/primary_geometry/plc_regions.h"
#include "utils/adt.h"

namespace {

using Ints = std::vector<int>;

std::string search(PolyhedralComplex *s, Ints *mask) {
  testing::internal::CaptureStdout();
  polyhedral_complex_reconstruct(s);
  polyhedral_complex_self_intersections(s, mask);
  return testing::internal::GetCapturedStdout();
}

TEST(SelfIntersections, CleanCubeHasNone) {
  PolyhedralComplex s = quadCube();
  Ints mask = {5, 5};
  const std::string out = search(&s, &mask);
  EXPECT_EQ(mask, Ints(6, 0));
  EXPECT_EQ(out,
            "reconstruction done\nADT constructed\n\033[2K\r0 / 12\033[2K\rIntersections done\n"
            "There are no self-intersections in input model \n");
}

TEST(SelfIntersections, CrossingTrianglesAreMarked) {
  // Triangle 0 in z = 0; triangle 1 stands upright through its middle; triangle 2 far away.
  PolyhedralComplex s = makeComplex({0, 0, 0, 4, 0, 0, 0, 4, 0,           //
                                     1, 1, -1, 1, 1, 1, 2, 0.5, 0,        //
                                     10, 10, 10, 11, 10, 10, 10, 11, 10},
                                    {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}});
  Ints mask;
  const std::string out = search(&s, &mask);
  EXPECT_EQ(mask, (Ints{1, 1, 0}));
  EXPECT_NE(out.find("Self-intersections have been detected. See output file \n"), std::string::npos);
}

TEST(SelfIntersections, SharedPointFolds) {
  // Face 0 is the bent quad (A, S, B, C) with the fan triangle (C, B, A) in
  // z = 0; face 1 = (S, Q, R) shares S, and its edge S Q crosses (C, B, A)
  // at (1, 1, 0), away from S.
  PolyhedralComplex through = makeComplex({0, 0, 0, 2, -2, 1, 4, 0, 0, 0, 4, 0, 0, 4, -1, 5, 5, 5},
                                          {{0, 1, 2, 3}, {1, 4, 5}});
  Ints mask;
  search(&through, &mask);
  EXPECT_EQ(mask, (Ints{1, 1}));

  // Here the second triangle touches the first only at point 0.
  PolyhedralComplex touch = makeComplex({0, 0, 0, 4, 0, 0, 0, 4, 0, -1, -1, 1, -1, -2, 2}, {{0, 1, 2}, {0, 3, 4}});
  search(&touch, &mask);
  EXPECT_EQ(mask, (Ints{0, 0}));
}

TEST(SelfIntersections, MeshWrapper) {
  UnstructedMesh mesh;
  mesh.npoints = 3;
  mesh.points = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  mesh.ncells = 1;
  mesh.cells = {0, 1, 2};
  mesh.cell_offsets = {0, 3};
  mesh.cell_sizes = {3};
  mesh.cell_types = {5};
  mesh.cell_mask = {7};
  testing::internal::CaptureStdout();
  EXPECT_EQ(selfIntersectionsUnstructedMesh(&mesh), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(mesh.cell_mask, (Ints{0}));

  mesh.cell_types = {10};
  mesh.cell_mask = {7};
  testing::internal::CaptureStdout();
  EXPECT_EQ(selfIntersectionsUnstructedMesh(&mesh), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error mesh isn't polyhedral complex\n");
  EXPECT_EQ(mesh.cell_mask, (Ints{7}));
}

}  // namespace

namespace {

bool holdsPoint(const PolyhedralComplex &s, int f, int p) {
  return std::find(s.faces[f].begin(), s.faces[f].begin() + s.face_sizes[f], p) != s.faces[f].begin() + s.face_sizes[f];
}

// The search as the box-search tree runs it: each edge against every face
// its tree query returns, every fan triangle through the full test.
void treeSearch(const PolyhedralComplex &s, Ints *mask) {
  mask->assign(s.nfaces, 0);
  std::vector<char> flagged(s.nedges, 0);
  PlcRegionContext ctx{s.points.data(), s.faces.data(), s.face_sizes.data(), s.average_edge_length};
  std::unique_ptr<Adt> tree = s.nedges > 0 ? adt_construct(s.nfaces, 3, &ctx, ADT_region) : nullptr;
  printf("ADT constructed\n");
  bool found = false;
  const double *pts = s.points.data();
  for (int l = 0; l < s.nedges; ++l) {
    const int a = s.edges[2 * l], b = s.edges[2 * l + 1];
    const double *A = pts + 3 * a, *B = pts + 3 * b;
    double lo[3], hi[3];
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(A[k], B[k]);
      hi[k] = std::max(A[k], B[k]);
    }
    int *items = nullptr;
    const int count = tree ? adt_search(&items, lo, hi, tree.get()) : 0;
    const Ints near(items, items + std::max(count, 0));
    for (int f : near) {
      if (s.face_sizes[f] < 3) continue;
      const bool has_a = holdsPoint(s, f, a), has_b = holdsPoint(s, f, b);
      if (has_a && has_b) continue;
      const double *P0 = has_a ? B : A, *P1 = has_a ? A : B;
      const double t_max = has_a || has_b ? 0.999999 : INTERSECTION_MISS;
      bool hit = false;
      for (int j = 2; j < s.face_sizes[f]; ++j) {
        double t = 0;
        if (intersection_of_segment_and_triangle(pts + 3 * s.faces[f][j], pts + 3 * s.faces[f][j - 1],
                                                 pts + 3 * s.faces[f][0], P0, P1, &t) &&
            t <= t_max)
          hit = true;
      }
      if (hit) {
        (*mask)[f] = 1;
        flagged[l] = 1;
        found = true;
      }
    }
    if (l % 5000 == 0) {
      printf("\033[2K\r%d / %d", l, s.nedges);
      fflush(stdout);
    }
  }
  printf("\033[2K\r");
  fflush(stdout);
  printf("Intersections done\n");
  for (int l = 0; l < s.nedges; ++l)
    if (flagged[l])
      for (int f : s.edge_faces[l]) (*mask)[f] = 1;
  printf(found ? "Self-intersections have been detected. See output file \n"
               : "There are no self-intersections in input model \n");
}

// What run() writes to standard output and standard error, in the order
// written (both streams go to one file).
template <class Run>
std::string mergedOutput(Run run) {
  fflush(stdout);
  fflush(stderr);
  FILE *file = tmpfile();
  const int out = dup(1), err = dup(2);
  dup2(fileno(file), 1);
  dup2(fileno(file), 2);
  run();
  fflush(stdout);
  fflush(stderr);
  dup2(out, 1);
  dup2(err, 2);
  close(out);
  close(err);
  std::string text;
  rewind(file);
  for (int c; (c = fgetc(file)) != EOF;) text += static_cast<char>(c);
  fclose(file);
  return text;
}

// Runs both searches on the built surface: same mask, same lines in the same order.
void expectSameAsTreeSearch(PolyhedralComplex *s, const std::string &what) {
  testing::internal::CaptureStdout();
  polyhedral_complex_reconstruct(s);
  testing::internal::GetCapturedStdout();
  Ints expected, got;
  const std::string reference = mergedOutput([&] { treeSearch(*s, &expected); });
  const std::string output = mergedOutput([&] { polyhedral_complex_self_intersections(s, &got); });
  EXPECT_EQ(got, expected) << what;
  EXPECT_EQ(output, reference) << what;
}

// Random small faces on a lattice of n x n x 3 points, each face's points
// within one step of its first: shared points and edges, touching, coplanar
// and crossing faces, collinear (degenerate) triangles, faces that repeat a
// point, quads and pentagons that are not flat, faces of one or two points;
// `odd` puts one point at NaN (1) or at infinity (2).
PolyhedralComplex latticeSoup(std::mt19937 &rng, int nfaces, int n, int odd) {
  std::vector<double> points;
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) points.insert(points.end(), {0.5 * i, 0.5 * j, 0.5 * k});
  if (odd == 1) points[3 * 7 + 1] = std::nan("");
  if (odd == 2) points[3 * 8 + 2] = std::numeric_limits<double>::infinity();
  std::uniform_int_distribution<int> at(0, n - 1), layer(0, 2), step(-1, 1), size(1, 12), coin(0, 9);
  auto clamp = [](int v, int hi) { return std::max(0, std::min(v, hi)); };
  std::vector<std::vector<int>> faces;
  for (int f = 0; f < nfaces; ++f) {
    const int fs = std::min(size(rng), 5), count = fs < 3 && coin(rng) > 1 ? 3 : fs;
    const int i = at(rng), j = at(rng), k = layer(rng);
    std::vector<int> face;
    for (int v = 0; v < count; ++v) {
      if (v > 0 && coin(rng) == 0 && odd != 2) {  // (an edge from infinity to itself would be NaN long)
        face.push_back(face.back());
        continue;
      }
      const int x = v ? clamp(i + step(rng), n - 1) : i, y = v ? clamp(j + step(rng), n - 1) : j;
      const int z = v ? clamp(k + step(rng), 2) : k;
      face.push_back((z * n + y) * n + x);
    }
    faces.push_back(face);
  }
  return makeComplex(points, faces);
}

// A jittered height field of n x n cells split into triangles (some cells
// left as quads), flat over one half; some points moved onto a neighbour or
// onto the diagonal of their cell (degenerate triangles), a few triangles
// dropped through it, and the point numbers shuffled when asked.
PolyhedralComplex roughSheet(std::mt19937 &rng, int n, bool shuffle) {
  std::uniform_real_distribution<double> jitter(-0.3, 0.3), unit(0.0, 1.0);
  const int side = n + 1;
  std::vector<double> points;
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i)
      points.insert(points.end(), {i + 0.2 * jitter(rng), j + 0.2 * jitter(rng), i < n / 2 ? 0.0 : jitter(rng)});
  for (int k = 0; k < side * side / 40; ++k) {
    const int p = static_cast<int>(unit(rng) * (side * side - 1));
    std::copy(&points[3 * (p + 1)], &points[3 * (p + 1)] + 3, &points[3 * p]);
  }
  for (int k = 0; k < n; ++k) {  // b onto the middle of a c in cell (a, b, c, d)
    const int a = static_cast<int>(unit(rng) * (n - 1)) * side + static_cast<int>(unit(rng) * (n - 1));
    for (int x = 0; x < 3; ++x) points[3 * (a + 1) + x] = (points[3 * a + x] + points[3 * (a + side + 1) + x]) / 2;
  }
  std::vector<std::vector<int>> faces;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const int a = j * side + i, b = a + 1, c = a + side + 1, d = a + side;
      if (unit(rng) < 0.1)
        faces.push_back({a, b, c, d});
      else
        faces.insert(faces.end(), {{a, b, c}, {a, c, d}});
    }
  for (int k = 0; k < 6; ++k) {  // upright triangles through the sheet
    const double x = unit(rng) * n, y = unit(rng) * n;
    const int p = static_cast<int>(points.size() / 3);
    points.insert(points.end(), {x, y, -1.0, x + 1.5, y + 0.5, 1.0, x - 0.5, y + 1.5, 0.5});
    faces.push_back({p, p + 1, p + 2});
  }
  if (shuffle) {
    const int np = static_cast<int>(points.size() / 3);
    std::vector<int> order(np);
    for (int p = 0; p < np; ++p) order[p] = p;
    std::shuffle(order.begin(), order.end(), rng);
    std::vector<double> moved(points.size());
    for (int p = 0; p < np; ++p) std::copy(&points[3 * p], &points[3 * p] + 3, &moved[3 * order[p]]);
    for (auto &face : faces)
      for (int &v : face) v = order[v];
    points = moved;
  }
  return makeComplex(points, faces);
}

}  // namespace

TEST(SelfIntersections, SameAsTheTreeSearchOnRandomSurfaces) {
  std::mt19937 rng(90210);
  for (int round = 0; round < 30; ++round) {
    PolyhedralComplex soup = latticeSoup(rng, 10 + 10 * round, 4 + 2 * (round % 4), round % 10 == 9 ? round / 10 + 1 : 0);
    expectSameAsTreeSearch(&soup, "lattice soup " + std::to_string(round));
  }
  // Over 5000 edges, so that progress lines fall among the degenerate-triangle messages.
  for (bool shuffle : {false, true}) {
    PolyhedralComplex sheet = roughSheet(rng, 52, shuffle);
    expectSameAsTreeSearch(&sheet, shuffle ? "shuffled sheet" : "sheet");
  }
}
