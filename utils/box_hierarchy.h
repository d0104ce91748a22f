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

class BoxHierarchy {
 public:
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
};
