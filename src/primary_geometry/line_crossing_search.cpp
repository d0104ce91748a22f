#include "src/primary_geometry/line_crossing_search.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "src/primary_geometry/intersections.h"
#include "src/primary_geometry/surface_projection.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The crossing test meets the line with the plane of a frame built on the
// longest side L of a triangle. Its rounding stays within a few units in the
// last place of |P|, of the triangle's coordinates and of L, except for the
// frame's skew, which grows as L / h (h the height over L). The margins below
// are some hundred times those bounds; a triangle whose skew L / h exceeds
// kMaxSkew (every degenerate triangle among them) is scanned with every line.
constexpr double kSkewMargin = 1e-12;   // times L * L / h, around each triangle
constexpr double kPointMargin = 4e-12;  // times the largest |coordinate| of P
constexpr double kBoxMargin = 8e-12;    // times the largest |coordinate| of a box
constexpr double kMaxSkew = 1e7;
// Coordinates and lengths whose squares and products neither overflow nor
// lose digits to underflow.
constexpr double kLargest = 1e100;
constexpr double kSmallest = 1e-100;
constexpr double kSmallestStep = 1e-200;  // a direction component, when not 0

double largest_magnitude(const double *v) {
  return std::max(std::max(std::fabs(v[0]), std::fabs(v[1])), std::fabs(v[2]));
}

bool all_finite(const double *v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

// Whether the line P + l d lies where the margins hold: finite, P within
// range, d neither vanishing nor huge, no component of d so small that its
// reciprocal overflows.
bool line_in_range(const double *P, const double *d) {
  if (!all_finite(P) || !all_finite(d) || largest_magnitude(P) > kLargest) return false;
  const double dmax = largest_magnitude(d);
  if (dmax < kSmallest || dmax > kLargest) return false;
  for (int k = 0; k < 3; ++k)
    if (d[k] != 0 && std::fabs(d[k]) < kSmallestStep) return false;
  return true;
}

}  // namespace

// The largest |coordinate| of a box's corners.
double box_scale(const double *min, const double *max) { return std::max(largest_magnitude(min), largest_magnitude(max)); }

bool LineCrossingSearch::Line::meets(const double *min, const double *max, double *near) const {
  const double m = margin + kBoxMargin * box_scale(min, max);
  double enter = -kInf, leave = kInf;
  for (int k = 0; k < 3; ++k) {
    const double below = (min[k] - m) - P[k], above = (max[k] + m) - P[k];
    if (d[k] == 0) {
      if (below > 0 || above < 0) return false;
      continue;
    }
    double l0 = below * inv[k], l1 = above * inv[k];
    if (l0 > l1) std::swap(l0, l1);
    enter = std::max(enter, l0);
    leave = std::min(leave, l1);
  }
  *near = enter > 0 ? enter : leave < 0 ? -leave : 0.0;
  return enter <= leave;
}

// The margin of a triangle's box for its skew; false when the triangle is
// to be tested with every line instead.
bool LineCrossingSearch::skew_margin(int tri, double *grow) const {
  const double *V[3];
  for (int c = 0; c < 3; ++c) {
    V[c] = points_ + 3 * static_cast<std::size_t>(tris_[3 * static_cast<std::size_t>(tri) + c]);
    if (!all_finite(V[c]) || largest_magnitude(V[c]) > kLargest) return false;
  }
  double side[3][3], longest_sq = 0;
  for (int c = 0; c < 3; ++c) {
    for (int k = 0; k < 3; ++k) side[c][k] = V[(c + 1) % 3][k] - V[c][k];
    longest_sq = std::max(longest_sq, side[c][0] * side[c][0] + side[c][1] * side[c][1] + side[c][2] * side[c][2]);
  }
  const double cross[3] = {side[0][1] * side[2][2] - side[0][2] * side[2][1],
                           side[0][2] * side[2][0] - side[0][0] * side[2][2],
                           side[0][0] * side[2][1] - side[0][1] * side[2][0]};
  const double area2 = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]);
  const double longest = std::sqrt(longest_sq);
  // L / h = L^2 / (twice the area); NaN or infinite for a collapsed triangle.
  const double skew = longest_sq / area2;
  if (!(longest >= kSmallest && skew <= kMaxSkew)) return false;
  *grow = kSkewMargin * skew * longest;
  return true;
}

namespace {

struct GrownBoxes {
  const double *points;
  const int *tris;
  const double *grow;
};

// The box of triangle `tri` grown by its margin.
int grown_triangle_box(int tri, double *min, double *max, void *user) {
  const GrownBoxes *g = static_cast<const GrownBoxes *>(user);
  const int *t = g->tris + 3 * static_cast<std::size_t>(tri);
  const double *A = g->points + 3 * static_cast<std::size_t>(t[0]), *B = g->points + 3 * static_cast<std::size_t>(t[1]),
               *C = g->points + 3 * static_cast<std::size_t>(t[2]);
  const double grow = g->grow[tri];
  for (int k = 0; k < 3; ++k) {
    min[k] = std::min(std::min(A[k], B[k]), C[k]) - grow;
    max[k] = std::max(std::max(A[k], B[k]), C[k]) + grow;
  }
  return 0;
}

}  // namespace

LineCrossingSearch::LineCrossingSearch(int ntris, const double *points, const int *tris)
    : ntris_(ntris > 0 ? ntris : 0), points_(points), tris_(tris) {
  grow_.assign(static_cast<std::size_t>(ntris_), 0.0);
  std::vector<int> boxed;
  boxed.reserve(static_cast<std::size_t>(ntris_));
  for (int t = 0; t < ntris_; ++t) {
    if (skew_margin(t, &grow_[t]))
      boxed.push_back(t);
    else
      always_.push_back(t);
  }
  GrownBoxes grown = {points_, tris_, grow_.data()};
  boxes_.build(boxed, &grown, grown_triangle_box);
}

// The crossing test of the scan; a hit nearer than the best so far, or as
// near on a lower triangle, becomes the best.
void LineCrossingSearch::test(int tri, Line *line) const {
  const int *t = tris_ + 3 * static_cast<std::size_t>(tri);
  const double *A = points_ + 3 * static_cast<std::size_t>(t[0]), *B = points_ + 3 * static_cast<std::size_t>(t[1]),
               *C = points_ + 3 * static_cast<std::size_t>(t[2]);
  double b[3], param;
  if (point_on_the_triangle_plane(A, B, C, line->P, line->d, &b[0], &b[1], &b[2], &param) != 0) return;
  if (!(b[0] >= 0 && b[1] >= 0 && b[2] >= 0)) return;
  const double reach = std::fabs(param);
  if (reach < line->reach || (reach == line->reach && tri < line->best)) {
    line->best = tri;
    line->reach = reach;
  }
}

double LineCrossingSearch::nearest(const double *P, const double *d, double *X, double *D, int *index) {
  if (!line_in_range(P, d))
    return project_point_to_tris_along_line_sign(P, d, ntris_, points_, nullptr, tris_, nullptr, nullptr, X, D, index);
  Line line;
  for (int k = 0; k < 3; ++k) {
    line.P[k] = P[k];
    line.d[k] = d[k];
    line.inv[k] = d[k] == 0 ? 0.0 : 1.0 / d[k];
  }
  line.margin = kPointMargin * largest_magnitude(P);
  line.reach = kInf;
  for (int tri : always_) test(tri, &line);
  // Nearer boxes first; a box whose nearest point lies farther along the
  // line than the best hit so far holds no better one (a hit's parameter
  // lies within the box's, its rounding within the margins).
  boxes_.walk_nearest_first(
      [&line](const double *min, const double *max, double *near) { return line.meets(min, max, near); },
      [&line](double near) { return near > line.reach; },
      [this, &line](const BoxHierarchy::Entry &e) { test(e.item, &line); });
  // The scan over the winner alone (or over nothing) gives its outputs.
  const int n = line.best >= 0 ? 1 : 0;
  const int *winner = n > 0 ? tris_ + 3 * static_cast<std::size_t>(line.best) : tris_;
  int at = -1;
  const double t = project_point_to_tris_along_line_sign(P, d, n, points_, nullptr, winner, nullptr, nullptr, X, D, &at);
  if (index != nullptr) *index = at >= 0 ? line.best : -1;
  return t;
}
