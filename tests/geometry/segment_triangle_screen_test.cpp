#include "src/primary_geometry/segment_triangle_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "src/primary_geometry/intersections.h"

namespace {

struct Vec {
  double v[3];
  const double *p() const { return v; }
};

Vec operator+(const Vec &a, const Vec &b) { return {{a.v[0] + b.v[0], a.v[1] + b.v[1], a.v[2] + b.v[2]}}; }
Vec operator-(const Vec &a, const Vec &b) { return {{a.v[0] - b.v[0], a.v[1] - b.v[1], a.v[2] - b.v[2]}}; }
Vec operator*(double s, const Vec &a) { return {{s * a.v[0], s * a.v[1], s * a.v[2]}}; }

Vec cross(const Vec &a, const Vec &b) {
  return {{a.v[1] * b.v[2] - a.v[2] * b.v[1], a.v[2] * b.v[0] - a.v[0] * b.v[2], a.v[0] * b.v[1] - a.v[1] * b.v[0]}};
}

Vec unit(const Vec &a) { return (1.0 / std::sqrt(a.v[0] * a.v[0] + a.v[1] * a.v[1] + a.v[2] * a.v[2])) * a; }

// Random triangles and segments at many scales and offsets, with the segment
// ends at distances from the plane around every margin of the screen and of
// the full test.
class Cases {
 public:
  explicit Cases(unsigned seed) : rng_(seed) {}

  double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
  double power(double lo, double hi) { return std::pow(10.0, uniform(lo, hi)); }
  Vec any(double size) { return {{uniform(-size, size), uniform(-size, size), uniform(-size, size)}}; }

  // A triangle of size L somewhere far from the origin; some are thin, with
  // heights from 1e-12 L up to about L.
  void triangle(Vec *A, Vec *B, Vec *C, double *L) {
    *L = power(-25, 25);
    const Vec origin = power(-3, 6) * *L * unit(any(1));
    *A = origin + any(*L);
    *B = origin + any(*L);
    *C = origin + any(*L);
    if (uniform(0, 1) < 0.3) *C = *A + uniform(-1, 2) * (*B - *A) + power(-12, 0) * *L * unit(any(1));
  }

  // A point near the triangle's plane: inside or around the triangle, off the
  // plane by a signed distance from 1e-16 L to 10 L.
  Vec near_plane(const Vec &A, const Vec &B, const Vec &C, double L) {
    const Vec n = unit(cross(B - A, C - A));
    const double side = uniform(0, 1) < 0.5 ? -1 : 1;
    return A + uniform(-0.5, 1.5) * (B - A) + uniform(-0.5, 1.5) * (C - A) + side * power(-16, 1) * L * n;
  }

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

 private:
  std::mt19937_64 rng_;
};

}  // namespace

TEST(TriangleScreen, SparesOnlyTestsThatFindNothing) {
  Cases cases(4242);
  testing::internal::CaptureStderr();
  for (int i = 0; i < 200000; ++i) {
    Vec A, B, C;
    double L;
    cases.triangle(&A, &B, &C, &L);
    const TriangleScreen screen(A.p(), B.p(), C.p());
    Vec P0 = cases.near_plane(A, B, C, L), P1 = cases.near_plane(A, B, C, L);
    switch (cases.pick(4)) {
      case 0: P1 = P0 + cases.power(-14, 0) * L * unit(cases.any(1)); break;  // short
      case 1: P1 = P0 + cases.power(0, 9) * L * unit(cases.any(1)); break;    // long
      default: break;
    }
    for (int turn = 0; turn < 2; ++turn) {
      if (screen.misses(P0.p(), P1.p())) {
        double t = 0;
        ASSERT_EQ(intersection_of_segment_and_triangle(A.p(), B.p(), C.p(), P0.p(), P1.p(), &t), 0)
            << "case " << i << " turn " << turn;
      }
      std::swap(P0, P1);
    }
    // A segment that ends on a corner.
    const Vec *corners[3] = {&A, &B, &C};
    const Vec &V = *corners[cases.pick(3)];
    const Vec Q = cases.pick(2) ? cases.near_plane(A, B, C, L) : V + cases.power(-10, 3) * L * unit(cases.any(1));
    if (screen.misses_but_at_corner(Q.p(), V.p())) {
      double t = 0;
      if (intersection_of_segment_and_triangle(A.p(), B.p(), C.p(), Q.p(), V.p(), &t)) {
        ASSERT_GT(t, 0.999999) << "case " << i;
      }
    }
  }
  // No spared test would have written a degenerate-triangle message.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(TriangleScreen, ClearCasesAreSparedAndDoubtfulOnesAreNot) {
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  const double A[3] = {0, 0, 0}, B[3] = {1, 0, 0}, C[3] = {0, 1, 0};
  const TriangleScreen plain(A, B, C);
  const double above[3] = {0.2, 0.2, 1}, higher[3] = {3, 3, 2}, below[3] = {0.2, 0.2, -1};
  const double grazing[3] = {0.2, 0.2, 1e-12};
  EXPECT_TRUE(plain.misses(above, higher));
  EXPECT_FALSE(plain.misses(above, below));     // crosses
  EXPECT_FALSE(plain.misses(above, grazing));   // too close to the plane to be sure
  EXPECT_TRUE(plain.misses_but_at_corner(above, B));
  EXPECT_FALSE(plain.misses_but_at_corner(above, higher));  // not a corner
  EXPECT_FALSE(plain.misses_but_at_corner(grazing, A));

  // Thin or degenerate triangles, and points off the number line, are left
  // to the full test.
  const double thin[3] = {0.5, 1e-3, 0}, line[3] = {2, 0, 0}, odd[3] = {nan, 0, 1}, far[3] = {inf, 0, 1};
  EXPECT_FALSE(TriangleScreen(A, B, thin).misses(above, higher));
  EXPECT_FALSE(TriangleScreen(A, B, line).misses(above, higher));
  EXPECT_FALSE(TriangleScreen(A, B, line).misses_but_at_corner(above, A));
  EXPECT_FALSE(plain.misses(above, odd));
  EXPECT_FALSE(plain.misses(far, above));
  EXPECT_FALSE(TriangleScreen(A, B, odd).misses(above, higher));
}
