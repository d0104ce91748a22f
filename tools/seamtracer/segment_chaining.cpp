/*
 * Chains segments given as point pairs into connected lines. contour_disconnected_components_line
 * sorts all segment ends by point. It joins the two ends at a point met exactly twice into one
 * pass-through node and gives every other end its own node. It then walks through pass-through
 * nodes, first from each end node to get open lines, then from any node still holding an end to
 * get cycles. contour_by_edge_sequence turns steps that already join end to start into a point
 * list.
 */
#include "tools/seamtracer/segment_chaining.h"

#include <algorithm>

namespace {

// A segment end: its point and the reference +(k + 1) for the from end of
// segment k, -(k + 1) for its to end.
struct End {
  int point;
  int ref;
};

// A node holds the one or two references of a point (second 0 at an end
// node); a junction gives each of its ends a node of its own.
struct Node {
  int point;
  int ref[2];
  bool end;
};

// Maps a reference to a slot of a 2n array: +(k + 1) goes to 2k, -(k + 1) to 2k + 1, e.g. +3 to 4
// and -3 to 5.
int ref_slot(int ref) { return ref > 0 ? 2 * (ref - 1) : 2 * (-ref - 1) + 1; }

}  // namespace

int contour_disconnected_components_line(int n, int *segments, int *ncomp, std::vector<int> *offsets,
                                         std::vector<int> *cyclic, std::vector<int> *order,
                                         std::vector<int> *dirs) {
  offsets->assign(1, 0);
  cyclic->clear();
  if (order) order->clear();
  if (dirs) dirs->clear();
  *ncomp = 0;
  if (n < 1) return 0;
  const size_t count = static_cast<size_t>(n);
  std::vector<End> ends(2 * count);
  for (size_t k = 0; k < count; ++k) {
    ends[2 * k] = {segments[2 * k], static_cast<int>(k) + 1};
    ends[2 * k + 1] = {segments[2 * k + 1], -(static_cast<int>(k) + 1)};
  }
  std::stable_sort(ends.begin(), ends.end(), [](const End &a, const End &b) { return a.point < b.point; });

  std::vector<Node> nodes;
  nodes.reserve(2 * count);
  std::vector<int> node_of(2 * count);  // node holding each reference, by ref_slot
  for (size_t start = 0; start < ends.size();) {
    size_t end = start + 1;
    while (end < ends.size() && ends[end].point == ends[start].point) ++end;
    // A point met once ends a line. A point met three or more times is a junction where lines
    // stop, so each of its ends becomes a separate end node.
    if (end - start >= 3 || end - start == 1) {
      for (size_t j = start; j < end; ++j) {
        node_of[ref_slot(ends[j].ref)] = static_cast<int>(nodes.size());
        nodes.push_back({ends[j].point, {ends[j].ref, 0}, true});
      }
    } else {
      node_of[ref_slot(ends[start].ref)] = node_of[ref_slot(ends[start + 1].ref)] = static_cast<int>(nodes.size());
      nodes.push_back({ends[start].point, {ends[start].ref, ends[start + 1].ref}, false});
    }
    start = end;
  }

  auto clear_ref = [&](int node, int ref) {
    Node &nd = nodes[node];
    if (nd.ref[0] == ref)
      nd.ref[0] = 0;
    else if (nd.ref[1] == ref)
      nd.ref[1] = 0;
  };
  auto remaining = [&](int node) { return nodes[node].ref[0] != 0 ? nodes[node].ref[0] : nodes[node].ref[1]; };

  std::vector<int> out(2 * count), out_order(count), out_dirs(count);
  size_t placed = 0;
  auto walk_from = [&](int node) {
    for (int ref = remaining(node); ref != 0; ref = remaining(node)) {
      // other is the node of the segment's opposite end. The direction is +1 when the segment is
      // left from its from end, keeping its stored direction, and -1 when walked reversed.
      const int k = (ref > 0 ? ref : -ref) - 1;
      const int other = node_of[ref_slot(-ref)];
      out[2 * placed] = nodes[node].point;
      out[2 * placed + 1] = nodes[other].point;
      out_order[placed] = k;
      out_dirs[placed] = ref > 0 ? 1 : -1;
      ++placed;
      // Clearing both ends marks the segment used, so a walk stops at an end node, and a cycle
      // stops on returning to its start.
      clear_ref(node, ref);
      clear_ref(other, -ref);
      node = other;
    }
  };
  const int nnodes = static_cast<int>(nodes.size());
  // Open lines from the end nodes, then cycles.
  for (int node = 0; node < nnodes; ++node) {
    // Skips end nodes already reached as the far end of an earlier line, so each open line is
    // written once, starting from its end that comes first in point order.
    if (!nodes[node].end || nodes[node].ref[0] == 0) continue;
    walk_from(node);
    offsets->push_back(static_cast<int>(placed));
    cyclic->push_back(0);
  }
  // Only pass-through nodes can still hold references here; the loop stops once every segment is
  // placed.
  for (int node = 0; node < nnodes && placed < count; ++node) {
    if (remaining(node) == 0) continue;
    walk_from(node);
    offsets->push_back(static_cast<int>(placed));
    cyclic->push_back(1);
  }
  // The segments are overwritten in walking order, possibly reversed; order and dirs map each step
  // back to its input segment.
  std::copy(out.begin(), out.end(), segments);
  *ncomp = static_cast<int>(cyclic->size());
  if (order) *order = std::move(out_order);
  if (dirs) *dirs = std::move(out_dirs);
  return 0;
}

// Each step must start where the previous one ended; otherwise npoints is -1 and 1 is returned.
// The from points are listed, plus the last to point unless it closes the line: (1,2),(2,3) give 1
// 2 3, and (1,2),(2,1) give 1 2.
int contour_by_edge_sequence(int n, const int *segments, int *npoints, std::vector<int> *points) {
  points->clear();
  for (int i = 1; i < n; ++i)
    if (segments[2 * i] != segments[2 * i - 1]) {
      *npoints = -1;
      return 1;
    }
  if (n < 1) {
    *npoints = 0;
    return 0;
  }
  for (int i = 0; i < n; ++i) points->push_back(segments[2 * i]);
  if (segments[0] != segments[2 * n - 1]) points->push_back(segments[2 * n - 1]);
  *npoints = static_cast<int>(points->size());
  return 0;
}
