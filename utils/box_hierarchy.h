#pragma once
// BoxHierarchy: a bounding-volume hierarchy over the axis-aligned 3D boxes of
// chosen items, for many small queries among boxes that overlap a lot (face
// boxes grown by a common margin, where the Adt piles straddling boxes into
// long chains). The items are halved recursively at the median of their box
// centres along the widest axis, down to leaves of a few items; every node
// keeps the union of its items' boxes in floats rounded outward, every item
// its exact box. A query reports exactly the items whose box meets the closed
// query box, each once: the items an Adt over the same boxes reports, in the
// hierarchy's own order.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "utils/adt.h"
#include "utils/box_distance.h"

class BoxHierarchy {
 public:
  // Items of a leaf, at most.
  static constexpr std::size_t kLeafSize = 8;
  // An item with its box, ordered per axis.
  struct Entry {
    double min[3];
    double max[3];
    int item;
    // The closed test of the Adt: on every axis lo <= max and min <= hi.
    bool meets(const double *lo, const double *hi) const {
      return lo[0] <= max[0] && min[0] <= hi[0] && lo[1] <= max[1] && min[1] <= hi[1] && lo[2] <= max[2] &&
             min[2] <= hi[2];
    }
  };

  // Builds over the given items; the callback writes each item's box, either
  // order per axis (a pair is swapped only when its first value is greater,
  // as the Adt does). An item whose box holds NaN is left out: no closed
  // query meets it.
  void build(const std::vector<int> &items, void *user, AdtRegionCallback callback);
  // Appends to *out the items whose box meets the closed box spanned by the
  // corners a and b (each axis ordered as the boxes are).
  void search(const double *a, const double *b, std::vector<int> *out) const;
  // The same, as pointers to the held entries (valid until the next build).
  void search(const double *a, const double *b, std::vector<const Entry *> *out) const;
  // Number of items held, and the held entries in the hierarchy's order
  // (the entries that searches point to).
  std::size_t size() const { return entries_.size(); }
  const Entry *entries() const { return entries_.data(); }

  // Walks the hierarchy nearer boxes first, for a search whose bound tightens
  // as it goes. reach(min, max, &near) says whether a box is to be entered
  // and how near it lies (node boxes are given rounded outward, item boxes
  // exactly); a node is passed over when beyond(near) holds by the time it is
  // taken, an item when beyond(near) holds at its turn; visit(entry) takes
  // every other item whose box reach accepts.
  template <class Reach, class Beyond, class Visit>
  void walk_nearest_first(Reach reach, Beyond beyond, Visit visit) const;

  // The same walk for a point P: every box grown by `grow` on each side
  // lies at the squared distance from P summed over the axes in order (the
  // gap along an axis the greater of (min - grow) - P, P - (max + grow) and
  // 0). `beyond` must hold for every distance from the first that it holds
  // for, infinity included; a node is then neither taken nor kept waiting.
  template <class Beyond, class Visit>
  void walk_nearest_to(const double *P, double grow, Beyond beyond, Visit visit) const;

 private:
  template <class Visit>
  void visit_meeting(const double *a, const double *b, Visit visit) const;
  struct SplitKey {
    float centre[3];   // twice the box centre
    std::uint32_t at;  // the item's place in the list given
  };
  // Orders keys[begin, end) so that every node's half holds its items.
  void split(std::size_t begin, std::size_t end, SplitKey *keys);
  // Fills the boxes of a node and of the nodes below it.
  void bound(std::size_t node, std::size_t begin, std::size_t end);
  std::vector<Entry> entries_;  // in leaf order
  std::vector<float> nodes_;    // min[3], max[3] per node; node k has children 2k + 1 and 2k + 2
  // The nodes a walk tests together below a node with children: its
  // children, with each child that has children of its own replaced by
  // those. Up to four, their boxes as doubles axis by axis in two pairs of
  // lanes; a missing one lies nowhere (its box is empty and infinitely far).
  struct Fan {
    box_distance::Pair min[2][3];  // nodes 0, 1 and nodes 2, 3, axis by axis
    box_distance::Pair max[2][3];
    std::uint32_t node[4];
  };
  std::vector<Fan> fans_;
  std::vector<std::uint32_t> fan_of_;  // per node with children, the place of its fan
  // The items of each node, [begin, end) in entries_.
  std::vector<std::uint32_t> begins_, ends_;
  void add_fan(std::size_t node);
  void lay_out_fans();
};

template <class Reach, class Beyond, class Visit>
void BoxHierarchy::walk_nearest_first(Reach reach, Beyond beyond, Visit visit) const {
  if (entries_.empty()) return;
  auto node_reach = [&](std::size_t node, double *near) {
    const float *b = &nodes_[6 * node];
    const double min[3] = {b[0], b[1], b[2]}, max[3] = {b[3], b[4], b[5]};
    return reach(min, max, near);
  };
  // One node waits on the stack beside each node taken on the way down;
  // there are fewer than 40 levels below 2^31 items.
  struct Frame {
    std::size_t node, begin, end;
    double near;
  };
  Frame stack[64];
  int top = 0;
  double near = 0;
  if (node_reach(0, &near)) stack[top++] = {0, 0, entries_.size(), near};
  while (top > 0) {
    const Frame f = stack[--top];
    if (beyond(f.near)) continue;
    if (f.end - f.begin <= kLeafSize) {
      for (std::size_t i = f.begin; i < f.end; ++i)
        if (reach(entries_[i].min, entries_[i].max, &near) && !beyond(near)) visit(entries_[i]);
      continue;
    }
    const std::size_t mid = f.begin + (f.end - f.begin) / 2;
    double near_left = 0, near_right = 0;
    const bool left = node_reach(2 * f.node + 1, &near_left), right = node_reach(2 * f.node + 2, &near_right);
    const Frame l = {2 * f.node + 1, f.begin, mid, near_left}, r = {2 * f.node + 2, mid, f.end, near_right};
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

template <class Beyond, class Visit>
void BoxHierarchy::walk_nearest_to(const double *P, double grow, Beyond beyond, Visit visit) const {
  if (entries_.empty()) return;
  using box_distance::Pair;
  const Pair p[3] = {box_distance::both(P[0]), box_distance::both(P[1]), box_distance::both(P[2])};
  const Pair g = box_distance::both(grow);
  // The squared distances to two boxes at once, lane by lane.
  auto sq_distances = [&](const Pair *min, const Pair *max) {
    Pair sq = box_distance::squared_gap(min[0], max[0], p[0], g);
    sq = box_distance::add(sq, box_distance::squared_gap(min[1], max[1], p[1], g));
    return box_distance::add(sq, box_distance::squared_gap(min[2], max[2], p[2], g));
  };
  auto sq_distance = [&](const double *min, const double *max) {
    double sq = box_distance::squared_gap(min[0], max[0], P[0], grow);
    sq += box_distance::squared_gap(min[1], max[1], P[1], grow);
    sq += box_distance::squared_gap(min[2], max[2], P[2], grow);
    return sq;
  };
  struct Frame {
    double near;
    std::size_t node;
  };
  // Fewer than 20 fans on the way down below 2^31 items, three nodes
  // waiting beside each.
  Frame stack[80];
  int top = 0;
  {
    const float *b = nodes_.data();
    const double min[3] = {b[0], b[1], b[2]}, max[3] = {b[3], b[4], b[5]};
    const double near = sq_distance(min, max);
    if (beyond(near)) return;
    stack[top++] = {near, 0};
  }
  while (top > 0) {
    const Frame f = stack[--top];
    if (beyond(f.near)) continue;
    const std::uint32_t begin = begins_[f.node], end = ends_[f.node];
    if (end - begin <= kLeafSize) {
      // The items within reach now, gathered without branches; each is
      // taken unless beyond by its turn.
      const Entry *e = &entries_[begin];
      const std::uint32_t n = end - begin;
      double near[kLeafSize];
      std::uint32_t within[kLeafSize], count = 0;
      for (std::uint32_t i = 0; i < n; ++i) {
        near[i] = sq_distance(e[i].min, e[i].max);
        within[count] = i;
        count += !beyond(near[i]);
      }
      for (std::uint32_t k = 0; k < count; ++k)
        if (k == 0 || !beyond(near[within[k]])) visit(e[within[k]]);
      continue;
    }
    const Fan &fan = fans_[fan_of_[f.node]];
    double sq[4];
    box_distance::store(sq, sq_distances(fan.min[0], fan.max[0]));
    box_distance::store(sq + 2, sq_distances(fan.min[1], fan.max[1]));
    // The nearest waits on top; the others below it, those beyond dropped.
    const int m01 = sq[1] < sq[0], m23 = 2 + (sq[3] < sq[2]);
    const int m = sq[m23] < sq[m01] ? m23 : m01;
    for (int i = 0; i < 4; ++i) {
      stack[top] = {sq[i], fan.node[i]};
      top += (i != m) & !beyond(sq[i]);
    }
    stack[top] = {sq[m], fan.node[m]};
    top += !beyond(sq[m]);
  }
}
