#include "utils/box_hierarchy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "utils/adt.h"

namespace {

// Boxes given as two corners per item, 6 doubles each, in any order.
struct Corners {
  std::vector<double> v;
};

int corner_region(int item, double *min, double *max, void *user) {
  const Corners *c = static_cast<const Corners *>(user);
  for (int a = 0; a < 3; ++a) {
    min[a] = c->v[6 * item + a];
    max[a] = c->v[6 * item + 3 + a];
  }
  return 0;
}

std::vector<int> sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

std::vector<int> tree_items(Adt *tree, const double *a, const double *b) {
  int *out = nullptr;
  const int n = adt_search(&out, a, b, tree);
  return n > 0 ? std::vector<int>(out, out + n) : std::vector<int>();
}

// Every query finds the items the Adt finds over the same boxes (in its own
// order), through both forms of the search.
void expect_same_as_adt(const Corners &boxes, const std::vector<std::vector<double>> &queries) {
  const int n = static_cast<int>(boxes.v.size() / 6);
  Corners copy = boxes;
  std::unique_ptr<Adt> tree = adt_construct(n, 3, &copy, corner_region);
  ASSERT_NE(tree, nullptr);
  std::vector<int> all(n);
  for (int i = 0; i < n; ++i) all[i] = i;
  BoxHierarchy h;
  h.build(all, &copy, corner_region);
  for (std::size_t q = 0; q < queries.size(); ++q) {
    const double *a = queries[q].data(), *b = queries[q].data() + 3;
    std::vector<int> got;
    h.search(a, b, &got);
    std::vector<const BoxHierarchy::Entry *> entries;
    h.search(a, b, &entries);
    std::vector<int> from_entries;
    for (const BoxHierarchy::Entry *e : entries) {
      ASSERT_GE(e, h.entries());
      ASSERT_LT(e, h.entries() + h.size());
      from_entries.push_back(e->item);
    }
    EXPECT_EQ(got, from_entries);
    const std::vector<int> expected = sorted(tree_items(tree.get(), a, b));
    EXPECT_EQ(sorted(got), expected) << "query " << q << " (" << a[0] << " " << a[1] << " " << a[2] << ") ("
                                     << b[0] << " " << b[1] << " " << b[2] << ")";
  }
}

}  // namespace

TEST(BoxHierarchy, FindsWhatTheAdtFindsAmongOverlappingAndOddBoxes) {
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  std::mt19937 rng(2718);
  std::uniform_real_distribution<double> coord(0.0, 10.0), unit(0.0, 1.0);
  // Face-like boxes grown by a common margin (heavily overlapping), mixed
  // with coincident boxes, point boxes, flat boxes, corners given max first,
  // boxes reaching to infinity or beyond the float range, and NaN.
  Corners boxes;
  for (int i = 0; i < 2500; ++i) {
    double lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
      lo[a] = coord(rng);
      hi[a] = lo[a] + 0.3 * unit(rng) + 0.5;
    }
    switch (i % 16) {
      case 0: std::fill(lo, lo + 3, 4.0), std::fill(hi, hi + 3, 4.5); break;     // coincident
      case 1: std::copy(lo, lo + 3, hi); break;                                  // a point
      case 2: hi[2] = lo[2] = 5.0; break;                                        // flat, on a shared plane
      case 3: std::swap(lo[0], hi[0]), std::swap(lo[2], hi[2]); break;          // max given first
      case 4: lo[1] = -inf; break;
      case 5: hi[0] = inf, lo[0] = -inf; break;                                  // centre NaN
      case 6: lo[2] = -1e300, hi[2] = 1e300; break;                              // beyond floats
      case 7: if (i % 32 == 7) lo[1] = nan; else hi[2] = nan; break;
      case 8: lo[0] = hi[0] = 1e-300; break;                                     // below float precision
      default: break;
    }
    boxes.v.insert(boxes.v.end(), lo, lo + 3);
    boxes.v.insert(boxes.v.end(), hi, hi + 3);
  }
  std::vector<std::vector<double>> queries;
  for (int q = 0; q < 600; ++q) {
    std::vector<double> c(6);
    for (int a = 0; a < 3; ++a) {
      c[a] = coord(rng);
      c[3 + a] = c[a] + (q % 2 ? -1 : 1) * 0.8 * unit(rng);  // either corner first
    }
    switch (q % 12) {
      case 0: std::copy(c.begin(), c.begin() + 3, c.begin() + 3); break;  // a point
      case 1: c[0] = c[3] = 4.5; c[1] = 4.5; c[4] = 3; c[2] = c[5] = 4.5; break;  // touches the coincident boxes
      case 2: c[4] = inf; break;
      case 3: c[1] = -inf, c[4] = inf; break;
      case 4: c[2] = nan; break;
      case 5: c[0] = c[3] = 1e-300; break;
      case 6: c[2] = c[5] = 5.0; break;  // on the shared plane
      default: break;
    }
    queries.push_back(c);
  }
  // Points on box corners touch those boxes exactly, at coordinates that a
  // float cannot hold.
  for (int q = 0; q < 600; ++q) {
    const double *corner = &boxes.v[6 * (q * 7 % 2500) + (q % 2) * 3];
    queries.push_back({corner[0], corner[1], corner[2], corner[0], corner[1], corner[2]});
  }
  expect_same_as_adt(boxes, queries);
}

TEST(BoxHierarchy, KeepsItemNumbersOfASubsetAndAnswersEmpty) {
  Corners boxes{{0, 0, 0, 1, 1, 1, /**/ 1, 1, 1, 2, 2, 2, /**/ 0, 0, 0, 0, 0, 0, /**/ 3, 3, 3, 2, 2, 2}};
  BoxHierarchy h;
  h.build({1, 3}, &boxes, corner_region);
  EXPECT_EQ(h.size(), 2u);
  const double lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1}, far[3] = {9, 9, 9};
  std::vector<int> got;
  h.search(hi, lo, &got);  // closed: item 1 touches the query at (1, 1, 1)
  EXPECT_EQ(got, std::vector<int>{1});
  got.clear();
  h.search(far, lo, &got);
  EXPECT_EQ(sorted(got), (std::vector<int>{1, 3}));

  // Rebuilt over nothing (or over NaN boxes alone), it finds nothing.
  const double nan = std::nan("");
  Corners odd{{nan, 0, 0, 1, 1, 1}};
  for (const std::vector<int> &items : {std::vector<int>{}, std::vector<int>{0}}) {
    h.build(items, &odd, corner_region);
    EXPECT_EQ(h.size(), 0u);
    got.clear();
    h.search(lo, far, &got);
    EXPECT_TRUE(got.empty());
  }
}

namespace {

// The squared distance from P to a box grown by g, written out plainly.
double plain_sq_distance(const double *P, const double *lo, const double *hi, double g) {
  double sq = 0;
  for (int a = 0; a < 3; ++a) {
    const double min = std::min(lo[a], hi[a]), max = std::max(lo[a], hi[a]);
    const double below = (min - g) - P[a], above = P[a] - (max + g);
    const double gap = below > 0 ? below : above > 0 ? above : 0.0;
    sq += gap * gap;
  }
  return sq;
}

}  // namespace

// The point walk takes each item once, exactly those whose grown box lies
// nearer than a fixed reach, and with a reach that shrinks as items are taken
// every item nearer than the final reach; sizes from none to many items, so
// that fans with missing nodes and leaves at both depths occur.
TEST(BoxHierarchy, PointWalkTakesEveryBoxWithinReach) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> at(-1, 1), size(0, 0.2);
  for (int n : {0, 1, 5, 8, 9, 17, 37, 300, 2000}) {
    Corners boxes;
    for (int i = 0; i < n; ++i) {
      const double c[3] = {at(rng), at(rng), at(rng)};
      for (int a = 0; a < 3; ++a) boxes.v.push_back(c[a] - size(rng));
      for (int a = 0; a < 3; ++a) boxes.v.push_back(c[a] + size(rng));
      if (i % 7 == 0) std::swap(boxes.v[6 * i], boxes.v[6 * i + 3]);  // corners in either order
    }
    std::vector<int> all(n);
    for (int i = 0; i < n; ++i) all[i] = i;
    BoxHierarchy h;
    h.build(all, &boxes, corner_region);
    for (int q = 0; q < 40; ++q) {
      const double P[3] = {1.5 * at(rng), 1.5 * at(rng), 1.5 * at(rng)};
      const double grow = q % 3 == 0 ? 0.0 : 0.01 * size(rng), reach = size(rng) * size(rng) * 10;
      std::vector<int> want, got;
      for (int i = 0; i < n; ++i)
        if (plain_sq_distance(P, &boxes.v[6 * i], &boxes.v[6 * i + 3], grow) < reach) want.push_back(i);
      h.walk_nearest_to(
          P, grow, [&](double near) { return near >= reach; },
          [&](const BoxHierarchy::Entry &e) { got.push_back(e.item); });
      EXPECT_EQ(sorted(got), want) << n << " items, query " << q;

      // A reach that closes in on each item taken.
      double cut = 1e10;
      std::vector<int> taken;
      h.walk_nearest_to(
          P, grow, [&](double near) { return near >= cut; },
          [&](const BoxHierarchy::Entry &e) {
            taken.push_back(e.item);
            const double *b = &boxes.v[6 * e.item];
            cut = std::min(cut, plain_sq_distance(P, b, b + 3, grow) + 1e-3);
          });
      std::vector<int> sorted_taken = sorted(taken);
      EXPECT_EQ(std::adjacent_find(sorted_taken.begin(), sorted_taken.end()), sorted_taken.end());
      for (int i = 0; i < n; ++i)
        if (plain_sq_distance(P, &boxes.v[6 * i], &boxes.v[6 * i + 3], grow) < cut)
          EXPECT_TRUE(std::binary_search(sorted_taken.begin(), sorted_taken.end(), i)) << n << " items, item " << i;
    }
  }
}
