/*
 * Checks the Adt box tree against a brute-force overlap test and against RefTree, a recursive tree
 * built from the same boxes in index order whose post-order search fixes the order the Adt must
 * return items in. Boxes holds six doubles per item and a call counter, read through box_region
 * whenever a build asks for an item's bounds. check_queries drives random queries with corners in
 * either order; the tests add closed boundaries, empty and null trees, masked builds, and long
 * chains of coincident or NaN boxes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "utils/adt.h"

namespace {

// Boxes given as min[3], max[3] per item.
struct Boxes {
  std::vector<double> v;
  // Counts box_region calls; each build must read every item exactly once.
  int calls = 0;
};

// Hands back the stored values unordered, so swapped min and max reach the tree as given.
int box_region(int item, double *min, double *max, void *user) {
  Boxes *b = static_cast<Boxes *>(user);
  ++b->calls;
  for (int a = 0; a < 3; ++a) {
    min[a] = b->v[6 * item + a];
    max[a] = b->v[6 * item + 3 + a];
  }
  return 0;
}

// Orders a coordinate pair the way the tree does: swapped only when the
// first is greater, so a pair holding NaN stays as given.
void ordered(double x, double y, double *lo, double *hi) {
  *lo = x > y ? y : x;
  *hi = x > y ? x : y;
}

// Written as a negated closed overlap test, so any NaN comparison makes the box meet nothing.
bool meets(const double *box, const double *qmin, const double *qmax) {
  for (int a = 0; a < 3; ++a) {
    double lo, hi;
    ordered(box[a], box[3 + a], &lo, &hi);
    if (!(qmin[a] <= hi && lo <= qmax[a])) return false;
  }
  return true;
}

// A plain recursive tree written from the definition, for the order of results.
struct RefNode {
  // split is the midpoint of the node's cell on the axis of its depth; lo holds boxes wholly below
  // it, hi wholly above, mid those that straddle it.
  double split = 0, min[3] = {}, max[3] = {};
  int item = 0;
  std::unique_ptr<RefNode> lo, mid, hi;
};

struct RefTree {
  std::unique_ptr<RefNode> root;
  double bbox[6];

  explicit RefTree(const Boxes &b, int n) {
    for (int i = 0; i < n; ++i)
      for (int a = 0; a < 3; ++a) {
        double lo, hi;
        ordered(b.v[6 * i + a], b.v[6 * i + 3 + a], &lo, &hi);
        if (i == 0 || lo < bbox[a]) bbox[a] = lo;
        if (i == 0 || hi > bbox[3 + a]) bbox[3 + a] = hi;
      }
    for (int i = 0; i < n; ++i) insert(b, i);
  }

  // The first box becomes the root with its split at the centre of bbox on x, say 5 for x in [0,
  // 10]; a later box with x in [1, 3] goes lo, shrinking the cell's x range to [0, 5], and its own
  // split is the centre of the cell on y.
  void insert(const Boxes &b, int i) {
    auto node = std::make_unique<RefNode>();
    node->item = i;
    for (int a = 0; a < 3; ++a) ordered(b.v[6 * i + a], b.v[6 * i + 3 + a], &node->min[a], &node->max[a]);
    double cell[6];
    std::copy(bbox, bbox + 6, cell);
    std::unique_ptr<RefNode> *slot = &root;
    int d = 0;
    while (*slot) {
      RefNode &at = **slot;
      int a = d % 3;
      // A NaN bound fails both tests, so NaN boxes always go down the mid link.
      if (at.split > node->max[a]) {
        cell[3 + a] = at.split;
        slot = &at.lo;
      } else if (at.split < node->min[a]) {
        cell[a] = at.split;
        slot = &at.hi;
      } else {
        slot = &at.mid;
      }
      ++d;
    }
    node->split = (cell[d % 3] + cell[3 + d % 3]) / 2;
    *slot = std::move(node);
  }

  // Visits lo, hi and mid before the node itself, so deeper items come first; lo is skipped when
  // split <= qmin because every box there ends below split, and hi likewise.
  void search(const RefNode *n, int d, const double *qmin, const double *qmax, std::vector<int> *out) const {
    if (!n) return;
    int a = d % 3;
    if (n->split > qmin[a]) search(n->lo.get(), d + 1, qmin, qmax, out);
    if (n->split < qmax[a]) search(n->hi.get(), d + 1, qmin, qmax, out);
    search(n->mid.get(), d + 1, qmin, qmax, out);
    bool hit = true;
    for (int k = 0; k < 3; ++k) hit = hit && qmin[k] <= n->max[k] && n->min[k] <= qmax[k];
    if (hit) out->push_back(n->item);
  }
};

std::vector<int> query(Adt *tree, const double *a, const double *b) {
  int *out = nullptr;
  int n = adt_search(&out, a, b, tree);
  return n > 0 ? std::vector<int>(out, out + n) : std::vector<int>();
}

// Random queries give exactly the brute-force items, in the order of the
// reference tree.
void check_queries(const Boxes &boxes, std::mt19937 &rng) {
  const int n = static_cast<int>(boxes.v.size() / 6);
  Boxes copy = boxes;
  auto tree = adt_construct(n, 3, &copy, box_region);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(copy.calls, n);
  EXPECT_EQ(tree->nitems, n);
  RefTree ref(boxes, n);
  std::uniform_real_distribution<double> coord(0.0, 10.0), size(0.0, 3.0);
  for (int q = 0; q < 300; ++q) {
    double a[3], b[3], qmin[3], qmax[3];
    for (int k = 0; k < 3; ++k) {
      a[k] = coord(rng);
      // On odd queries b lies below a, so the tree must accept corners in either order.
      b[k] = a[k] + (q % 2 ? -1 : 1) * size(rng);
      ordered(a[k], b[k], &qmin[k], &qmax[k]);
    }
    std::vector<int> got = query(tree.get(), a, b);
    std::vector<int> brute;
    for (int i = 0; i < n; ++i)
      if (meets(&boxes.v[6 * i], qmin, qmax)) brute.push_back(i);
    std::vector<int> sorted = got;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, brute) << "query " << q;
    std::vector<int> expected;
    ref.search(ref.root.get(), 0, qmin, qmax, &expected);
    EXPECT_EQ(got, expected) << "query " << q;
  }
}

}  // namespace

TEST(Adt, RandomBoxesMatchBruteForceAndTheTreeOrder) {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<double> coord(0.0, 10.0);
  Boxes points;  // 1000 random points with boxes of half-width 0.5
  for (int i = 0; i < 1000; ++i) {
    double p[3] = {coord(rng), coord(rng), coord(rng)};
    for (int a = 0; a < 3; ++a) points.v.push_back(p[a] - 0.5);
    for (int a = 0; a < 3; ++a) points.v.push_back(p[a] + 0.5);
    // Values 6i+1 and 6i+4 are the y bounds, so every third box gives its y max first.
    if (i % 3 == 0) std::swap(points.v[6 * i + 1], points.v[6 * i + 4]);  // given max before min
  }
  check_queries(points, rng);

  // Degenerate sets: coincident boxes, boxes sharing a plane, boxes that
  // straddle everything, and boxes with NaN coordinates.
  const double nan = std::nan("");
  Boxes mixed;
  for (int i = 0; i < 3000; ++i) {
    double p[3] = {coord(rng), coord(rng), coord(rng)}, h = 0.2;
    // Case 0 stacks coincident boxes at 4, case 1 puts boxes on the planes x = 5.8 and 6.2, case 2
    // spans the whole range and one in three of case 3 gets a NaN y.
    switch (i % 5) {
      case 0: p[0] = p[1] = p[2] = 4.0; break;
      case 1: p[0] = 6.0; break;
      case 2: h = 20.0; break;
      case 3: if (i % 15 == 3) p[1] = nan; break;
      default: break;
    }
    for (int a = 0; a < 3; ++a) mixed.v.push_back(p[a] - h);
    for (int a = 0; a < 3; ++a) mixed.v.push_back(p[a] + h);
  }
  check_queries(mixed, rng);
}

TEST(Adt, ClosedBoxesFreshListsAndTheEmptyTree) {
  Boxes boxes{{0, 0, 0, 0, 0, 0, /**/ 1, 1, 1, 1, 1, 1, /**/ 2, 0, 0, 2, 0, 0}};
  auto tree = adt_construct(3, 3, &boxes, box_region);
  ASSERT_NE(tree, nullptr);
  const double lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
  // Boundaries are closed: the point boxes at the origin and at (1, 1, 1) only touch the query and
  // are still found.
  std::vector<int> both = query(tree.get(), hi, lo);  // corners in either order
  std::sort(both.begin(), both.end());
  EXPECT_EQ(both, std::vector<int>({0, 1}));
  const double far[3] = {2, 0, 0};
  EXPECT_EQ(query(tree.get(), far, far), std::vector<int>({2}));
  const double none[3] = {5, 5, 5};
  int *out = nullptr;
  EXPECT_EQ(adt_search(&out, none, none, tree.get()), 0);
  adt_free(&tree);
  EXPECT_EQ(tree, nullptr);
  adt_free(&tree);

  Boxes empty;
  auto nothing = adt_construct(0, 3, &empty, box_region);
  ASSERT_NE(nothing, nullptr);
  EXPECT_EQ(empty.calls, 0);
  EXPECT_EQ(nothing->depth, 0);
  EXPECT_EQ(adt_search(&out, lo, hi, nothing.get()), 0);
  // A missing tree is reported with -1, unlike the 0 of an empty one.
  EXPECT_EQ(adt_search(&out, lo, hi, nullptr), -1);
}

TEST(Adt, MaskedBuildKeepsItemIndices) {
  Boxes boxes{{-9, -9, -9, -8, -8, -8, /**/ 1, 1, 1, 2, 2, 2, /**/ 3, 3, 3, 4, 4, 4, /**/ 5, 5, 5, 6, 6, 6}};
  const int mask[4] = {0, 1, 0, 1};
  auto tree = adt_init(4, 3, mask, &boxes, box_region);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->nitems, 2);
  // The bounding box spans item 0 even though the mask leaves it out of the tree.
  EXPECT_EQ(tree->bbox, std::vector<double>({-9, -9, -9, 6, 6, 6}));
  const double lo[3] = {-10, -10, -10}, hi[3] = {10, 10, 10};
  std::vector<int> all = query(tree.get(), lo, hi);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, std::vector<int>({1, 3}));
}

TEST(Adt, CoincidentAndNaNBoxesBuildWithoutDeepRecursion) {
  const int n = 1000000;
  Boxes same;
  same.v.assign(6 * static_cast<std::size_t>(n), 1.0);
  auto tree = adt_construct(n, 3, &same, box_region);
  ASSERT_NE(tree, nullptr);
  // All bounds equal the single point, so each box straddles every split and hangs from the mid
  // link of the one before.
  EXPECT_EQ(tree->depth, n);  // one chain of mid links
  const double p[3] = {1, 1, 1}, q[3] = {2, 2, 2};
  std::vector<int> all = query(tree.get(), p, p);
  ASSERT_EQ(all.size(), static_cast<std::size_t>(n));
  // Post-order returns the deepest item, n - 1, first and the root item last.
  EXPECT_EQ(all.front(), n - 1);  // deepest node first
  EXPECT_EQ(all.back(), 0);
  EXPECT_TRUE(std::is_sorted(all.rbegin(), all.rend()));
  EXPECT_EQ(query(tree.get(), q, q).size(), 0u);
  adt_free(&tree);

  // NaN boxes meet nothing; the other boxes are still found.
  const double nan = std::nan("");
  Boxes mixed;
  for (int i = 0; i < 20000; ++i) {
    // Every fourth item is all NaN and each item with i % 4 == 1 has a NaN x max; the rest are
    // points on the diagonal, so the query finds those with i % 100 of 0, 2 or 4.
    double c = i % 4 == 3 ? nan : (i % 100) * 0.1;
    for (int k = 0; k < 6; ++k) mixed.v.push_back(k == 3 && i % 4 == 1 ? nan : c);
  }
  auto t2 = adt_construct(20000, 3, &mixed, box_region);
  ASSERT_NE(t2, nullptr);
  const double a[3] = {0.0, 0.0, 0.0}, b[3] = {0.45, 0.45, 0.45};
  std::vector<int> got = query(t2.get(), a, b);
  std::sort(got.begin(), got.end());
  std::vector<int> brute;
  for (int i = 0; i < 20000; ++i)
    if (meets(&mixed.v[6 * i], a, b)) brute.push_back(i);
  EXPECT_EQ(got, brute);
  EXPECT_FALSE(brute.empty());
}
