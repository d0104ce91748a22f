#include "src/primary_geometry/line_crossing_search.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "src/primary_geometry/intersections.h"
#include "src/primary_geometry/surface_projection.h"

namespace {

constexpr std::size_t kLeafSize = 4;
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

bool LineCrossingSearch::Line::meets(const Box &b, double *near) const {
  const double m = margin + kBoxMargin * b.scale;
  double enter = -kInf, leave = kInf;
  for (int k = 0; k < 3; ++k) {
    const double below = (b.lo[k] - m) - P[k], above = (b.hi[k] + m) - P[k];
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

// The box of a triangle grown by its skew margin; false when the triangle
// is to be scanned with every line instead.
bool LineCrossingSearch::grown_box(int tri, Entry *e) const {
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
  const double grow = kSkewMargin * skew * longest;
  for (int k = 0; k < 3; ++k) {
    e->box.lo[k] = std::min({V[0][k], V[1][k], V[2][k]}) - grow;
    e->box.hi[k] = std::max({V[0][k], V[1][k], V[2][k]}) + grow;
  }
  e->box.scale = std::max(largest_magnitude(e->box.lo), largest_magnitude(e->box.hi));
  e->tri = tri;
  return true;
}

LineCrossingSearch::LineCrossingSearch(int ntris, const double *points, const int *tris)
    : ntris_(ntris > 0 ? ntris : 0), points_(points), tris_(tris) {
  for (int t = 0; t < ntris_; ++t) {
    Entry e;
    if (grown_box(t, &e))
      entries_.push_back(e);
    else
      always_.push_back(t);
  }
  if (!entries_.empty()) build(entries_.data(), entries_.data() + entries_.size());
}

std::uint32_t LineCrossingSearch::build(Entry *begin, Entry *end) {
  const auto at = static_cast<std::uint32_t>(nodes_.size());
  nodes_.push_back(Node{});
  const std::size_t n = static_cast<std::size_t>(end - begin);
  if (n <= kLeafSize) {
    Box box = begin->box;
    for (const Entry *e = begin + 1; e != end; ++e) {
      for (int k = 0; k < 3; ++k) {
        box.lo[k] = std::min(box.lo[k], e->box.lo[k]);
        box.hi[k] = std::max(box.hi[k], e->box.hi[k]);
      }
      box.scale = std::max(box.scale, e->box.scale);
    }
    nodes_[at] = Node{box, static_cast<std::uint32_t>(begin - entries_.data()), static_cast<std::uint32_t>(n)};
    return at;
  }
  // Halves at the median of the box centres along their widest spread.
  double lo[3] = {kInf, kInf, kInf}, hi[3] = {-kInf, -kInf, -kInf};
  for (const Entry *e = begin; e != end; ++e)
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], e->box.lo[k] + e->box.hi[k]);
      hi[k] = std::max(hi[k], e->box.lo[k] + e->box.hi[k]);
    }
  int axis = 0;
  for (int k = 1; k < 3; ++k)
    if (hi[k] - lo[k] > hi[axis] - lo[axis]) axis = k;
  Entry *mid = begin + n / 2;
  std::nth_element(begin, mid, end, [axis](const Entry &a, const Entry &b) {
    return a.box.lo[axis] + a.box.hi[axis] < b.box.lo[axis] + b.box.hi[axis];
  });
  build(begin, mid);
  const std::uint32_t right = build(mid, end);
  const Box &a = nodes_[at + 1].box, &b = nodes_[right].box;
  Box box;
  for (int k = 0; k < 3; ++k) {
    box.lo[k] = std::min(a.lo[k], b.lo[k]);
    box.hi[k] = std::max(a.hi[k], b.hi[k]);
  }
  box.scale = std::max(a.scale, b.scale);
  nodes_[at] = Node{box, right, 0};
  return at;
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

// Depth first through the boxes that the line meets, the nearer child first;
// a box whose nearest point lies farther along the line than the best hit so
// far holds no better one (a hit's parameter lies within the box's, its
// rounding within the margins).
void LineCrossingSearch::descend(Line *line) const {
  if (nodes_.empty()) return;
  struct Waiting {
    std::uint32_t node;
    double near;
  };
  // A node waits on the stack beside each node taken on the way down: fewer
  // than 64 below 2^32 entries.
  Waiting stack[64];
  int top = 0;
  double near = 0;
  if (line->meets(nodes_[0].box, &near)) stack[top++] = {0, near};
  while (top > 0) {
    const Waiting w = stack[--top];
    if (w.near > line->reach) continue;
    const Node &node = nodes_[w.node];
    if (node.count > 0) {
      for (std::uint32_t i = node.first; i < node.first + node.count; ++i)
        if (line->meets(entries_[i].box, &near) && near <= line->reach) test(entries_[i].tri, line);
      continue;
    }
    double near_left = 0, near_right = 0;
    const bool left = line->meets(nodes_[w.node + 1].box, &near_left);
    const bool right = line->meets(nodes_[node.first].box, &near_right);
    const Waiting l = {w.node + 1, near_left}, r = {node.first, near_right};
    if (left && right) {
      stack[top++] = near_left <= near_right ? r : l;
      stack[top++] = near_left <= near_right ? l : r;
    } else if (left) {
      stack[top++] = l;
    } else if (right) {
      stack[top++] = r;
    }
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
  descend(&line);
  // The scan over the winner alone (or over nothing) gives its outputs.
  const int n = line.best >= 0 ? 1 : 0;
  const int *winner = n > 0 ? tris_ + 3 * static_cast<std::size_t>(line.best) : tris_;
  int at = -1;
  const double t = project_point_to_tris_along_line_sign(P, d, n, points_, nullptr, winner, nullptr, nullptr, X, D, &at);
  if (index != nullptr) *index = at >= 0 ? line.best : -1;
  return t;
}
