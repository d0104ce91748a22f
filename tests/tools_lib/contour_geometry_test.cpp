#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "tools/seamtracer/contour_geometry.h"
#include "tools/seamtracer/contour_smoothing.h"

namespace {

const double kR = std::sqrt(0.5);

void expectNear(const std::vector<double> &got, const std::vector<double> &want, double tol, const char *what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << what << " entry " << i;
}

// A counter-clockwise unit square, closed by its order.
const std::vector<double> kSquare = {0, 0, 1, 0, 1, 1, 0, 1};
const std::vector<int> kSquareOrder = {0, 1, 2, 3, 0};

}  // namespace

TEST(ContourGeometry, VertexNormals) {
  // An open straight line: the direction of travel turned by +90 degrees.
  const std::vector<double> line = {0, 0, 0, 1, 0, 0, 2, 0, 0};
  std::vector<double> n(9, 7.0);
  contour_vertex_normals(3, line.data(), nullptr, 3, n.data());
  expectNear(n, {0, 1, 0, 0, 1, 0, 0, 1, 0}, 0, "line");

  // A closed square: inward along the diagonals at the corners.
  std::vector<double> sq(10);
  contour_vertex_normals(5, kSquare.data(), kSquareOrder.data(), 2, sq.data());
  expectNear(sq, {kR, kR, -kR, kR, -kR, -kR, kR, -kR, kR, kR}, 1e-15, "square");

  // A repeated point adds no direction.
  const std::vector<double> stutter = {0, 0, 0, 0, 1, 0};
  std::vector<double> s(6, 7.0);
  contour_vertex_normals(3, stutter.data(), nullptr, 2, s.data());
  expectNear(s, {0, 0, 0, 1, 0, 1}, 0, "stutter");

  // Smoothing keeps unit normals on the square, and the open line's ends.
  EXPECT_EQ(contour_vertex_normals_smooth(5, kSquare.data(), kSquareOrder.data(), 2, sq.data(), 3, 0.25), 0);
  expectNear(sq, {kR, kR, -kR, kR, -kR, -kR, kR, -kR, kR, kR}, 1e-15, "smoothed square");
  const std::vector<double> bend = {0, 0, 1, 0, 2, 1};
  std::vector<double> b(6), first(6);
  contour_vertex_normals(3, bend.data(), nullptr, 2, first.data());
  contour_vertex_normals_smooth(3, bend.data(), nullptr, 2, b.data(), 2, 0.3);
  EXPECT_EQ(b[0], first[0]);
  EXPECT_EQ(b[5], first[5]);
  EXPECT_NEAR(std::hypot(b[2], b[3]), 1.0, 1e-15);
  EXPECT_EQ(contour_vertex_normals_smooth(0, bend.data(), nullptr, 2, b.data(), 2, 0.3), 1);

  std::vector<double> in = {3, 4, 0, 0}, out = {9, 9, 9, 9};
  vec_massive_normalize(2, 2, in.data(), out.data());
  expectNear(out, {0.6, 0.8, 9, 9}, 1e-15, "normalize");
}

TEST(ContourGeometry, LengthsAndPointsAtAFraction) {
  const std::vector<double> seg = {0, 0, 0, 3, 4, 0};
  double cum[2] = {-1, -1};
  EXPECT_EQ(contour_length(2, seg.data(), 3, nullptr, cum), 5.0);
  EXPECT_EQ(cum[0], 0.0);
  EXPECT_EQ(cum[1], 5.0);
  EXPECT_EQ(contour_length(1, seg.data(), 3, nullptr, nullptr), 0.0);
  EXPECT_EQ(contour_length(5, kSquare.data(), 2, kSquareOrder.data(), nullptr), 4.0);

  const std::vector<double> ell = {0, 0, 1, 0, 1, 1};
  const int order[3] = {0, 1, 2};
  struct Case {
    double t, x, y;
  };
  for (const Case &c : {Case{0, 0, 0}, Case{0.25, 0.5, 0}, Case{0.5, 1, 0}, Case{0.75, 1, 0.5}, Case{1, 1, 1},
                        Case{-3, 0, 0}, Case{2, 1, 1}}) {
    double p[2] = {9, 9};
    EXPECT_EQ(contour_find_t_point_on_curv(ell.data(), 2, 3, order, c.t, p), 0);
    EXPECT_DOUBLE_EQ(p[0], c.x) << c.t;
    EXPECT_DOUBLE_EQ(p[1], c.y) << c.t;
  }
}

TEST(ContourGeometry, Resampling) {
  // A straight segment onto five points: its quarter points.
  const std::vector<double> seg = {0, 0, 4, 2};
  std::vector<double> out(10);
  EXPECT_EQ(contour_on_contour_simple(2, seg.data(), 5, out.data(), 2, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  expectNear(out, {0, 0, 1, 0.5, 2, 1, 3, 1.5, 4, 2}, 1e-15, "quarters");

  // A corner at 1.2 on a line of length 3: the nearer target lands on it and
  // the rest are spread evenly up to the end.
  const std::vector<double> axis = {0, 1.2, 3};
  const int corners[3] = {0, 1, 0};
  int marks[4] = {7, 7, 7, 7};
  std::vector<double> four(4);
  contour_on_contour_simple(3, axis.data(), 4, four.data(), 1, nullptr, nullptr, corners, marks, nullptr);
  expectNear(four, {0, 1.2, 2.1, 3}, 1e-15, "corner");
  EXPECT_EQ(std::vector<int>(marks, marks + 4), (std::vector<int>{1, 1, 0, 1}));

  // The segment and parameter of each target.
  int segment[4];
  double parameter[4];
  contour_on_contour_simple_baryc(3, axis.data(), nullptr, 4, 1, nullptr, nullptr, corners, nullptr, nullptr, segment,
                                  parameter);
  EXPECT_EQ(std::vector<int>(segment, segment + 4), (std::vector<int>{0, 0, 1, 1}));
  expectNear(std::vector<double>(parameter, parameter + 4), {0, 1, 0.5, 1}, 1e-15, "parameters");

  // A taken target is avoided: the corner moves to the free one before it.
  const std::vector<double> axis2 = {0, 2.1, 3};
  const int taken[4] = {0, 0, 1, 0};
  contour_on_contour_simple(3, axis2.data(), 4, four.data(), 1, nullptr, nullptr, corners, marks, taken);
  expectNear(four, {0, 2.1, 2.55, 3}, 1e-15, "taken");

  // A remap moves the uniform positions (here: squared).
  auto square = [](int m, const double *, double *s, void *) {
    for (int i = 0; i < m; ++i) s[i] = s[i] * s[i];
  };
  const std::vector<double> unit = {0, 1};
  std::vector<double> three(3);
  contour_on_contour_simple(2, unit.data(), 3, three.data(), 1, square, nullptr, nullptr, nullptr, nullptr);
  expectNear(three, {0, 0.25, 1}, 1e-15, "remap");

  // A point cannot be resampled.
  RunResult r = run_in_child([&] {
    std::vector<double> t(6, 9.0);
    const int rc = contour_on_contour_simple(1, seg.data(), 3, t.data(), 2, nullptr, nullptr, nullptr, nullptr, nullptr);
    std::printf("%d %g %g %g\n", rc, t[0], t[1], t[4]);
  });
  EXPECT_EQ(r.out, "simple_contour_on_contour: one of the contours is a point \n1 0 0 0\n");
  // A polyline of no length: every target on segment 0 at parameter 0.
  const std::vector<double> still = {5, 5, 5};
  contour_on_contour_simple_baryc(3, still.data(), nullptr, 4, 1, nullptr, nullptr, nullptr, nullptr, nullptr, segment,
                                  parameter);
  EXPECT_EQ(std::vector<int>(segment, segment + 4), (std::vector<int>{0, 0, 0, 0}));
}

TEST(ContourSmoothing, CoordinatesAndFunctions) {
  // A zigzag: with w = 1 an inner point moves onto its neighbours' mean;
  // the ends and the masked point stay.
  std::vector<double> zig = {0, 0, 1, 1, 2, 0, 3, 1};
  const int mask[4] = {1, 1, 0, 1};
  contour_smooth(4, zig.data(), 2, nullptr, mask, 1.0, 1);
  expectNear(zig, {0, 0, 1, 0, 2, 0, 3, 1}, 0, "zigzag");
  // All values of a pass come from before it.
  std::vector<double> wave = {0, 1, 0, 1, 0};
  contour_smooth(5, wave.data(), 1, nullptr, nullptr, 0.5, 1);
  expectNear(wave, {0, 0.5, 0.5, 0.5, 0}, 0, "wave");

  // On the closed square every corner moves towards the centre.
  std::vector<double> sq = kSquare;
  contour_smooth(5, sq.data(), 2, kSquareOrder.data(), nullptr, 0.5, 1);
  expectNear(sq, {0.25, 0.25, 0.75, 0.25, 0.75, 0.75, 0.25, 0.75}, 1e-15, "square");

  // One-sided smoothing with sign +1 only raises values below their
  // neighbours' mean; sign -1 only lowers values above it.
  const std::vector<double> f = {0, 4, 0, 0, 2};
  std::vector<double> up = f, down = f;
  contour_smooth_function(5, up.data(), nullptr, nullptr, 1.0, 1, 1);
  expectNear(up, {0, 4, 2, 1, 2}, 0, "raise");
  contour_smooth_function(5, down.data(), nullptr, nullptr, 1.0, 1, -1);
  expectNear(down, {0, 0, 0, 0, 2}, 0, "lower");
  const int hold[5] = {1, 1, 0, 1, 1};
  up = f;
  contour_smooth_function(5, up.data(), nullptr, hold, 1.0, 1, 1);
  expectNear(up, {0, 4, 0, 1, 2}, 0, "raise, masked");
}

TEST(ContourSmoothing, Thickness) {
  // A closed square with inward normals and an uneven thickness.
  std::vector<double> normals(10);
  contour_vertex_normals(5, kSquare.data(), kSquareOrder.data(), 2, normals.data());
  const std::vector<double> start = {0.1, 0.3, 0.1, 0.2, 0.1};
  const int *order = kSquareOrder.data();

  // Mode 0: the cyclic smoothings leave the thickness alone; the plain one
  // only clamps it.
  std::vector<double> t = start;
  contour_smooth2_thickness_cyclic(5, kSquare.data(), t.data(), normals.data(), 2, order, nullptr, 0.5, 3, 0, 0.0, 1.0,
                                   1.0);
  EXPECT_EQ(t, start);
  contour_smooth_biharmonic_thickness_cyclic(5, kSquare.data(), t.data(), normals.data(), 2, order, nullptr, 3, 0, 0.0,
                                             1.0, 1.0);
  EXPECT_EQ(t, start);
  contour_smooth_thickness(5, kSquare.data(), t.data(), normals.data(), 2, order, nullptr, 0.5, 1, 0, 0.15, 0.25, 1.0);
  expectNear(t, {0.15, 0.25, 0.15, 0.2, 0.15}, 0, "clamped");

  // Mode 1: never smaller, never above the upper bound.
  const double upper = 0.35;
  for (int variant = 0; variant < 3; ++variant) {
    std::vector<double> grow = start;
    for (int round = 0; round < 5; ++round) {
      std::vector<double> before = grow;
      if (variant == 0)
        contour_smooth_thickness(5, kSquare.data(), grow.data(), normals.data(), 2, order, nullptr, 0.5, 1, 1, 0.0,
                                 upper, 1.0);
      else if (variant == 1)
        contour_smooth2_thickness_cyclic(5, kSquare.data(), grow.data(), normals.data(), 2, order, nullptr, 0.5, 1, 1,
                                         0.0, upper, 1.0);
      else
        contour_smooth_biharmonic_thickness_cyclic(5, kSquare.data(), grow.data(), normals.data(), 2, order, nullptr, 1,
                                                   1, 0.0, upper, 1.0);
      for (int k = 0; k < 4; ++k) {
        EXPECT_GE(grow[k], before[k]) << variant << " " << k;
        EXPECT_LE(grow[k], upper) << variant << " " << k;
      }
    }
    // The thin corners between thicker ones have grown.
    EXPECT_GT(grow[0] + grow[2], 0.2) << variant;
  }
}

TEST(ContourSmoothing, CyclicThicknessFillsDipsAndCutsBumps) {
  // A nearly straight closed line (64 points on a circle of radius 10) with
  // inward normals; position 5 carries a dip or a bump of 0.1.
  const int n = 65, k = 5;
  std::vector<double> ring;
  std::vector<int> order;
  for (int i = 0; i < n - 1; ++i) {
    const double a = 2 * std::acos(-1.0) * i / (n - 1);
    ring.insert(ring.end(), {10 * std::cos(a), 10 * std::sin(a)});
    order.push_back(i);
  }
  order.push_back(0);
  std::vector<double> normals(2 * n);
  contour_vertex_normals(n, ring.data(), order.data(), 2, normals.data());
  for (int variant = 0; variant < 2; ++variant) {
    auto smooth = [&](double middle, int mode, const int *mask) {
      std::vector<double> t(n, 0.2);
      t[k] = middle;
      if (variant == 0)
        contour_smooth2_thickness_cyclic(n, ring.data(), t.data(), normals.data(), 2, order.data(), mask, 0.5, 1,
                                         mode, 0.0, 1.0, 1.0);
      else
        contour_smooth_biharmonic_thickness_cyclic(n, ring.data(), t.data(), normals.data(), 2, order.data(), mask, 1,
                                                   mode, 0.0, 1.0, 1.0);
      return t;
    };
    const double drift = smooth(0.2, 1, nullptr)[k] - 0.2;  // the circle's own pull
    EXPECT_LT(drift, 0.05) << variant;
    const std::vector<double> dip = smooth(0.1, 1, nullptr);
    EXPECT_GT(dip[k] - 0.1, drift + 0.02) << variant;
    EXPECT_LT(dip[k], 0.2 + drift) << variant;
    const std::vector<double> bump = smooth(0.3, -1, nullptr);
    EXPECT_LT(bump[k], 0.29) << variant;
    EXPECT_GT(bump[k], 0.2) << variant;
    std::vector<int> hold(n, 1);
    hold[k] = 0;
    EXPECT_EQ(smooth(0.3, -1, hold.data())[k], 0.3) << variant;
  }
}

TEST(ContourSmoothing, ThicknessOverAStraightLine) {
  // Offsets (x, T) over the x axis: the pulled offset of a bump lies at a
  // third of its height, those beside it at twice theirs.
  const std::vector<double> line = {0, 0, 1, 0, 2, 0, 3, 0, 4, 0};
  std::vector<double> normals(10);
  contour_vertex_normals(5, line.data(), nullptr, 2, normals.data());
  const std::vector<double> bump = {0.1, 0.1, 0.3, 0.1, 0.1};
  std::vector<double> t = bump;
  contour_smooth_thickness(5, line.data(), t.data(), normals.data(), 2, nullptr, nullptr, 1.0, 1, -1, 0.0, 1.0, 1.0);
  expectNear(t, {0.1, 0.1, 0.1, 0.1, 0.1}, 1e-15, "shrink");
  t = bump;
  contour_smooth_thickness(5, line.data(), t.data(), normals.data(), 2, nullptr, nullptr, 1.0, 1, 1, 0.0, 1.0, 1.0);
  expectNear(t, {0.1, 0.2, 0.3, 0.2, 0.1}, 1e-15, "grow");
  const int mask[5] = {1, 1, 0, 1, 1};
  t = bump;
  contour_smooth_thickness(5, line.data(), t.data(), normals.data(), 2, nullptr, mask, 1.0, 1, -1, 0.0, 1.0, 1.0);
  EXPECT_EQ(t, bump);
}
