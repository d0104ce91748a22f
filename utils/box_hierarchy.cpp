#include "utils/box_hierarchy.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr std::size_t kLeafSize = 8;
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
  std::vector<Entry> work;
  work.reserve(items.size());
  for (int item : items) {
    Entry e{};
    double a[3], b[3];
    callback(item, a, b, user);
    bool has_nan = false;
    for (int k = 0; k < 3; ++k) {
      e.min[k] = a[k] > b[k] ? b[k] : a[k];
      e.max[k] = a[k] > b[k] ? a[k] : b[k];
      has_nan = has_nan || a[k] != a[k] || b[k] != b[k];
    }
    e.item = item;
    if (!has_nan) work.push_back(e);
  }
  if (work.empty()) return;
  // The split works on small records of the box centres; the entries follow
  // their order at the end.
  std::vector<SplitKey> keys(work.size());
  for (std::size_t i = 0; i < work.size(); ++i) {
    for (int k = 0; k < 3; ++k) keys[i].centre[k] = centre_key(work[i].min, work[i].max, k);
    keys[i].at = static_cast<std::uint32_t>(i);
  }
  const std::size_t nodes = (std::size_t{2} << levels_below(work.size())) - 1;
  nodes_.resize(6 * nodes);
  build_node(0, 0, keys.size(), work.data(), keys.data());
  // Gather in place: entry i becomes work[keys[i].at].
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].at == i) continue;
    const Entry first = work[i];
    std::size_t j = i;
    while (true) {
      const std::size_t from = keys[j].at;
      keys[j].at = static_cast<std::uint32_t>(j);
      if (from == i) {
        work[j] = first;
        break;
      }
      work[j] = work[from];
      j = from;
    }
  }
  entries_ = std::move(work);
}

void BoxHierarchy::build_node(std::size_t node, std::size_t begin, std::size_t end, const Entry *work,
                              SplitKey *keys) {
  float *box = &nodes_[6 * node];
  if (end - begin <= kLeafSize) {
    double min[3], max[3];
    for (int k = 0; k < 3; ++k) {
      min[k] = work[keys[begin].at].min[k];
      max[k] = work[keys[begin].at].max[k];
    }
    for (std::size_t i = begin + 1; i < end; ++i)
      for (int k = 0; k < 3; ++k) {
        min[k] = std::min(min[k], work[keys[i].at].min[k]);
        max[k] = std::max(max[k], work[keys[i].at].max[k]);
      }
    for (int k = 0; k < 3; ++k) {
      box[k] = float_below(min[k]);
      box[3 + k] = float_above(max[k]);
    }
    return;
  }
  // Split at the median along the axis over which the centres spread widest.
  float lo[3], hi[3];
  for (int k = 0; k < 3; ++k) lo[k] = hi[k] = keys[begin].centre[k];
  for (std::size_t i = begin + 1; i < end; ++i)
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], keys[i].centre[k]);
      hi[k] = std::max(hi[k], keys[i].centre[k]);
    }
  int axis = 0;
  for (int k = 1; k < 3; ++k)
    if (hi[k] - lo[k] > hi[axis] - lo[axis]) axis = k;
  const std::size_t mid = begin + (end - begin) / 2;
  std::nth_element(keys + begin, keys + mid, keys + end, [axis](const SplitKey &x, const SplitKey &y) {
    return x.centre[axis] < y.centre[axis] || (x.centre[axis] == y.centre[axis] && x.at < y.at);
  });
  build_node(2 * node + 1, begin, mid, work, keys);
  build_node(2 * node + 2, mid, end, work, keys);
  const float *left = &nodes_[6 * (2 * node + 1)];
  const float *right = &nodes_[6 * (2 * node + 2)];
  box = &nodes_[6 * node];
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
  struct Frame {
    std::size_t node, begin, end;
  };
  // Each visit replaces one frame by at most two of the next level.
  Frame stack[2 * 64];
  int top = 0;
  stack[top++] = {0, 0, entries_.size()};
  while (top > 0) {
    const Frame f = stack[--top];
    const float *box = &nodes_[6 * f.node];
    if (!meets(box, box + 3, lo, hi)) continue;
    if (f.end - f.begin <= kLeafSize) {
      for (std::size_t i = f.begin; i < f.end; ++i)
        if (entries_[i].meets(lo, hi)) visit(entries_[i]);
      continue;
    }
    const std::size_t mid = f.begin + (f.end - f.begin) / 2;
    stack[top++] = {2 * f.node + 2, mid, f.end};
    stack[top++] = {2 * f.node + 1, f.begin, mid};
  }
}

void BoxHierarchy::search(const double *a, const double *b, std::vector<int> *out) const {
  visit_meeting(a, b, [out](const Entry &e) { out->push_back(e.item); });
}

void BoxHierarchy::search(const double *a, const double *b, std::vector<const Entry *> *out) const {
  visit_meeting(a, b, [out](const Entry &e) { out->push_back(&e); });
}
