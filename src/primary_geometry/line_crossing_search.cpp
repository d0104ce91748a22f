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

// Nodes of a tree over n entries: leaves of at most kLeafSize, halves of
// n / 2 and n - n / 2 above.
std::size_t node_count(std::size_t n) { return n <= kLeafSize ? 1 : 1 + node_count(n / 2) + node_count(n - n / 2); }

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

LineCrossingSearch::Box LineCrossingSearch::box(const Entry &e) const {
  const int *t = tris_ + 3 * static_cast<std::size_t>(e.tri);
  const double *A = points_ + 3 * static_cast<std::size_t>(t[0]), *B = points_ + 3 * static_cast<std::size_t>(t[1]),
               *C = points_ + 3 * static_cast<std::size_t>(t[2]);
  Box b;
  for (int k = 0; k < 3; ++k) {
    b.lo[k] = std::min(std::min(A[k], B[k]), C[k]) - e.grow;
    b.hi[k] = std::max(std::max(A[k], B[k]), C[k]) + e.grow;
  }
  b.scale = std::max(largest_magnitude(b.lo), largest_magnitude(b.hi));
  return b;
}

LineCrossingSearch::LineCrossingSearch(int ntris, const double *points, const int *tris)
    : ntris_(ntris > 0 ? ntris : 0), points_(points), tris_(tris) {
  std::vector<Key> keys;
  keys.reserve(static_cast<std::size_t>(ntris_));
  entries_.reserve(static_cast<std::size_t>(ntris_));
  for (int t = 0; t < ntris_; ++t) {
    double grow = 0;
    if (!skew_margin(t, &grow)) {
      always_.push_back(t);
      continue;
    }
    const Entry e = {t, grow};
    const Box b = box(e);
    Key key;
    for (int k = 0; k < 3; ++k) key.centre[k] = static_cast<float>(b.lo[k] + b.hi[k]);
    key.entry = static_cast<std::uint32_t>(entries_.size());
    keys.push_back(key);
    entries_.push_back(e);
  }
  if (keys.empty()) return;
  entries_.shrink_to_fit();
  nodes_.reserve(node_count(entries_.size()));
  std::vector<Entry> placed(entries_.size());
  build(keys.data(), keys.data() + keys.size(), keys.data(), &placed);
  entries_.swap(placed);
}

std::uint32_t LineCrossingSearch::build(Key *begin, Key *end, const Key *first, std::vector<Entry> *placed) {
  const auto at = static_cast<std::uint32_t>(nodes_.size());
  nodes_.push_back(Node{});
  const std::size_t n = static_cast<std::size_t>(end - begin);
  if (n <= kLeafSize) {
    const auto place = static_cast<std::uint32_t>(begin - first);
    Box all = box(entries_[begin->entry]);
    for (std::size_t i = 0; i < n; ++i) {
      const Entry &e = entries_[begin[i].entry];
      (*placed)[place + i] = e;
      const Box b = box(e);
      for (int k = 0; k < 3; ++k) {
        all.lo[k] = std::min(all.lo[k], b.lo[k]);
        all.hi[k] = std::max(all.hi[k], b.hi[k]);
      }
      all.scale = std::max(all.scale, b.scale);
    }
    nodes_[at] = Node{all, place, static_cast<std::uint32_t>(n)};
    return at;
  }
  // Halves at the median of the box centres along their widest spread.
  float lo[3] = {begin->centre[0], begin->centre[1], begin->centre[2]}, hi[3] = {lo[0], lo[1], lo[2]};
  for (const Key *key = begin + 1; key != end; ++key)
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], key->centre[k]);
      hi[k] = std::max(hi[k], key->centre[k]);
    }
  int axis = 0;
  for (int k = 1; k < 3; ++k)
    if (hi[k] - lo[k] > hi[axis] - lo[axis]) axis = k;
  Key *mid = begin + n / 2;
  std::nth_element(begin, mid, end, [axis](const Key &a, const Key &b) { return a.centre[axis] < b.centre[axis]; });
  build(begin, mid, first, placed);
  const std::uint32_t right = build(mid, end, first, placed);
  const Box &a = nodes_[at + 1].box, &b = nodes_[right].box;
  Box all;
  for (int k = 0; k < 3; ++k) {
    all.lo[k] = std::min(a.lo[k], b.lo[k]);
    all.hi[k] = std::max(a.hi[k], b.hi[k]);
  }
  all.scale = std::max(a.scale, b.scale);
  nodes_[at] = Node{all, right, 0};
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
        if (line->meets(box(entries_[i]), &near) && near <= line->reach) test(entries_[i].tri, line);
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
