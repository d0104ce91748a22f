#include "src/primary_geometry/nearest_triangle_search.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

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

// The squared distance from P to the box min .. max grown by `grow`.
double box_sq_distance(const double *P, const double *min, const double *max, double grow) {
  double sq = 0;
  for (int k = 0; k < 3; ++k) {
    const double below = (min[k] - grow) - P[k], above = P[k] - (max[k] + grow);
    const double gap = below > 0 ? below : above > 0 ? above : 0.0;
    sq += gap * gap;
  }
  return sq;
}

// The end of the band above a squared distance x: the smallest bound Q found
// from x + 3e-10 upwards whose margin below, as the scan rounds it, still
// lies above x; never above the scan's start. Triangles at x lie below the
// band's lower end Q - 1e-10, so they replace any triangle at Q or beyond.
double band_above(double x) {
  double Q = x + 3 * kScanMargin;
  while (!(Q - kScanMargin > x)) Q = std::nextafter(Q, kScanStart * 2);
  return std::min(Q, kScanStart);
}

}  // namespace

NearestTriangleSearch::NearestTriangleSearch(int ntris, const double *points, const int *tris, const int *neighbours,
                                             double inflation)
    : ntris_(ntris > 0 ? ntris : 0), points_(points), tris_(tris), neighbours_(neighbours), inflation_(inflation) {
  std::vector<int> boxed, others;
  boxed.reserve(static_cast<std::size_t>(ntris_));
  for (int t = 0; t < ntris_; ++t) {
    const int *tri = triangle_at(tris_, t);
    const double *V[3] = {point_at(points_, tri[0]), point_at(points_, tri[1]), point_at(points_, tri[2])};
    double n[3];
    // The projection turns to the sides only when the normal is missing.
    if (triangle_normal(V[0], V[1], V[2], n) == 0 && triangle_plane_frame_fails(V[0], V[1], V[2])) {
      needles_.push_back(t);
      continue;
    }
    others.push_back(t);
    if (in_range(V[0]) && in_range(V[1]) && in_range(V[2]))
      boxed.push_back(t);
    else
      always_.push_back(t);
  }
  TriangleRegionContext bare{points_, tris_, 0.0};
  boxes_.build(boxed, &bare, ADT_triangle_region);
  if (needles_.empty()) return;
  TriangleRegionContext grown{points_, tris_, inflation_};
  needle_boxes_.build(needles_, &grown, ADT_triangle_region);
  grown_boxes_.build(others, &grown, ADT_triangle_region);
}

double NearestTriangleSearch::project(const double *P, int tri) const {
  return project_point_to_triangle_b_sq(P, points_, triangle_at(tris_, tri), nullptr, nullptr, nullptr, nullptr);
}

void NearestTriangleSearch::walk(const double *P, double *cut, bool shrink) {
  const double point_margin = kPointMargin * largest_magnitude(P);
  auto take = [&](int tri) {
    const double sq = project(P, tri);
    if (!(sq < *cut)) return;  // beyond the band, or no projection: never the nearest
    found_.push_back({tri, sq});
    if (shrink) *cut = std::min(*cut, band_above(sq));
  };
  for (int tri : always_) take(tri);
  boxes_.walk_nearest_first(
      [&](const double *min, const double *max, double *near) {
        const double grow = point_margin + kBoxMargin * std::max(largest_magnitude(min), largest_magnitude(max));
        *near = box_sq_distance(P, min, max, grow);
        return true;
      },
      [&](double near) { return near * kShrink >= *cut; },
      [&](const BoxHierarchy::Entry &e) { take(e.item); });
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
  if (needles_.empty()) return;
  met_.clear();
  needle_boxes_.search(P, P, &met_);
  for (int tri : met_) project(P, tri);
  // The tree's candidates reach below the scan's start only through a
  // triangle that the projection works on.
  met_.clear();
  grown_boxes_.search(P, P, &met_);
  for (int tri : met_)
    if (project(P, tri) < kScanStart) return;
  for (int tri : needles_) project(P, tri);
}

double NearestTriangleSearch::signed_distance(const double *P, double *nearest, double *vector) {
  if (ntris_ < 1 || !in_range(P))
    return project_point_to_tris_sign(P, ntris_, points_, nullptr, tris_, nullptr, neighbours_, nullptr, nearest,
                                      vector);
  project_needles(P);
  const int winner = nearest_triangle(P);
  // The scan over the winner alone (or over nothing) gives its outputs.
  return project_point_to_tris_sign_list(P, winner >= 0 ? 1 : 0, points_, nullptr, tris_, nullptr, neighbours_,
                                         &winner, nearest, vector);
}
