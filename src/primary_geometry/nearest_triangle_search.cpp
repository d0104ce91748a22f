#include "src/primary_geometry/nearest_triangle_search.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>

#include "src/primary_geometry/intersections.h"
#include "src/primary_geometry/plc_regions.h"
#include "src/primary_geometry/point_projection.h"
#include "src/primary_geometry/surface_projection.h"
#include "utils/triangle_measures.h"

namespace {

// The scan starts from this squared distance: a triangle is taken only when
// nearer, by more than the margin, than the best so far.
constexpr double kScanStart = 1e10;
constexpr double kScanMargin = 1e-10;

// The projection's nearest point lies in its triangle's box up to a few
// units in the last place of the corners' coordinates, and the squared
// distance to it is rounded by a few more of |P| and of the distance. Boxes
// grow by some thousand times that; the squared distance to a grown box is
// shrunk by a relative part as well.
constexpr double kBoxMargin = 1e-12;    // times the largest |coordinate| of a box
constexpr double kPointMargin = 1e-12;  // times the largest |coordinate| of P
constexpr double kShrink = 1 - 1e-12;
// A triangle of fair shape is projected only when the estimate of its
// squared distance, shrunk by a millionth and less a part of the squared
// coordinates, comes below the bound: far more than the estimate's rounding.
constexpr double kMaxSkew = 1e3;
constexpr double kEstimateShrink = 1 - 1e-6;
constexpr double kEstimateSlack = 1e-12;
// Coordinates whose estimates neither overflow nor lose digits.
constexpr double kEstimateRange = 1e30;
// Coordinates whose squares and products neither overflow nor lose digits.
constexpr double kLargest = 1e100;

double largest_magnitude(const double *v) {
  return std::max(std::max(std::fabs(v[0]), std::fabs(v[1])), std::fabs(v[2]));
}

bool in_range(const double *v) {
  return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]) && largest_magnitude(v) <= kLargest;
}

const double *point_at(const double *points, int p) { return points + 3 * static_cast<std::size_t>(p); }
const int *triangle_at(const int *tris, int t) { return tris + 3 * static_cast<std::size_t>(t); }

// The end of the band above a squared distance x: the smallest bound Q found
// from x + 3e-10 upwards whose margin below, as the scan rounds it, still
// lies above x; never above the scan's start. Triangles at x lie below the
// band's lower end Q - 1e-10, so they replace any triangle at Q or beyond.
double band_above(double x) {
  double Q = x + 3 * kScanMargin;
  while (!(Q - kScanMargin > x)) Q = std::nextafter(Q, kScanStart * 2);
  return std::min(Q, kScanStart);
}

// The squared distance from P to the nearest point of the triangle A B C by
// its Voronoi regions, in few operations. On a triangle of fair shape it lies
// within a small part of the squared distance (plus a part of the squared
// coordinates) of the projection's; the projection decides.
double closest_point_sq(const double *P, const double *A, const double *B, const double *C) {
  double ab[3], ac[3], ap[3], bp[3], cp[3], X[3];
  for (int k = 0; k < 3; ++k) {
    ab[k] = B[k] - A[k];
    ac[k] = C[k] - A[k];
    ap[k] = P[k] - A[k];
    bp[k] = P[k] - B[k];
    cp[k] = P[k] - C[k];
  }
  auto dot = [](const double *u, const double *v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; };
  auto at = [&](const double *O, const double *u, double s) {
    for (int k = 0; k < 3; ++k) X[k] = P[k] - (O[k] + s * u[k]);
    return dot(X, X);
  };
  const double d1 = dot(ab, ap), d2 = dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return dot(ap, ap);
  const double d3 = dot(ab, bp), d4 = dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return dot(bp, bp);
  const double vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return at(A, ab, d1 / (d1 - d3));
  const double d5 = dot(ab, cp), d6 = dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return dot(cp, cp);
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return at(A, ac, d2 / (d2 - d6));
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) {
    const double bc[3] = {C[0] - B[0], C[1] - B[1], C[2] - B[2]};
    return at(B, bc, (d4 - d3) / ((d4 - d3) + (d5 - d6)));
  }
  const double inv = 1 / (va + vb + vc), v = vb * inv, w = vc * inv;
  for (int k = 0; k < 3; ++k) X[k] = P[k] - (A[k] + ab[k] * v + ac[k] * w);
  return dot(X, X);
}

// Whether a triangle is of fair shape: its longest side at most kMaxSkew
// times its height over that side.
bool fair_shape(const double *A, const double *B, const double *C) {
  double u[3], v[3], w[3];
  for (int k = 0; k < 3; ++k) {
    u[k] = B[k] - A[k];
    v[k] = C[k] - A[k];
    w[k] = C[k] - B[k];
  }
  const double cross[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  const double area2 = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]);
  const double longest_sq = std::max({u[0] * u[0] + u[1] * u[1] + u[2] * u[2], v[0] * v[0] + v[1] * v[1] + v[2] * v[2],
                                      w[0] * w[0] + w[1] * w[1] + w[2] * w[2]});
  // L / h = L^2 / (twice the area).
  return area2 > 0 && longest_sq <= kMaxSkew * area2;
}

}  // namespace

NearestTriangleSearch::NearestTriangleSearch(int ntris, const double *points, const int *tris, const int *neighbours,
                                             double inflation)
    : ntris_(ntris > 0 ? ntris : 0), points_(points), tris_(tris), neighbours_(neighbours), inflation_(inflation) {
  auto built = std::make_shared<Built>();
  Built &b = *built;
  std::vector<int> boxed, others;
  boxed.reserve(static_cast<std::size_t>(ntris_));
  b.shaped.assign(static_cast<std::size_t>(ntris_), 0);
  prepared_.assign(kPreparedSlots, Prepared{-1, false, {0, 0, 0}, {}});
  for (int t = 0; t < ntris_; ++t) {
    const int *tri = triangle_at(tris_, t);
    const double *V[3] = {point_at(points_, tri[0]), point_at(points_, tri[1]), point_at(points_, tri[2])};
    double n[3];
    // The projection turns to the sides only when the normal is missing.
    if (triangle_normal(V[0], V[1], V[2], n) == 0 && triangle_plane_frame_fails(V[0], V[1], V[2])) {
      b.needles.push_back(t);
      continue;
    }
    others.push_back(t);
    if (in_range(V[0]) && in_range(V[1]) && in_range(V[2])) {
      boxed.push_back(t);
      const bool small = std::max({largest_magnitude(V[0]), largest_magnitude(V[1]), largest_magnitude(V[2])}) <=
                         kEstimateRange;
      b.shaped[t] = small && fair_shape(V[0], V[1], V[2]) ? 1 : 0;
      for (int c = 0; c < 3; ++c) b.scale = std::max(b.scale, largest_magnitude(V[c]));
    } else {
      b.always.push_back(t);
    }
  }
  TriangleRegionContext bare{points_, tris_, 0.0};
  b.boxes.build(boxed, &bare, ADT_triangle_region);
  if (!b.needles.empty()) {
    TriangleRegionContext grown{points_, tris_, inflation_};
    b.needle_boxes.build(b.needles, &grown, ADT_triangle_region);
    b.grown_boxes.build(others, &grown, ADT_triangle_region);
  }
  built_ = std::move(built);
}

const NearestTriangleSearch::Prepared &NearestTriangleSearch::prepared(int tri) {
  Prepared &p = prepared_[static_cast<std::size_t>(tri) % kPreparedSlots];
  if (p.tri == tri) return p;
  const int *t = triangle_at(tris_, tri);
  const double *V[3] = {point_at(points_, t[0]), point_at(points_, t[1]), point_at(points_, t[2])};
  p.tri = tri;
  p.framed = triangle_normal(V[0], V[1], V[2], p.normal) == 0 && triangle_plane_frame(V[0], V[1], V[2], &p.frame);
  return p;
}

double NearestTriangleSearch::project(const double *P, int tri) {
  const Prepared &p = prepared(tri);
  const int *t = triangle_at(tris_, tri);
  // A triangle without both goes the projection's own way, messages and all.
  if (!p.framed) return project_point_to_triangle_b_sq(P, points_, t, nullptr, nullptr, nullptr, nullptr);
  const double *V[3] = {point_at(points_, t[0]), point_at(points_, t[1]), point_at(points_, t[2])};
  return project_point_to_framed_triangle_sq(P, V, p.normal, p.frame);
}

void NearestTriangleSearch::walk(const double *P, double *cut, bool shrink) {
  const Built &b = *built_;
  // Every box grows by the margin of the largest box coordinate of all.
  const double grow = kPointMargin * largest_magnitude(P) + kBoxMargin * b.scale;
  const double reach = largest_magnitude(P) + b.scale;
  const double slack = kEstimateSlack * reach * reach;
  const bool estimate = largest_magnitude(P) <= kEstimateRange;
  auto take = [&](int tri) {
    if (estimate && b.shaped[tri] && estimate_sq(P, tri) * kEstimateShrink > *cut + slack) return;
    const double sq = project(P, tri);
    if (!(sq < *cut)) return;  // beyond the band, or no projection: never the nearest
    found_.push_back({tri, sq});
    if (shrink) *cut = std::min(*cut, band_above(sq));
  };
  for (int tri : b.always) take(tri);
  if (previous_ >= 0) take(previous_);
  b.boxes.walk_nearest_to(
      P, grow, [&](double near) { return near * kShrink >= *cut; },
      [&](const BoxHierarchy::Entry &e) {
        if (e.item != previous_) take(e.item);
      });
}

double NearestTriangleSearch::estimate_sq(const double *P, int tri) const {
  const int *t = triangle_at(tris_, tri);
  return closest_point_sq(P, point_at(points_, t[0]), point_at(points_, t[1]), point_at(points_, t[2]));
}

int NearestTriangleSearch::nearest_triangle(const double *P) {
  found_.clear();
  double cut = kScanStart;
  walk(P, &cut, true);
  // Every triangle below the cut has been projected. When none lies within
  // the margin below it, the triangles beyond it can neither replace one
  // below it nor keep one out, and the scan of those below in index order is
  // the scan of all.
  for (;;) {
    const double low = cut - kScanMargin;
    bool straddles = false;
    double straddling = 0;
    for (const Found &f : found_)
      if (f.sq >= low && f.sq < cut) {
        straddling = straddles ? std::max(straddling, f.sq) : f.sq;
        straddles = true;
      }
    if (!straddles) break;
    cut = band_above(straddling);
    found_.clear();
    walk(P, &cut, false);
  }
  std::sort(found_.begin(), found_.end(), [](const Found &a, const Found &b) { return a.tri < b.tri; });
  double best = kScanStart;
  int nearest = -1;
  for (const Found &f : found_)
    if (f.sq < best - kScanMargin) {
      best = f.sq;
      nearest = f.tri;
    }
  return nearest;
}

void NearestTriangleSearch::project_needles(const double *P) {
  const Built &b = *built_;
  if (b.needles.empty()) return;
  met_.clear();
  b.needle_boxes.search(P, P, &met_);
  for (int tri : met_) project(P, tri);
  // The tree's candidates reach below the scan's start only through a
  // triangle that the projection works on.
  met_.clear();
  b.grown_boxes.search(P, P, &met_);
  for (int tri : met_)
    if (project(P, tri) < kScanStart) return;
  for (int tri : b.needles) project(P, tri);
}

double NearestTriangleSearch::signed_distance(const double *P, double *nearest, double *vector) {
  if (ntris_ < 1 || !in_range(P))
    return project_point_to_tris_sign(P, ntris_, points_, nullptr, tris_, nullptr, neighbours_, nullptr, nearest,
                                      vector);
  project_needles(P);
  const int winner = nearest_triangle(P);
  if (winner >= 0) previous_ = winner;
  // The scan over the winner alone (or over nothing) gives its outputs.
  return project_point_to_tris_sign_list(P, winner >= 0 ? 1 : 0, points_, nullptr, tris_, nullptr, neighbours_,
                                         &winner, nearest, vector);
}
