#include "src/primary_geometry/line_crossing_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "src/primary_geometry/intersections.h"
#include "src/primary_geometry/surface_projection.h"

namespace {

// A triangle set: points (x, y, z each) and triangles (3 point indices each).
struct Soup {
  std::vector<double> points;
  std::vector<int> tris;
  int add(double x, double y, double z) {
    points.insert(points.end(), {x, y, z});
    return static_cast<int>(points.size() / 3) - 1;
  }
  const double *at(int p) const { return points.data() + 3 * p; }
  int ntris() const { return static_cast<int>(tris.size() / 3); }
};

// A surface as the programs meet it and the awkward cases besides: a noisy
// grid of n x n points around `origin` with spacing h, folded into a box-like
// shell by a second grid above it; triangles repeated on the same points and
// on copies of the points; slivers of skew 1e2 to 1e10 (both sides of the
// limit beyond which a triangle is scanned with every line); collapsed
// triangles (two points equal, three collinear points); and a few loose
// triangles in random places.
Soup surface(std::mt19937_64 &rng, int n, double origin, double h) {
  std::uniform_real_distribution<double> unit(0, 1);
  Soup s;
  for (double level : {0.0, 0.6 * n * h}) {
    const int first = static_cast<int>(s.points.size() / 3);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        s.add(origin + i * h, origin + j * h, origin + level + (unit(rng) < 0.3 ? 0.0 : 0.2 * h * unit(rng)));
    for (int i = 0; i + 1 < n; ++i)
      for (int j = 0; j + 1 < n; ++j) {
        const int a = first + i * n + j, b = a + n, c = b + 1, d = a + 1;
        if (unit(rng) < 0.5)
          s.tris.insert(s.tris.end(), {a, b, c, a, c, d});
        else
          s.tris.insert(s.tris.end(), {a, b, d, b, c, d});
      }
  }
  const int grid = s.ntris();
  std::uniform_int_distribution<int> pick(0, grid - 1);
  for (int k = 0; k < 6; ++k) {  // the same triangle again, on its points and on copies of them
    const int t = pick(rng);
    s.tris.insert(s.tris.end(), {s.tris[3 * t], s.tris[3 * t + 1], s.tris[3 * t + 2]});
    const int u = pick(rng);
    for (int c = 0; c < 3; ++c) {
      const double *p = s.at(s.tris[3 * u + c]);
      s.tris.push_back(s.add(p[0], p[1], p[2]));
    }
  }
  for (int e = 2; e <= 10; ++e) {  // slivers across the grid
    const double x = origin + unit(rng) * (n - 1) * h, y = origin + unit(rng) * (n - 1) * h, z = origin + h * unit(rng);
    const double len = (1 + unit(rng)) * h, skew = std::pow(10.0, -e);
    const int a = s.add(x, y, z), b = s.add(x + len, y + 0.3 * len, z), c = s.add(x + 0.5 * len, y + 0.15 * len, z + len * skew);
    s.tris.insert(s.tris.end(), {a, b, c});
  }
  for (int k = 0; k < 3; ++k) {  // collapsed triangles
    const int t = pick(rng);
    const int a = s.tris[3 * t], b = s.tris[3 * t + 1];
    const double *pa = s.at(a), *pb = s.at(b);
    s.tris.insert(s.tris.end(), {a, a, b});
    s.tris.insert(s.tris.end(), {a, b, s.add(0.5 * (pa[0] + pb[0]), 0.5 * (pa[1] + pb[1]), 0.5 * (pa[2] + pb[2]))});
  }
  for (int k = 0; k < 8; ++k) {  // loose triangles
    const int a = s.add(origin + n * h * unit(rng), origin + n * h * unit(rng), origin + n * h * unit(rng));
    const double *p = s.at(a);
    const double px = p[0], py = p[1], pz = p[2];
    s.tris.insert(s.tris.end(), {a, s.add(px + 2 * h * unit(rng), py + h * unit(rng), pz),
                                 s.add(px, py + 2 * h * unit(rng), pz + h * unit(rng))});
  }
  return s;
}

struct Query {
  double P[3], d[3];
};

// Lines of every kind that the search may get wrong: from the centroids of
// the triangles along their normals (as the height search asks), through
// corners and through points of sides of triangles in random directions,
// through grid points along the axes (several triangles met at one point),
// in the plane of a triangle, from far away and from the coordinate origin
// onto a corner, past everything, and at random.
std::vector<Query> queries(std::mt19937_64 &rng, const Soup &s, double origin, double size) {
  std::uniform_real_distribution<double> unit(0, 1), sym(-1, 1);
  std::uniform_int_distribution<int> pick(0, s.ntris() - 1);
  auto direction = [&](double *d) {
    for (int k = 0; k < 3; ++k) d[k] = sym(rng);
  };
  std::vector<Query> out;
  for (int k = 0; k < 60; ++k) {
    const int *t = s.tris.data() + 3 * pick(rng);
    const double *A = s.at(t[0]), *B = s.at(t[1]), *C = s.at(t[2]);
    Query q;
    double e1[3], e2[3];
    for (int i = 0; i < 3; ++i) {
      q.P[i] = (A[i] + B[i] + C[i]) * (1.0 / 3.0);
      e1[i] = B[i] - A[i];
      e2[i] = C[i] - A[i];
    }
    q.d[0] = e1[1] * e2[2] - e1[2] * e2[1];
    q.d[1] = e1[2] * e2[0] - e1[0] * e2[2];
    q.d[2] = e1[0] * e2[1] - e1[1] * e2[0];
    out.push_back(q);  // the normal line

    const double *V = s.at(t[k % 3]), *W = s.at(t[(k + 1) % 3]);
    const double along = k % 4 == 0 ? 0.5 : unit(rng), reach = sym(rng) * size;
    Query corner, side, plane;
    direction(corner.d);
    direction(side.d);
    for (int i = 0; i < 3; ++i) {
      corner.P[i] = V[i] + reach * corner.d[i];
      side.P[i] = V[i] + along * (W[i] - V[i]) + reach * side.d[i];
      plane.P[i] = s.at(t[(k + 2) % 3])[i];
      plane.d[i] = W[i] - V[i];
    }
    out.insert(out.end(), {corner, side, plane});

    Query axis{{V[0], V[1], V[2]}, {0, 0, 0}};
    axis.P[k % 3] += reach;
    axis.d[k % 3] = k % 2 == 0 ? 1.0 : -1.0;
    out.push_back(axis);

    Query far;
    direction(far.P);
    for (int i = 0; i < 3; ++i) {
      far.P[i] = origin + far.P[i] * 1e6 * size;
      far.d[i] = V[i] - far.P[i];
    }
    out.push_back(far);

    Query home;  // from near the coordinate origin, far from a surface that lies far from it
    direction(home.P);
    for (int i = 0; i < 3; ++i) {
      home.P[i] *= 1e-3;
      home.d[i] = V[i] - home.P[i];
    }
    out.push_back(home);

    Query past{{origin - size, origin - size, origin + unit(rng) * size}, {0, 0, 0}};
    past.d[k % 2] = 1;  // along the box's lower edge, outside it
    out.push_back(past);

    Query random;
    for (int i = 0; i < 3; ++i) random.P[i] = origin + unit(rng) * size;
    direction(random.d);
    out.push_back(random);
  }
  return out;
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Answer {
  double t, X[3], D[3];
  int index;
  bool operator==(const Answer &o) const {
    for (int k = 0; k < 3; ++k)
      if (!same_bits(X[k], o.X[k]) || !same_bits(D[k], o.D[k])) return false;
    return same_bits(t, o.t) && index == o.index;
  }
};

std::string show(const Answer &a) {
  char text[256];
  std::snprintf(text, sizeof text, "t %.17g index %d X %.17g %.17g %.17g D %.17g %.17g %.17g", a.t, a.index, a.X[0],
                a.X[1], a.X[2], a.D[0], a.D[1], a.D[2]);
  return text;
}

}  // namespace

// Every answer equals the full scan's bit for bit, with the same messages of
// the crossing test on standard error, on surfaces near the origin and far
// from it, coarse and fine.
TEST(LineCrossingSearch, AnswersAsTheFullScan) {
  struct Case {
    unsigned seed;
    int n;
    double origin, h;
  };
  const Case cases[] = {{1, 12, 0, 1}, {2, 20, -3, 0.05}, {3, 9, 1e3, 0.7}, {4, 16, 2e5, 1e-2}, {5, 7, -1e-3, 1e-4},
                        {6, 30, 0.5, 1e3}};
  int hits = 0, misses = 0, ties = 0;
  for (const Case &c : cases) {
    std::mt19937_64 rng(c.seed);
    const Soup s = surface(rng, c.n, c.origin, c.h);
    const std::vector<Query> lines = queries(rng, s, c.origin, c.n * c.h);
    std::vector<Answer> scanned(lines.size()), searched(lines.size());
    testing::internal::CaptureStderr();
    for (size_t i = 0; i < lines.size(); ++i) {
      Answer &a = scanned[i];
      a.t = project_point_to_tris_along_line_sign(lines[i].P, lines[i].d, s.ntris(), s.points.data(), nullptr,
                                                  s.tris.data(), nullptr, nullptr, a.X, a.D, &a.index);
    }
    const std::string scan_messages = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    LineCrossingSearch search(s.ntris(), s.points.data(), s.tris.data());
    for (size_t i = 0; i < lines.size(); ++i) {
      Answer &a = searched[i];
      a.t = search.nearest(lines[i].P, lines[i].d, a.X, a.D, &a.index);
    }
    const std::string search_messages = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(scan_messages.empty()) << "seed " << c.seed;
    EXPECT_EQ(search_messages, scan_messages) << "seed " << c.seed;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_TRUE(searched[i] == scanned[i]) << "seed " << c.seed << " line " << i << "\n search " << show(searched[i])
                                             << "\n scan   " << show(scanned[i]);
      if (scanned[i].index < 0) {
        ++misses;
        continue;
      }
      ++hits;
      // Another crossing at the same distance that the scan passed over.
      testing::internal::CaptureStderr();
      for (int t = scanned[i].index + 1; t < s.ntris(); ++t) {
        const int *v = s.tris.data() + 3 * t;
        double b[3], param;
        if (point_on_the_triangle_plane(s.at(v[0]), s.at(v[1]), s.at(v[2]), lines[i].P, lines[i].d, &b[0], &b[1],
                                        &b[2], &param) == 0 &&
            b[0] >= 0 && b[1] >= 0 && b[2] >= 0 && std::fabs(param) == std::fabs(scanned[i].t)) {
          ++ties;
          break;
        }
      }
      testing::internal::GetCapturedStderr();
    }
  }
  // The lines met all three outcomes.
  EXPECT_GT(hits, 500);
  EXPECT_GT(misses, 100);
  EXPECT_GT(ties, 100);
}

// Lines out of the range of the box margins (non-finite, huge, vanishing or
// almost vanishing directions) go to the full scan; no triangles at all
// answer NaN; a set with a triangle of non-finite points scans it with
// every line.
TEST(LineCrossingSearch, OddLinesAndSetsAnswerAsTheFullScan) {
  const double inf = INFINITY, nan = NAN;
  Soup s;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) s.add(i, j, 0);
  s.tris = {0, 3, 4, 0, 4, 1, 4, 5, 2, 4, 2, 1, 3, 6, 7, 3, 7, 4};
  const int far = s.add(inf, 0, 1), lost = s.add(nan, 1, 1), big = s.add(1e120, 2, 3);
  s.tris.insert(s.tris.end(), {far, 0, 1, lost, 1, 2, big, 5, 8});
  const Query lines[] = {
      {{1, 1, 5}, {0, 0, -1}},       {{1, 1, 5}, {0, 0, 0}},          {{1, 1, 5}, {1e-250, 0, -1}},
      {{1, 1, 5}, {0, 0, -1e-120}},  {{1, 1, 5}, {0, 0, -1e120}},     {{1e150, 1, 5}, {-1, 0, -1e-140}},
      {{inf, 1, 5}, {0, 0, -1}},     {{1, nan, 5}, {0, 0, -1}},       {{1, 1, 5}, {0, inf, -1}},
      {{0.5, 0.5, 0}, {0, 1, 0}},    {{2, 2, 1}, {0, 0, 1}},          {{-1, 0, 0}, {1, 0, 0}},
  };
  for (int ntris : {0, 6, s.ntris()}) {
    LineCrossingSearch search(ntris, s.points.data(), s.tris.data());
    for (const Query &q : lines) {
      Answer scanned, searched;
      testing::internal::CaptureStderr();
      scanned.t = project_point_to_tris_along_line_sign(q.P, q.d, ntris, s.points.data(), nullptr, s.tris.data(),
                                                        nullptr, nullptr, scanned.X, scanned.D, &scanned.index);
      const std::string scan_messages = testing::internal::GetCapturedStderr();
      testing::internal::CaptureStderr();
      searched.t = search.nearest(q.P, q.d, searched.X, searched.D, &searched.index);
      EXPECT_EQ(testing::internal::GetCapturedStderr(), scan_messages);
      EXPECT_TRUE(searched == scanned) << ntris << " triangles, line " << (&q - lines) << "\n search "
                                       << show(searched) << "\n scan   " << show(scanned);
    }
  }
}

// The crossing test rounds in a frame whose error grows with a triangle's
// skew (longest side over the height on it): it reports hits of lines that
// pass just outside a thin triangle, farther outside the thinner it is. Lines
// through points beyond the ends and the long side of slivers of skew 1 to
// 2e7 by 1e-17 to 1e-8 of their length, the slivers along the axes (their
// boxes as thin as they are): the search keeps every such hit.
TEST(LineCrossingSearch, KeepsHitsJustOutsideThinTriangles) {
  int outside = 0;
  for (double skew : {1.0, 1e3, 1e5, 1e6, 9e6, 2e7}) {
    std::mt19937_64 rng(static_cast<unsigned>(skew));
    std::uniform_real_distribution<double> unit(0, 1), sym(-1, 1);
    Soup s;
    struct Frame {
      double e[3], n[3], across[3];  // along the long side, towards the third corner, normal
    };
    std::vector<Frame> frames;
    for (int k = 0; k < 200; ++k) {
      // Along the axes, so that the box is as thin as the triangle.
      Frame f = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
      const int axis = k % 3;
      f.e[axis] = k % 2 == 0 ? 1 : -1;
      f.n[(axis + 1) % 3] = k % 4 < 2 ? 1 : -1;
      f.across[(axis + 2) % 3] = 1;
      double a[3];
      for (double &x : a) x = sym(rng);
      const double at = unit(rng);
      const int A = s.add(a[0], a[1], a[2]);
      const int B = s.add(a[0] + f.e[0], a[1] + f.e[1], a[2] + f.e[2]);
      const int C = s.add(a[0] + at * f.e[0] + f.n[0] / skew, a[1] + at * f.e[1] + f.n[1] / skew,
                          a[2] + at * f.e[2] + f.n[2] / skew);
      s.tris.insert(s.tris.end(), {A, B, C});
      frames.push_back(f);
    }
    std::vector<Query> lines;
    for (int q = 0; q < 6000; ++q) {
      const int t = q % s.ntris();
      const Frame &f = frames[static_cast<size_t>(t)];
      const double *A = s.at(s.tris[3 * t]);
      const double eps = std::pow(10.0, -17 + 9 * unit(rng)), along = unit(rng), reach = 2 * sym(rng);
      Query line;
      for (int i = 0; i < 3; ++i) line.d[i] = f.across[i] + 0.3 * sym(rng);
      for (int i = 0; i < 3; ++i) {
        const double beyond = q % 3 == 0 ? A[i] - eps * f.e[i]
                              : q % 3 == 1 ? A[i] + (1 + eps) * f.e[i]
                                           : A[i] + along * f.e[i] - eps * f.n[i];
        line.P[i] = beyond + reach * line.d[i];
      }
      lines.push_back(line);
    }
    LineCrossingSearch search(s.ntris(), s.points.data(), s.tris.data());
    for (size_t i = 0; i < lines.size(); ++i) {
      Answer scanned, searched;
      scanned.t = project_point_to_tris_along_line_sign(lines[i].P, lines[i].d, s.ntris(), s.points.data(), nullptr,
                                                        s.tris.data(), nullptr, nullptr, scanned.X, scanned.D,
                                                        &scanned.index);
      searched.t = search.nearest(lines[i].P, lines[i].d, searched.X, searched.D, &searched.index);
      EXPECT_TRUE(searched == scanned) << "skew " << skew << " line " << i << "\n search " << show(searched)
                                       << "\n scan   " << show(scanned);
      outside += scanned.index >= 0;
    }
  }
  EXPECT_GT(outside, 1000);
}
