#include "utils/box_hierarchy.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "utils/large_arrays.h"

namespace {

constexpr std::size_t kLeafSize = BoxHierarchy::kLeafSize;
constexpr float kInf = std::numeric_limits<float>::infinity();

// The largest float not above x, and the smallest float not below x (x not NaN).
float float_below(double x) {
  if (x > FLT_MAX) return FLT_MAX;
  if (x < -FLT_MAX) return -kInf;
  float f = static_cast<float>(x);
  if (static_cast<double>(f) > x) f = std::nextafter(f, -kInf);
  return f;
}

float float_above(double x) {
  if (x > FLT_MAX) return kInf;
  if (x < -FLT_MAX) return -FLT_MAX;
  float f = static_cast<float>(x);
  if (static_cast<double>(f) < x) f = std::nextafter(f, kInf);
  return f;
}

// Levels below a node of n items: leaves hold at most kLeafSize items, and a
// node of more splits into halves of n / 2 and n - n / 2 items.
int levels_below(std::size_t n) {
  int levels = 0;
  for (; n > kLeafSize; n -= n / 2) ++levels;
  return levels;
}

// Twice the box centre along an axis, in a float, as the key of the median
// split; NaN (a box from -inf to inf) counts as 0 so that the keys are
// totally ordered.
float centre_key(const double *min, const double *max, int axis) {
  const double key = min[axis] + max[axis];
  if (!(key == key)) return 0.0f;
  if (key > FLT_MAX) return kInf;
  if (key < -FLT_MAX) return -kInf;
  return static_cast<float>(key);
}

// The closed test of a node's box (all six comparisons made: fewer branches).
bool meets(const float *min, const float *max, const double *lo, const double *hi) {
  return (lo[0] <= max[0]) & (min[0] <= hi[0]) & (lo[1] <= max[1]) & (min[1] <= hi[1]) & (lo[2] <= max[2]) &
         (min[2] <= hi[2]);
}

}  // namespace

void BoxHierarchy::build(const std::vector<int> &items, void *user, AdtRegionCallback callback) {
  entries_.clear();
  nodes_.clear();
  fans_.clear();
  fan_of_.clear();
  begins_.clear();
  ends_.clear();
  // Each item's box, ordered per axis; false when it holds NaN.
  auto fetch = [&](int item, Entry *e) {
    double a[3], b[3];
    callback(item, a, b, user);
    bool has_nan = false;
    for (int k = 0; k < 3; ++k) {
      e->min[k] = a[k] > b[k] ? b[k] : a[k];
      e->max[k] = a[k] > b[k] ? a[k] : b[k];
      has_nan = has_nan || a[k] != a[k] || b[k] != b[k];
    }
    e->item = item;
    return !has_nan;
  };
  // The split orders small records of the box centres; the entries are then
  // fetched again in the final order (no scattered moves of whole entries),
  // and the node boxes follow from the leaves up.
  std::vector<SplitKey> keys;
  assign_large_array(&keys, items.size());
  std::size_t kept = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    Entry e;
    if (!fetch(items[i], &e)) continue;
    SplitKey &key = keys[kept++];
    for (int k = 0; k < 3; ++k) key.centre[k] = centre_key(e.min, e.max, k);
    key.at = static_cast<std::uint32_t>(i);
  }
  keys.resize(kept);
  if (keys.empty()) return;
  split(0, keys.size(), keys.data());
  assign_large_array(&entries_, keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) fetch(items[keys[i].at], &entries_[i]);
  keys = std::vector<SplitKey>();
  assign_large_array(&nodes_, 6 * ((std::size_t{2} << levels_below(entries_.size())) - 1));
  bound(0, 0, entries_.size());
  lay_out_fans();
}

void BoxHierarchy::lay_out_fans() {
  const std::size_t nodes = nodes_.size() / 6;
  assign_large_array(&begins_, nodes);
  assign_large_array(&ends_, nodes);
  assign_large_array(&fan_of_, nodes);
  fans_.clear();
  // Ranges from the root down: node k precedes its children 2k + 1, 2k + 2.
  begins_[0] = 0;
  ends_[0] = static_cast<std::uint32_t>(entries_.size());
  // A node with children heads a fan where it lies an even number of
  // levels below the root.
  std::size_t fans = 0;
  for (std::size_t k = 0; k < nodes; ++k) {
    const std::uint32_t begin = begins_[k], end = ends_[k];
    if (end - begin <= kLeafSize || 2 * k + 2 >= nodes) continue;
    fans += (std::bit_width(k + 1) - 1) % 2 == 0;
    const std::uint32_t mid = begin + (end - begin) / 2;
    begins_[2 * k + 1] = begin;
    ends_[2 * k + 1] = mid;
    begins_[2 * k + 2] = mid;
    ends_[2 * k + 2] = end;
  }
  fans_.reserve(fans);
  if (entries_.size() > kLeafSize) add_fan(0);
}

void BoxHierarchy::add_fan(std::size_t node) {
  auto has_children = [this](std::size_t k) { return ends_[k] - begins_[k] > kLeafSize; };
  std::uint32_t slots[4];
  int count = 0;
  for (std::size_t child = 2 * node + 1; child <= 2 * node + 2; ++child) {
    if (has_children(child)) {
      slots[count++] = static_cast<std::uint32_t>(2 * child + 1);
      slots[count++] = static_cast<std::uint32_t>(2 * child + 2);
    } else {
      slots[count++] = static_cast<std::uint32_t>(child);
    }
  }
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  double min[2][3][2], max[2][3][2];
  Fan fan;
  for (int i = 0; i < 4; ++i) {
    const float *box = i < count ? &nodes_[6 * static_cast<std::size_t>(slots[i])] : nullptr;
    for (int a = 0; a < 3; ++a) {
      min[i / 2][a][i % 2] = box != nullptr ? box[a] : kInfinity;
      max[i / 2][a][i % 2] = box != nullptr ? box[3 + a] : -kInfinity;
    }
    fan.node[i] = i < count ? slots[i] : 0;
  }
  for (int pair = 0; pair < 2; ++pair)
    for (int a = 0; a < 3; ++a) {
      fan.min[pair][a] = box_distance::load(min[pair][a]);
      fan.max[pair][a] = box_distance::load(max[pair][a]);
    }
  fan_of_[node] = static_cast<std::uint32_t>(fans_.size());
  fans_.push_back(fan);
  for (int i = 0; i < count; ++i)
    if (has_children(slots[i])) add_fan(slots[i]);
}

void BoxHierarchy::split(std::size_t begin, std::size_t end, SplitKey *keys) {
  if (end - begin <= kLeafSize) return;
  // At the median along the axis over which the centres spread widest.
  float x0 = keys[begin].centre[0], x1 = x0, y0 = keys[begin].centre[1], y1 = y0;
  float z0 = keys[begin].centre[2], z1 = z0;
  for (std::size_t i = begin + 1; i < end; ++i) {
    const float *c = keys[i].centre;
    x0 = std::min(x0, c[0]);
    x1 = std::max(x1, c[0]);
    y0 = std::min(y0, c[1]);
    y1 = std::max(y1, c[1]);
    z0 = std::min(z0, c[2]);
    z1 = std::max(z1, c[2]);
  }
  const float spread[3] = {x1 - x0, y1 - y0, z1 - z0};
  int axis = 0;
  for (int k = 1; k < 3; ++k)
    if (spread[k] > spread[axis]) axis = k;
  const std::size_t mid = begin + (end - begin) / 2;
  std::nth_element(keys + begin, keys + mid, keys + end,
                   [axis](const SplitKey &x, const SplitKey &y) { return x.centre[axis] < y.centre[axis]; });
  split(begin, mid, keys);
  split(mid, end, keys);
}

void BoxHierarchy::bound(std::size_t node, std::size_t begin, std::size_t end) {
  float *box = &nodes_[6 * node];
  if (end - begin <= kLeafSize) {
    double min[3], max[3];
    for (int k = 0; k < 3; ++k) {
      min[k] = entries_[begin].min[k];
      max[k] = entries_[begin].max[k];
    }
    for (std::size_t i = begin + 1; i < end; ++i)
      for (int k = 0; k < 3; ++k) {
        min[k] = std::min(min[k], entries_[i].min[k]);
        max[k] = std::max(max[k], entries_[i].max[k]);
      }
    for (int k = 0; k < 3; ++k) {
      box[k] = float_below(min[k]);
      box[3 + k] = float_above(max[k]);
    }
    return;
  }
  const std::size_t mid = begin + (end - begin) / 2;
  bound(2 * node + 1, begin, mid);
  bound(2 * node + 2, mid, end);
  const float *left = &nodes_[6 * (2 * node + 1)];
  const float *right = left + 6;
  for (int k = 0; k < 3; ++k) {
    box[k] = std::min(left[k], right[k]);
    box[3 + k] = std::max(left[3 + k], right[3 + k]);
  }
}

template <class Visit>
void BoxHierarchy::visit_meeting(const double *a, const double *b, Visit visit) const {
  if (entries_.empty()) return;
  double lo[3], hi[3];
  for (int k = 0; k < 3; ++k) {
    lo[k] = a[k] > b[k] ? b[k] : a[k];
    hi[k] = a[k] > b[k] ? a[k] : b[k];
  }
  if (!meets(&nodes_[0], &nodes_[3], lo, hi)) return;
  // Nodes whose box meets the query; a node's children are tested before
  // they are stacked. The stack holds at most one waiting node per level
  // besides the one taken, and there are fewer than 40 levels below 2^31 items.
  struct Frame {
    std::size_t node, begin, end;
  };
  Frame stack[64];
  int top = 0;
  stack[top++] = {0, 0, entries_.size()};
  while (top > 0) {
    const Frame f = stack[--top];
    if (f.end - f.begin <= kLeafSize) {
      for (std::size_t i = f.begin; i < f.end; ++i)
        if (entries_[i].meets(lo, hi)) visit(entries_[i]);
      continue;
    }
    const std::size_t mid = f.begin + (f.end - f.begin) / 2;
    const float *left = &nodes_[6 * (2 * f.node + 1)];
    const float *right = left + 6;
    if (meets(right, right + 3, lo, hi)) stack[top++] = {2 * f.node + 2, mid, f.end};
    if (meets(left, left + 3, lo, hi)) stack[top++] = {2 * f.node + 1, f.begin, mid};
  }
}

void BoxHierarchy::search(const double *a, const double *b, std::vector<int> *out) const {
  visit_meeting(a, b, [out](const Entry &e) { out->push_back(e.item); });
}

void BoxHierarchy::search(const double *a, const double *b, std::vector<const Entry *> *out) const {
  visit_meeting(a, b, [out](const Entry &e) { out->push_back(&e); });
}
