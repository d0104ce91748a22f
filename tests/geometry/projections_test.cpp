#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <random>
#include <vector>

#include "geometry/surface_fixtures.h"
#include "src/mesh/polyhedron_normals.h"
#include "src/primary_geometry/intersections.h"
#include "src/primary_geometry/point_projection.h"
#include "src/primary_geometry/surface_projection.h"
#include "utils/adt.h"
#include "utils/triangle_measures.h"

namespace {

const double unitTri[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
const int tri012[3] = {0, 1, 2};

void expectVec(const double *got, double x, double y, double z, double tol = 1e-12) {
  EXPECT_NEAR(got[0], x, tol);
  EXPECT_NEAR(got[1], y, tol);
  EXPECT_NEAR(got[2], z, tol);
}

bool allNaN(const double *v) { return std::isnan(v[0]) && std::isnan(v[1]) && std::isnan(v[2]); }

// The triangle boxes of a test surface, grown by a margin on every side.
struct Boxes {
  const Polyhedron *surface;
  double margin;
};

int triangleBox(int item, double *lo, double *hi, void *user) {
  const auto *b = static_cast<const Boxes *>(user);
  const int *t = b->surface->faces.data() + 3 * item;
  for (int k = 0; k < 3; ++k) {
    lo[k] = 1e10;
    hi[k] = -1e10;
    for (int c = 0; c < 3; ++c) {
      lo[k] = std::min(lo[k], b->surface->points[3 * t[c] + k]);
      hi[k] = std::max(hi[k], b->surface->points[3 * t[c] + k]);
    }
    lo[k] -= b->margin;
    hi[k] += b->margin;
  }
  return 0;
}

// A sharp tent along the y axis: triangle 0 slopes down to the left, triangle
// 1 to the right, both 80 degrees off the horizontal.
Polyhedron tent() {
  const double c = std::cos(80 * M_PI / 180), s = std::sin(80 * M_PI / 180);
  Polyhedron t = makeSurface({0, 0, 0, 0, 1, 0, -c, 0.5, -s, c, 0.5, -s}, {0, 1, 2, 1, 0, 3});
  polyhedron_reconstruct(&t, nullptr);
  return t;
}

}  // namespace

TEST(TriangleProjection, NearestPointBySignsOfTheBarycentrics) {
  struct Case {
    double P[3];
    double sq;
    double nearest[3];
    double bary[3];
    double cosine;
  };
  const std::vector<Case> cases = {
      {{0.25, 0.25, 2}, 4, {0.25, 0.25, 0}, {0.5, 0.25, 0.25}, 1},    // above the interior
      {{0.25, 0.25, -3}, 9, {0.25, 0.25, 0}, {0.5, 0.25, 0.25}, -1},  // below it
      {{-1, -2, 0}, 5, {0, 0, 0}, {1, 0, 0}, 0},                      // beyond corner 0, in the plane
      {{2, -1, 0}, 2, {1, 0, 0}, {0, 1, 0}, 0},                       // beyond corner 1
      {{0.5, -1, 1}, 2, {0.5, 0, 0}, {0.5, 0.5, 0}, std::sqrt(0.5)},  // beyond side 0-1
      {{1, 1, 0}, 0.5, {0.5, 0.5, 0}, {0, 0.5, 0.5}, 0},              // beyond side 1-2
      {{0.2, 0.3, 0}, 0, {0.2, 0.3, 0}, {0.5, 0.2, 0.3}, 0},          // on the triangle
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case &c = cases[i];
    double nearest[3], cosine = 9, bary[3];
    EXPECT_NEAR(project_point_to_triangle_b_sq(c.P, unitTri, tri012, nullptr, nearest, &cosine, bary), c.sq, 1e-12)
        << "case " << i;
    expectVec(nearest, c.nearest[0], c.nearest[1], c.nearest[2]);
    expectVec(bary, c.bary[0], c.bary[1], c.bary[2]);
    EXPECT_NEAR(cosine, c.cosine, 1e-12) << "case " << i;
  }
  const double below[3] = {0.25, 0.25, -3};
  EXPECT_DOUBLE_EQ(project_point_to_triangle_sign(below, unitTri, tri012, nullptr), -3);
  EXPECT_DOUBLE_EQ(project_point_to_triangle(below, unitTri, tri012, nullptr, nullptr), 3);
  const double onIt[3] = {0.2, 0.3, 0};
  const double onDistance = project_point_to_triangle_sign(onIt, unitTri, tri012, nullptr);
  EXPECT_NEAR(onDistance, 0.0, 1e-15);
  EXPECT_FALSE(std::signbit(onDistance));
}

TEST(TriangleProjection, ObtuseCornerDegenerateTriangleAndFailedProjection) {
  // Beyond corner 2 of a triangle obtuse at corner 2: the corner is taken
  // although a point of side 1-2 lies closer.
  const double obtuse[9] = {0, 0, 0, 4, 0, 0, 2, 0.5, 0};
  const double P[3] = {2.5, 1, 1};
  double nearest[3], bary[3];
  EXPECT_NEAR(project_point_to_triangle_b_sq(P, obtuse, tri012, nullptr, nearest, nullptr, bary), 1.5, 1e-12);
  expectVec(nearest, 2, 0.5, 0);
  expectVec(bary, 0, 0, 1);

  // Collinear corners: the nearest of the three sides, side cosine 0.
  const double line[9] = {0, 0, 0, 2, 0, 0, 5, 0, 0};
  const double Q[3] = {3, 1, 0};
  double cosine = 9;
  EXPECT_NEAR(project_point_to_triangle_b_sq(Q, line, tri012, nullptr, nearest, &cosine, bary), 1, 1e-12);
  expectVec(nearest, 3, 0, 0);
  expectVec(bary, 0.4, 0, 0.6);  // side 0-2 first; side 1-2 is not strictly closer
  EXPECT_EQ(cosine, 0);

  // A given normal lying in the plane: nothing to project along.
  const double sideways[3] = {1, 0, 0}, R[3] = {0.2, 0.2, 1};
  cosine = 9;
  EXPECT_TRUE(std::isnan(project_point_to_triangle_b_sq(R, unitTri, tri012, sideways, nearest, &cosine, bary)));
  expectVec(nearest, 0.2, 0.2, 1);
  EXPECT_EQ(cosine, 0);
}

TEST(TriangleProjection, KeptFrameGivesTheSameBits) {
  // Fair, obtuse, thin, tiny, far and huge triangles; points in every region
  // of their planes, on them and far off.
  const double tris[][9] = {
      {0, 0, 0, 1, 0, 0, 0, 1, 0},
      {0, 0, 0, 4, 0, 0, 3.9, 0.05, 0.1},
      {1, 2, 3, -1, 0.5, 2, 0.3, -2, 1},
      {0, 0, 0, 1, 1e-6, 0, 2, 0, 1e-7},
      {1e-3, 0, 0, 0, 2e-3, 0, 0, 0, 3e-3},
      {1e6, 1e6, 1e6, 1e6 + 1, 1e6, 1e6, 1e6, 1e6 + 1, 1e6 + 0.5},
      {-3e40, 1e40, 0, 2e40, 0, 1e40, 0, -1e40, 5e39},
  };
  const int order[3] = {0, 1, 2};
  std::mt19937 random(26);
  std::uniform_real_distribution<double> uniform(-3, 3);
  for (const auto &t : tris) {
    const double *V[3] = {t, t + 3, t + 6};
    double normal[3];
    TrianglePlaneFrame frame;
    ASSERT_EQ(triangle_normal(V[0], V[1], V[2], normal), 0) << t[0];
    ASSERT_TRUE(triangle_plane_frame(V[0], V[1], V[2], &frame));
    double span = 0;
    for (double c : t) span = std::max(span, std::fabs(c));
    for (int i = 0; i < 400; ++i) {
      double P[3];
      // Half of the points near the corners' span, half on the triangle.
      for (int k = 0; k < 3; ++k)
        P[k] = i % 2 ? t[k] + uniform(random) * span : (t[k] + t[3 + k] + t[6 + k]) / 3 + uniform(random) * 1e-3 * span;
      const double plain = project_point_to_triangle_b_sq(P, t, order, nullptr, nullptr, nullptr, nullptr);
      const double kept = project_point_to_framed_triangle_sq(P, V, normal, frame);
      if (std::isnan(plain)) {
        EXPECT_TRUE(std::isnan(kept));
      } else {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(plain), std::bit_cast<std::uint64_t>(kept)) << t[0] << " " << i;
      }
      double b[4], c[4];
      const int got = point_on_the_triangle_plane(V[0], V[1], V[2], P, i % 3 ? normal : P, b, b + 1, b + 2, b + 3);
      const int kept_got = point_on_the_framed_triangle_plane(frame, P, i % 3 ? normal : P, c, c + 1, c + 2, c + 3);
      EXPECT_EQ(got, kept_got);
      for (int k = 0; k < 4; ++k)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(b[k]), std::bit_cast<std::uint64_t>(c[k])) << t[0] << " " << i;
    }
  }
  // A needle has no frame.
  const double needle[9] = {0, 0, 0, 1, 0, 0, 2, 1e-12, 0};
  TrianglePlaneFrame frame;
  EXPECT_FALSE(triangle_plane_frame(needle, needle + 3, needle + 6, &frame));
}

TEST(SegmentProjection, SignedDistanceToSegments) {
  const double points[] = {0, 0, 0, 1, 0, 0, 3, 0, 0, 3, 1, 0};
  const int segs[] = {0, 1, 2, 3};
  const double above[3] = {0.5, 1, 0}, below[3] = {0.5, -2, 0}, right[3] = {4, 0.5, 0}, onIt[3] = {0.5, 0, 0};
  double nearest[3], vec[3];
  EXPECT_DOUBLE_EQ(project_point_to_segments_sign(above, 2, points, nullptr, segs, nullptr, nearest, vec), 1);
  expectVec(nearest, 0.5, 0, 0);
  expectVec(vec, 0, 1, 0);
  EXPECT_DOUBLE_EQ(project_point_to_segments_sign(below, 2, points, nullptr, segs, nullptr, nullptr, vec), -2);
  expectVec(vec, 0, -2, 0);
  // Segment 2-3 runs up; its left normal points to -x.
  EXPECT_DOUBLE_EQ(project_point_to_segments_sign(right, 2, points, nullptr, segs, nullptr, nearest, nullptr), -1);
  EXPECT_EQ(project_point_to_segments_sign(onIt, 2, points, nullptr, segs, nullptr, nullptr, nullptr), 0.0);
  EXPECT_TRUE(std::isnan(project_point_to_segments_sign(above, 0, points, nullptr, segs, nullptr, nearest, vec)));
  EXPECT_TRUE(allNaN(nearest));
  EXPECT_TRUE(allNaN(vec));
}

TEST(SurfaceProjection, EdgeAndCornerPseudoNormals) {
  Polyhedron t = tent();
  ASSERT_EQ(t.faces, (std::vector<int>{0, 1, 2, 0, 3, 1}));
  // Beside the ridge: nearest to the shared edge, outside the surface, yet
  // behind the plane of triangle 0 that is met first.
  const double P[3] = {0.5, 0.5, 0.3};
  double nearest[3], vec[3];
  const double d = std::sqrt(0.34);
  EXPECT_NEAR(project_point_to_tris_sign(P, 2, t.points.data(), nullptr, t.faces.data(), nullptr,
                                         t.face_neighbours.data(), nullptr, nearest, vec),
              d, 1e-12);
  expectVec(nearest, 0, 0.5, 0);
  expectVec(vec, 0.5 / d, 0, 0.3 / d);
  EXPECT_NEAR(project_point_to_tris_sign(P, 2, t.points.data(), nullptr, t.faces.data(), nullptr, nullptr, nullptr,
                                         nullptr, vec),
              -d, 1e-12);
  expectVec(vec, -0.5 / d, 0, -0.3 / d);

  // Nearest to a corner: the blend of the point normals decides.
  const double pointNormals[9] = {0, 0, -1, 0, 0, -1, 0, 0, -1};
  const double Q[3] = {-1, -1, 1};
  EXPECT_NEAR(project_point_to_tris_sign(Q, 1, unitTri, nullptr, tri012, nullptr, nullptr, nullptr, nullptr, nullptr),
              std::sqrt(3.0), 1e-12);
  EXPECT_NEAR(project_point_to_tris_sign(Q, 1, unitTri, pointNormals, tri012, nullptr, nullptr, nullptr, nearest, vec),
              -std::sqrt(3.0), 1e-12);
  expectVec(nearest, 0, 0, 0);

  // On the surface the vector is the pseudo-normal itself.
  const double onIt[3] = {0.2, 0.2, 0};
  EXPECT_NEAR(project_point_to_tris_sign(onIt, 1, unitTri, nullptr, tri012, nullptr, nullptr, nullptr, nullptr, vec), 0,
              1e-15);
  expectVec(vec, 0, 0, 1);
}

TEST(SurfaceProjection, TiesMasksListsAndEmptySets) {
  // The same triangle in both orientations: the first keeps its place.
  const int twice[6] = {0, 1, 2, 0, 2, 1}, swapped[6] = {0, 2, 1, 0, 1, 2};
  const double P[3] = {0.2, 0.2, 1};
  double nearest[3], vec[3];
  EXPECT_DOUBLE_EQ(
      project_point_to_tris_sign(P, 2, unitTri, nullptr, twice, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_DOUBLE_EQ(
      project_point_to_tris_sign(P, 2, unitTri, nullptr, swapped, nullptr, nullptr, nullptr, nullptr, nullptr), -1);
  const int maskSecond[2] = {0, 1}, none[2] = {0, 0};
  EXPECT_DOUBLE_EQ(
      project_point_to_tris_sign(P, 2, unitTri, nullptr, twice, nullptr, nullptr, maskSecond, nullptr, nullptr), -1);
  EXPECT_TRUE(
      std::isnan(project_point_to_tris_sign(P, 2, unitTri, nullptr, twice, nullptr, nullptr, none, nearest, vec)));
  EXPECT_TRUE(allNaN(nearest));
  EXPECT_TRUE(allNaN(vec));
  EXPECT_TRUE(
      std::isnan(project_point_to_tris_sign(P, 0, unitTri, nullptr, twice, nullptr, nullptr, nullptr, nearest, vec)));
  EXPECT_TRUE(allNaN(nearest));

  // Given triangle normals replace the computed ones.
  const double down[6] = {0, 0, -1, 0, 0, -1};
  EXPECT_DOUBLE_EQ(project_point_to_tris_sign(P, 2, unitTri, nullptr, twice, down, nullptr, nullptr, nullptr, nullptr),
                   -1);

  // Lists: the listed triangles only, the first one the start.
  const int list[1] = {1};
  EXPECT_DOUBLE_EQ(
      project_point_to_tris_sign_list(P, 1, unitTri, nullptr, twice, nullptr, nullptr, list, nullptr, nullptr), -1);
  EXPECT_DOUBLE_EQ(
      project_point_to_tris_sign_list(P, 2, unitTri, nullptr, twice, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_TRUE(
      std::isnan(project_point_to_tris_sign_list(P, 0, unitTri, nullptr, twice, nullptr, nullptr, list, nearest, vec)));
  EXPECT_TRUE(allNaN(vec));
  // Far away (beyond the 1e10 start of the search) a list still answers.
  const double far[3] = {0.2, 0.2, 2e5};
  EXPECT_DOUBLE_EQ(
      project_point_to_tris_sign_list(far, 1, unitTri, nullptr, twice, nullptr, nullptr, list, nullptr, nullptr), -2e5);
  EXPECT_TRUE(std::isnan(
      project_point_to_tris_sign(far, 2, unitTri, nullptr, twice, nullptr, nullptr, nullptr, nullptr, nullptr)));
}

TEST(SurfaceProjection, TreeCandidatesAndFallbackScan) {
  Polyhedron s = cube();
  polyhedron_reconstruct(&s, nullptr);
  polyhedron_compute_point_normals(&s);
  Boxes boxes{&s, 0.1};
  std::unique_ptr<Adt> tree = adt_construct(s.nfaces, 3, &boxes, triangleBox);
  ASSERT_TRUE(tree != nullptr);
  const std::vector<std::vector<double>> queries = {{0.5, 0.5, 1.05},  {0.5, 0.5, 0.9}, {1.05, 1.05, 1.05},
                                                    {0.3, -0.05, 0.5}, {3, 4, 5},       {-2, 0.5, 0.5}};
  const std::vector<double> expected = {0.05, -0.1, std::sqrt(3 * 0.0025), 0.05, std::sqrt(4 + 9 + 16), 2};
  for (size_t i = 0; i < queries.size(); ++i) {
    double n1[3], n2[3], v1[3], v2[3];
    const double withTree = project_point_to_tris_sign_adt(
        queries[i].data(), s.nfaces, s.points.data(), s.point_normals.data(), s.faces.data(), s.face_normals.data(),
        s.face_neighbours.data(), nullptr, tree.get(), n1, v1);
    const double scan =
        project_point_to_tris_sign(queries[i].data(), s.nfaces, s.points.data(), s.point_normals.data(), s.faces.data(),
                                   s.face_normals.data(), s.face_neighbours.data(), nullptr, n2, v2);
    EXPECT_NEAR(withTree, expected[i], 1e-12) << "query " << i;
    EXPECT_EQ(withTree, scan) << "query " << i;
    expectVec(n1, n2[0], n2[1], n2[2], 0);
  }
  adt_free(&tree);
}

namespace {

// A bumpy height field over [0, 1]^2 with a share of its triangles turned
// over, duplicates in both orientations (equally near triangles), triangles
// that repeat a point and needles of three nearly collinear points.
Polyhedron randomSurface(unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  const int n = 9;
  std::vector<double> pts;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) pts.insert(pts.end(), {i / 8.0, j / 8.0, 0.1 * unit(rng)});
  std::vector<int> tris;
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i) {
      const int a = n * j + i;
      tris.insert(tris.end(), {a, a + 1, a + n + 1, a, a + n + 1, a + n});
    }
  for (size_t t = 0; t < tris.size(); t += 3)
    if (unit(rng) < 0.2) std::swap(tris[t + 1], tris[t + 2]);
  const int base = static_cast<int>(tris.size() / 3);
  for (int k = 0; k < 12; ++k) {
    const int t = static_cast<int>(unit(rng) * base);
    const int a = tris[3 * t], b = tris[3 * t + 1], c = tris[3 * t + 2];
    tris.insert(tris.end(), {a, c, b});  // the same triangle turned over, later in index order
    tris.insert(tris.end(), {a, b, b});  // a side as a triangle
    const int p = static_cast<int>(pts.size() / 3);
    const double *A = &pts[3 * a], *B = &pts[3 * b];
    for (double f : {0.0, 0.5, 1.0})
      pts.insert(pts.end(), {A[0] + f * (B[0] - A[0]), A[1] + f * (B[1] - A[1]), A[2] + f * (B[2] - A[2]) + 1e-13});
    tris.insert(tris.end(), {p, p + 1, p + 2});  // a needle along the side
  }
  tris.insert(tris.end(), {5, 5, 5});
  return makeSurface(pts, tris);
}

bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

}  // namespace

TEST(SurfaceProjection, TreeGivesTheValueOfTheScan) {
  // Boxes without a margin (a surface whose edge lengths are unknown) and
  // with one; with and without normals, neighbours and a mask. The needles
  // complain on standard error at every projection.
  testing::internal::CaptureStderr();
  for (unsigned seed = 1; seed <= 6; ++seed) {
    Polyhedron s = randomSurface(seed);
    const bool built = polyhedron_reconstruct(&s, nullptr) == POLYHEDRON_SUCCESS;
    polyhedron_compute_point_normals(&s);
    std::vector<int> mask(s.nfaces, 1);
    for (int t = 0; t < s.nfaces; t += 7) mask[t] = 0;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> around(-0.3, 1.3);
    std::vector<std::vector<double>> queries;
    for (int q = 0; q < 300; ++q) queries.push_back({around(rng), around(rng), 0.4 * around(rng) - 0.1});
    for (int p = 0; p < s.npoints; p += 3) queries.push_back({s.points[3 * p], s.points[3 * p + 1], s.points[3 * p + 2]});
    queries.push_back({40, -30, 7});
    for (double margin : {0.0, 0.02}) {
      Boxes boxes{&s, margin};
      std::unique_ptr<Adt> tree = adt_construct(s.nfaces, 3, &boxes, triangleBox);
      ASSERT_TRUE(tree != nullptr);
      for (int variant = 0; variant < 3; ++variant) {
        const double *pn = variant == 1 ? s.point_normals.data() : nullptr;
        const double *fn = variant == 1 ? s.face_normals.data() : nullptr;
        const int *nb = built && variant != 2 ? s.face_neighbours.data() : nullptr;
        const int *m = variant == 2 ? mask.data() : nullptr;
        for (const std::vector<double> &P : queries) {
          double n1[3], n2[3], n3[3], v1[3], v2[3], v3[3];
          const double withTree = project_point_to_tris_sign_adt(P.data(), s.nfaces, s.points.data(), pn,
                                                                 s.faces.data(), fn, nb, m, tree.get(), n1, v1);
          const double withMargin = project_point_to_tris_sign_adt_margin(
              P.data(), s.nfaces, s.points.data(), pn, s.faces.data(), fn, nb, m, tree.get(), margin, n3, v3);
          const double scan =
              project_point_to_tris_sign(P.data(), s.nfaces, s.points.data(), pn, s.faces.data(), fn, nb, m, n2, v2);
          ASSERT_TRUE(same(withTree, scan) && same(withMargin, scan))
              << "seed " << seed << " margin " << margin << " variant " << variant << " at (" << P[0] << ", " << P[1]
              << ", " << P[2] << "): " << withTree << ", " << withMargin << " != " << scan;
          for (int k = 0; k < 3; ++k) {
            ASSERT_TRUE(same(n1[k], n2[k]) && same(n3[k], n2[k]));
            ASSERT_TRUE(same(v1[k], v2[k]) && same(v3[k], v2[k]));
          }
        }
      }
      adt_free(&tree);
    }
  }
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Can not orthogonalized"), std::string::npos);
}

TEST(LineProjection, NearestCrossingAlongALine) {
  // A square of two triangles in z = 0 and a triangle in z = 0.5 over it.
  const double points[] = {0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0, 0, 0, 0.5, 4, 0, 0.5, 0, 4, 0.5};
  const int tris[] = {0, 1, 2, 0, 2, 3, 4, 5, 6};
  const double P[3] = {1, 1, 1}, up[3] = {0, 0, 1}, slant[3] = {1, 0, 1};
  double X[3], D[3];
  int index = 7;
  const int lower[3] = {1, 1, 0};
  // Through the shared diagonal: the first triangle in index order.
  EXPECT_DOUBLE_EQ(project_point_to_tris_along_line_sign(P, up, 3, points, nullptr, tris, nullptr, lower, X, D, &index),
                   1);
  EXPECT_EQ(index, 0);
  expectVec(X, 1, 1, 0);
  expectVec(D, 0, 0, 1);
  // The nearer crossing wins, also when it comes later.
  EXPECT_DOUBLE_EQ(
      project_point_to_tris_along_line_sign(P, up, 3, points, nullptr, tris, nullptr, nullptr, X, D, &index), 0.5);
  EXPECT_EQ(index, 2);
  // Crossing beneath, along the other direction of the line: t keeps its sign.
  const double Q[3] = {1, 0.5, -1};
  EXPECT_DOUBLE_EQ(project_point_to_tris_along_line_sign(Q, up, 3, points, nullptr, tris, nullptr, lower, X, D, &index),
                   -1);
  EXPECT_EQ(index, 0);
  expectVec(D, 0, 0, 1);
  // A point on the triangle: t = 0 and a zero D.
  const double onIt[3] = {1, 0.5, 0};
  EXPECT_EQ(project_point_to_tris_along_line_sign(onIt, slant, 3, points, nullptr, tris, nullptr, lower, X, D, &index),
            0);
  expectVec(D, 0, 0, 0);
  // Missing every triangle, or none admitted.
  const double away[3] = {9, 9, 1}, none[3] = {0, 0, 0};
  EXPECT_TRUE(std::isnan(
      project_point_to_tris_along_line_sign(away, up, 3, points, nullptr, tris, nullptr, nullptr, X, D, &index)));
  EXPECT_EQ(index, -1);
  EXPECT_TRUE(allNaN(X));
  EXPECT_TRUE(allNaN(D));
  const int noMask[3] = {0, 0, 0};
  EXPECT_TRUE(std::isnan(
      project_point_to_tris_along_line_sign(P, up, 3, points, nullptr, tris, nullptr, noMask, X, D, &index)));
  EXPECT_TRUE(std::isnan(
      project_point_to_tris_along_line_sign(P, none, 0, points, nullptr, tris, nullptr, nullptr, X, D, &index)));
  EXPECT_EQ(project_point_to_tris_along_line_sign_list(P, up, 3, points, nullptr, tris, nullptr, nullptr, X, D, &index),
            0);
}
