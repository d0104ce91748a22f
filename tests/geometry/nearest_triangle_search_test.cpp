#include "src/primary_geometry/nearest_triangle_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "src/primary_geometry/intersections.h"
#include "src/primary_geometry/plc_regions.h"
#include "src/primary_geometry/point_projection.h"
#include "src/primary_geometry/surface_projection.h"
#include "utils/triangle_measures.h"

namespace {

// A triangle set: points (x, y, z each) and triangles (3 point indices each),
// with the neighbours of a closed surface where it has them.
struct Soup {
  std::vector<double> points;
  std::vector<int> tris;
  std::vector<int> neighbours;
  int add(double x, double y, double z) {
    points.insert(points.end(), {x, y, z});
    return static_cast<int>(points.size() / 3) - 1;
  }
  const double *at(int p) const { return points.data() + 3 * p; }
  int ntris() const { return static_cast<int>(tris.size() / 3); }
  const int *neighbours_or_null() const { return neighbours.empty() ? nullptr : neighbours.data(); }
};

// Slot k of triangle t: the triangle across its side opposite corner k, for
// sides that exactly two triangles share in opposite directions.
void find_neighbours(Soup *s) {
  std::map<std::pair<int, int>, int> sides;  // directed side -> triangle slot
  for (int t = 0; t < s->ntris(); ++t)
    for (int k = 0; k < 3; ++k) sides[{s->tris[3 * t + (k + 1) % 3], s->tris[3 * t + (k + 2) % 3]}] = 3 * t + k;
  s->neighbours.assign(s->tris.size(), -1);
  for (const auto &[side, slot] : sides) {
    const auto back = sides.find({side.second, side.first});
    if (back != sides.end()) s->neighbours[slot] = back->second / 3;
  }
}

void to_sphere(double *p, double radius) {
  const double r = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
  for (int k = 0; k < 3; ++k) p[k] *= radius / r;
}

// An icosahedron split `level` times on the unit sphere, outward, with its
// neighbours.
Soup icosphere(int level) {
  const double t = (1 + std::sqrt(5.0)) / 2;
  Soup s;
  s.points = {-1, t, 0, 1, t, 0, -1, -t, 0, 1, -t, 0, 0, -1, t, 0, 1, t, 0, -1, -t, 0, 1, -t, t, 0, -1, t, 0, 1, -t, 0, -1, -t, 0, 1};
  for (std::size_t p = 0; p < s.points.size(); p += 3) to_sphere(&s.points[p], 1);
  s.tris = {0, 11, 5, 0, 5, 1, 0, 1, 7, 0, 7, 10, 0, 10, 11, 1, 5, 9, 5, 11, 4, 11, 10, 2, 10, 7, 6, 7, 1, 8,
            3, 9, 4, 3, 4, 2, 3, 2, 6, 3, 6, 8, 3, 8, 9, 4, 9, 5, 2, 4, 11, 6, 2, 10, 8, 6, 7, 9, 8, 1};
  for (int l = 0; l < level; ++l) {
    std::map<std::pair<int, int>, int> middles;
    auto middle = [&](int a, int b) {
      auto [at, fresh] = middles.emplace(std::minmax(a, b), static_cast<int>(s.points.size() / 3));
      if (fresh) {
        double m[3];
        for (int k = 0; k < 3; ++k) m[k] = (s.points[3 * a + k] + s.points[3 * b + k]) / 2;
        to_sphere(m, 1);
        s.add(m[0], m[1], m[2]);
      }
      return at->second;
    };
    std::vector<int> finer;
    for (std::size_t i = 0; i < s.tris.size(); i += 3) {
      const int a = s.tris[i], b = s.tris[i + 1], c = s.tris[i + 2];
      const int ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
      finer.insert(finer.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
    }
    s.tris = std::move(finer);
  }
  find_neighbours(&s);
  return s;
}

// A bumpy height field of spacing h around `origin` with triangles turned
// over, the same triangle again in both orientations (equally near), sides
// as triangles, collapsed triangles, needles that the projection calls
// degenerate and loose triangles; the neighbours of the field.
Soup odd_surface(std::mt19937_64 &rng, double origin, double h) {
  std::uniform_real_distribution<double> unit(0, 1);
  const int n = 10;
  Soup s;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) s.add(origin + i * h, origin + j * h, origin + (unit(rng) < 0.3 ? 0 : 0.8) * h * unit(rng));
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i) {
      const int a = n * j + i;
      s.tris.insert(s.tris.end(), {a, a + 1, a + n + 1, a, a + n + 1, a + n});
    }
  for (int t = 0; t < s.ntris(); ++t)
    if (unit(rng) < 0.15) std::swap(s.tris[3 * t + 1], s.tris[3 * t + 2]);
  const int field = s.ntris();
  std::uniform_int_distribution<int> pick(0, field - 1);
  for (int k = 0; k < 10; ++k) {
    const int t = pick(rng);
    const int a = s.tris[3 * t], b = s.tris[3 * t + 1], c = s.tris[3 * t + 2];
    s.tris.insert(s.tris.end(), {a, c, b, a, b, c, a, b, b});
    const double *A = s.at(a), *B = s.at(b);
    const double ax = A[0], ay = A[1], az = A[2], dx = B[0] - ax, dy = B[1] - ay, dz = B[2] - az;
    const int p = s.add(ax, ay, az), q = s.add(ax + 0.5 * dx, ay + 0.5 * dy, az + 0.5 * dz + 1e-9 * h),
              r = s.add(ax + dx, ay + dy, az + dz);
    s.tris.insert(s.tris.end(), {p, q, r});  // a needle along the side
    const int m = s.add(ax + 0.5 * dx, ay + 0.5 * dy, az + 0.5 * dz);
    s.tris.insert(s.tris.end(), {p, r, m});  // three points on one line
  }
  for (int k = 0; k < 5; ++k) {
    const int a = s.add(origin + n * h * unit(rng), origin + n * h * unit(rng), origin + n * h * unit(rng));
    const double *A = s.at(a);
    const double ax = A[0], ay = A[1], az = A[2];
    s.tris.insert(s.tris.end(), {a, s.add(ax + h * unit(rng), ay, az), s.add(ax, ay + h * unit(rng), az + h * unit(rng))});
  }
  s.tris.insert(s.tris.end(), {5, 5, 5});
  find_neighbours(&s);
  return s;
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Answer {
  double d, nearest[3], vector[3];
  bool operator==(const Answer &o) const {
    for (int k = 0; k < 3; ++k)
      if (!same_bits(nearest[k], o.nearest[k]) || !same_bits(vector[k], o.vector[k])) return false;
    return same_bits(d, o.d);
  }
};

std::string show(const double *P, const Answer &a) {
  char text[320];
  std::snprintf(text, sizeof text, "at %.17g %.17g %.17g: d %.17g nearest %.17g %.17g %.17g vector %.17g %.17g %.17g",
                P[0], P[1], P[2], a.d, a.nearest[0], a.nearest[1], a.nearest[2], a.vector[0], a.vector[1],
                a.vector[2]);
  return text;
}

Answer scan(const Soup &s, const double *P) {
  Answer a;
  a.d = project_point_to_tris_sign(P, s.ntris(), s.points.data(), nullptr, s.tris.data(), nullptr,
                                   s.neighbours_or_null(), nullptr, a.nearest, a.vector);
  return a;
}

Answer searched(NearestTriangleSearch *search, const double *P) {
  Answer a;
  a.d = search->signed_distance(P, a.nearest, a.vector);
  return a;
}

// Every query answered as the full scan answers it, bit for bit.
void expect_scan(const Soup &s, double inflation, const std::vector<std::vector<double>> &queries) {
  NearestTriangleSearch search(s.ntris(), s.points.data(), s.tris.data(), s.neighbours_or_null(), inflation);
  testing::internal::CaptureStderr();
  for (const std::vector<double> &P : queries) {
    const Answer want = scan(s, P.data()), got = searched(&search, P.data());
    if (!(got == want)) {
      testing::internal::GetCapturedStderr();
      FAIL() << show(P.data(), got) << "\n  the scan: " << show(P.data(), want);
    }
  }
  testing::internal::GetCapturedStderr();
}

}  // namespace

// Points of a sphere moved by 0.02 and 0.04 and scaled, its own points (on
// corners shared by five or six equally near triangles), the midpoints of
// its sides and triangle centres, the centre and points far away.
TEST(NearestTriangleSearch, DisplacedSpheresAsTheScan) {
  const Soup sphere = icosphere(3);
  std::vector<std::vector<double>> queries;
  for (std::size_t p = 0; p < sphere.points.size(); p += 3) {
    const double *V = &sphere.points[p];
    for (double move : {0.0, 0.02, 0.04}) queries.push_back({V[0] + move, V[1], V[2]});
    queries.push_back({V[0] * 1.02, V[1] * 1.02, V[2] * 1.02});
    queries.push_back({V[0] * 0.5, V[1] * 0.5, V[2] * 0.5});
  }
  for (int t = 0; t < sphere.ntris(); t += 3) {
    const double *A = sphere.at(sphere.tris[3 * t]), *B = sphere.at(sphere.tris[3 * t + 1]),
                 *C = sphere.at(sphere.tris[3 * t + 2]);
    queries.push_back({(A[0] + B[0]) / 2, (A[1] + B[1]) / 2, (A[2] + B[2]) / 2});
    queries.push_back({(A[0] + B[0] + C[0]) / 3, (A[1] + B[1] + C[1]) / 3, (A[2] + B[2] + C[2]) / 3});
  }
  queries.push_back({0, 0, 0});
  for (double far : {3.0, 1e3, 99999.0, 1e5 + 2, 1e7, 1e101})
    queries.push_back({far, far * 0.3, -far * 0.1});
  expect_scan(sphere, 0.1, queries);
  expect_scan(sphere, 0.0, queries);
}

// Odd triangle sets near the origin and far from it, coarse and fine, with
// and without neighbours.
TEST(NearestTriangleSearch, OddSurfacesAsTheScan) {
  struct Case {
    unsigned seed;
    double origin, h;
  };
  const Case cases[] = {{1, 0, 0.125}, {2, -3, 0.01}, {3, 1e3, 0.7}, {4, 2e4, 1e-3}, {5, 0.5, 300}};
  for (const Case &c : cases) {
    std::mt19937_64 rng(c.seed);
    Soup s = odd_surface(rng, c.origin, c.h);
    std::uniform_real_distribution<double> around(-0.3, 1.3);
    const double size = 10 * c.h;
    std::vector<std::vector<double>> queries;
    for (int q = 0; q < 300; ++q)
      queries.push_back({c.origin + size * around(rng), c.origin + size * around(rng), c.origin + size * around(rng)});
    for (std::size_t p = 0; p < s.points.size(); p += 2) queries.push_back({s.points[p / 3 * 3], s.points[p / 3 * 3 + 1], s.points[p / 3 * 3 + 2]});
    queries.push_back({c.origin + 40 * size, c.origin - 30 * size, c.origin + 7 * size});
    SCOPED_TRACE(c.seed);
    expect_scan(s, c.h, queries);
    s.neighbours.clear();
    expect_scan(s, 0.0, queries);
  }
}

// A small triangle square to the unit direction u at squared distance sq
// from P, its foot inside.
void add_facing(Soup *s, const double *P, const double *u, double sq) {
  const double r = std::sqrt(sq);
  double a[3] = {-u[1], u[0], 0};
  if (std::fabs(u[2]) > 0.9) a[0] = 1, a[1] = 0;
  double b[3] = {u[1] * a[2] - u[2] * a[1], u[2] * a[0] - u[0] * a[2], u[0] * a[1] - u[1] * a[0]};
  to_sphere(a, 1e-3);
  to_sphere(b, 1e-3);
  double foot[3];
  for (int k = 0; k < 3; ++k) foot[k] = P[k] + r * u[k];
  const int first = s->add(foot[0] - a[0] - b[0], foot[1] - a[1] - b[1], foot[2] - a[2] - b[2]);
  s->add(foot[0] + 2 * a[0], foot[1] + 2 * a[1], foot[2] + 2 * a[2]);
  s->add(foot[0] + 2 * b[0], foot[1] + 2 * b[1], foot[2] + 2 * b[2]);
  s->tris.insert(s->tris.end(), {first, first + 1, first + 2});
}

// Many triangles at squared distances from P within a few margins of each
// other, in random index order: the scan keeps a triangle until one comes
// nearer by more than 1e-10, so the winner is often neither the nearest nor
// the first of the nearest, and it depends on triangles that lie farther.
TEST(NearestTriangleSearch, ChainsWithinTheMarginAsTheScan) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> unit(0, 1), sym(-1, 1);
  const double P[3] = {0.25, -0.5, 0.125};
  int not_nearest = 0;
  for (int round = 0; round < 200; ++round) {
    Soup s;
    const double base = 0.5 + unit(rng);  // squared distance of the group
    const int count = 3 + round % 12;
    for (int i = 0; i < count + 4; ++i) {
      double u[3] = {sym(rng), sym(rng), sym(rng)};
      to_sphere(u, 1);
      add_facing(&s, P, u, i < count ? base + 1e-10 * std::floor(unit(rng) * 8) * 0.5 : base + 0.1 + unit(rng));
    }
    for (int t = s.ntris() - 1; t > 0; --t) {  // index order at random
      const int o = static_cast<int>(unit(rng) * (t + 1));
      for (int k = 0; k < 3; ++k) std::swap(s.tris[3 * t + k], s.tris[3 * o + k]);
    }
    // Whether the scan's winner (keeping a triangle until one comes nearer
    // by more than the margin) is another than the first of the nearest.
    double low = 1e10, best = 1e10;
    int lowest = -1, winner = -1;
    for (int t = 0; t < s.ntris(); ++t) {
      const double sq = project_point_to_triangle_b_sq(P, s.points.data(), &s.tris[3 * t], nullptr, nullptr, nullptr,
                                                       nullptr);
      if (sq < low) low = sq, lowest = t;
      if (sq < best - 1e-10) best = sq, winner = t;
    }
    if (winner != lowest) ++not_nearest;
    SCOPED_TRACE(round);
    expect_scan(s, 0.0, {{P[0], P[1], P[2]}});
  }
  // The cases reach the margin: often another than the nearest wins.
  EXPECT_GT(not_nearest, 20);
}

// A triangle more than three margins beyond the nearest decides the winner:
// met first, it keeps the next one out, which lets the one after it in, which
// keeps the one after that out. Without it the winner would be triangle 3.
// The triangles face P along the axes, so that their boxes lie as far as
// they do; the second query starts from the winner of the first, and the
// boxes within a band above it leave the far one out at first.
TEST(NearestTriangleSearch, FarTriangleOfTheChainCounts) {
  const double P[3] = {0.5, 0.25, -0.75};
  const double above[5] = {3.2, 2.3, 1.5, 0.85, 0.0};  // times 1e-10, in index order
  const double axes[5][3] = {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}};
  Soup s;
  for (int i = 0; i < 5; ++i) add_facing(&s, P, axes[i], 0.75 + 1e-10 * above[i]);
  double nearest[3], alone[3];
  project_point_to_tris_sign(P, s.ntris(), s.points.data(), nullptr, s.tris.data(), nullptr, nullptr, nullptr, nearest,
                             nullptr);
  project_point_to_tris_sign(P, 1, s.points.data(), nullptr, &s.tris[12], nullptr, nullptr, nullptr, alone, nullptr);
  ASSERT_EQ(std::vector<double>(nearest, nearest + 3), std::vector<double>(alone, alone + 3));  // triangle 4 wins
  expect_scan(s, 0.0, {{P[0], P[1], P[2]}, {P[0], P[1], P[2]}});
}

// A degenerate triangle says so on standard error where the tree of boxes
// grown by the inflation offers it: when its grown box holds the point, and
// for every one of them when no grown box holds a triangle that the point
// projects onto (the scan of all triangles).
TEST(NearestTriangleSearch, DegenerateTrianglesSpeakAsTheTreeOffersThem) {
  std::mt19937_64 rng(5);
  const Soup s = odd_surface(rng, 0, 0.125);
  const double inflation = 0.05;
  std::vector<int> needles;
  for (int t = 0; t < s.ntris(); ++t) {
    const int *tri = &s.tris[3 * t];
    double n[3];
    if (triangle_normal(s.at(tri[0]), s.at(tri[1]), s.at(tri[2]), n) == 0 &&
        triangle_plane_frame_fails(s.at(tri[0]), s.at(tri[1]), s.at(tri[2])))
      needles.push_back(t);
  }
  ASSERT_FALSE(needles.empty());
  TriangleRegionContext grown{s.points.data(), s.tris.data(), inflation};
  auto holds = [&](int t, const double *P) {
    double lo[3], hi[3];
    ADT_triangle_region(t, lo, hi, &grown);
    for (int k = 0; k < 3; ++k)
      if (!(lo[k] <= P[k] && P[k] <= hi[k])) return false;
    return true;
  };
  NearestTriangleSearch search(s.ntris(), s.points.data(), s.tris.data(), s.neighbours_or_null(), inflation);
  std::uniform_real_distribution<double> around(-0.5, 2);
  for (int q = 0; q < 200; ++q) {
    double P[3] = {around(rng), around(rng), 0.5 * around(rng)};
    if (q % 4 == 0) {  // on a needle
      const double *V = s.at(s.tris[3 * needles[q % needles.size()]]);
      for (int k = 0; k < 3; ++k) P[k] = V[k];
    }
    std::size_t expected = 0;
    bool candidate = false;
    for (int t = 0; t < s.ntris(); ++t) {
      if (!holds(t, P)) continue;
      if (std::find(needles.begin(), needles.end(), t) != needles.end()) {
        ++expected;
      } else if (project_point_to_triangle_b_sq(P, s.points.data(), &s.tris[3 * t], nullptr, nullptr, nullptr,
                                                nullptr) < 1e10) {
        candidate = true;
      }
    }
    if (!candidate) expected += needles.size();
    testing::internal::CaptureStderr();
    search.signed_distance(P, nullptr, nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    std::size_t lines = 0;
    for (std::size_t at = said.find("Can not orthogonalized"); at != std::string::npos;
         at = said.find("Can not orthogonalized", at + 1))
      ++lines;
    EXPECT_EQ(lines, expected) << "query " << q << " at " << P[0] << " " << P[1] << " " << P[2];
  }
}

// Nothing to project on: no triangles, or only collapsed ones far beyond
// the scan's start.
TEST(NearestTriangleSearch, NoValue) {
  const double P[3] = {0.1, 0.2, 0.3};
  NearestTriangleSearch none(0, nullptr, nullptr, nullptr, 1.0);
  double nearest[3], vector[3];
  EXPECT_TRUE(std::isnan(none.signed_distance(P, nearest, vector)));
  EXPECT_TRUE(std::isnan(nearest[0]) && std::isnan(vector[2]));
  const double far[9] = {2e5, 0, 0, 2e5, 1, 0, 2e5, 0, 1};
  const int tri[3] = {0, 1, 2};
  NearestTriangleSearch beyond(1, far, tri, nullptr, 1.0);
  EXPECT_TRUE(std::isnan(beyond.signed_distance(P, nearest, vector)));
  const double Q[3] = {2e5 + 1, 0.25, 0.25};
  EXPECT_EQ(beyond.signed_distance(Q, nearest, vector), 1.0);
}
