/*
 * Tests for the integer array helpers, the int and double comparators, the stable merge sort and
 * the fixed-size in-place sorts. Output from the printing helpers is captured by running them in a
 * child process through run_in_child and comparing its stdout. The comparator table checks each
 * case in both argument orders, so every comparator must be antisymmetric and must not change its
 * arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "support/run_program.h"
#include "utils/comparators.h"
#include "utils/int_arrays.h"
#include "utils/stable_sort.h"

// A return of 1 means the value was appended and n grew; 0 means it was already present and
// nothing changed.
TEST(IntArrays, AddUniqCreatesThenAppendsDistinctValues) {
  std::vector<int> a;
  int n = 0;
  EXPECT_EQ(array_add_uniq(&a, &n, 7), 1);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(a, std::vector<int>({7}));
  EXPECT_EQ(array_add_uniq(&a, &n, 7), 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(array_add_uniq(&a, &n, 8), 1);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(a, std::vector<int>({7, 8}));
}

// Capacity grows in steps of 8, and unused slots are zero. The values 100 and 1..8 make nine
// distinct entries, which pushes the capacity to 16; the duplicate 5 returns 0. a[8] is the ninth
// value and a[9] is padding.
TEST(IntArrays, AddUniqAllocatedGrowsByWholeSteps) {
  std::vector<int> a;
  int n = 0, capacity = 0;
  EXPECT_EQ(array_add_uniq_allocated(&a, &n, 100, &capacity, 8), 1);
  EXPECT_EQ(capacity, 8);
  EXPECT_EQ(a.size(), 8u);
  EXPECT_EQ(a[1], 0);
  for (int v = 1; v < 9; ++v) EXPECT_EQ(array_add_uniq_allocated(&a, &n, v, &capacity, 8), 1);
  EXPECT_EQ(array_add_uniq_allocated(&a, &n, 5, &capacity, 8), 0);
  EXPECT_EQ(n, 9);
  EXPECT_EQ(capacity, 16);
  ASSERT_EQ(a.size(), 16u);
  EXPECT_EQ(a[8], 8);
  EXPECT_EQ(a[9], 0);
}

TEST(IntArrays, DeleteKeepsOrderAndFillsTheEnd) {
  int a[] = {1, 2, 1, 3};
  int n = 4;
  // Both 1s are removed and counted; the kept values move to the front in order, and the vacated
  // tail holds the deleted value.
  EXPECT_EQ(array_delete(a, &n, 1), 2);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(std::vector<int>(a, a + 4), std::vector<int>({2, 3, 1, 1}));
  EXPECT_EQ(array_delete(a, &n, 9), 0);
  EXPECT_EQ(n, 2);
}

TEST(IntArrays, SearchReverseAndShift) {
  int a[] = {4, 5, 6, 5, 7};
  EXPECT_EQ(in_array_int(5, a, 5), 1);
  EXPECT_EQ(_in_array_int(7, a, 5), 4);
  // The length argument bounds the search: 7 sits at index 4, outside the first four entries.
  EXPECT_EQ(in_array_int(7, a, 4), -1);
  EXPECT_EQ(array_reverse(a, 5), 2);
  EXPECT_EQ(std::vector<int>(a, a + 5), std::vector<int>({7, 5, 6, 5, 4}));
  EXPECT_EQ(array_reverse(a, 1), 1);
  EXPECT_EQ(array_reverse(a, 0), 0);

  int v[4] = {10, 11, 12, 13};
  const int idx[4] = {3, 0, 0, 2};
  // Gathers v[idx[k]] into slot k: (10,11,12,13) with (3,0,0,2) becomes (13,10,10,12). The
  // function returns v.
  EXPECT_EQ(array_shift_int4(v, idx), v);
  EXPECT_EQ(std::vector<int>(v, v + 4), std::vector<int>({13, 10, 10, 12}));
  // The four arguments are source slots: (13,10,10,12) becomes (v1,v2,v3,v0) = (10,10,12,13).
  array_shift_int4_(v, 1, 2, 3, 0);
  EXPECT_EQ(std::vector<int>(v, v + 4), std::vector<int>({10, 10, 12, 13}));
}

TEST(IntArrays, PrintUsesTheGivenFormats) {
  RunResult r = run_in_child([] {
    const int a[] = {1, -2, 3};
    const double d[] = {1.5, -0.25};
    array_print_int(a, 3);
    array_print_int(a, 1);
    array_print_real(d, 2);
  });
  EXPECT_EQ(r.status, 0);
  // Integers are separated by spaces and reals use the %e format, each list ending in a newline.
  EXPECT_EQ(r.out, "1 -2 3\n1\n1.500000e+00 -2.500000e-01\n");
}

TEST(IntArrays, SortMakeUniqueKeepsTheFirstOfEqualRecords) {
  // Unordered triples: the first record of each group in input order is kept.
  int a[] = {3, 1, 2, 0, 1, 2, 2, 3, 1, 1, 2, 0, 5, 5, 5};
  // Triples compare as unordered sets: (3,1,2)~(2,3,1), (0,1,2)~(1,2,0) and (5,5,5). Three groups
  // remain, in sorted order, and each kept record keeps its original vertex order.
  EXPECT_EQ(array_sort_make_unique(a, 5, 3, _comp_array_int3), 3);
  EXPECT_EQ(std::vector<int>(a, a + 9), std::vector<int>({0, 1, 2, 3, 1, 2, 5, 5, 5}));

  int b[] = {4, 2, 4, 9, 2, 2};
  EXPECT_EQ(array_sort_make_unique(b, 6, 1, _comp_int), 3);
  EXPECT_EQ(std::vector<int>(b, b + 3), std::vector<int>({2, 4, 9}));
}

TEST(IntArrays, CorrespondanceOfUnorderedPairs) {
  const int a1[][2] = {{1, 2}, {3, 4}, {5, 6}};
  const int a2[][2] = {{4, 3}, {7, 8}, {2, 1}, {1, 2}};
  int map12[3] = {-9, -9, -9}, map21[4] = {-9, -9, -9, -9};
  // a1's pair (1,2) matches a2 entries 2 and 3; map12 takes the first, 2. Unmatched entries keep
  // -9 because nothing is written to them, and map21 may be null.
  array_correspondance_a1_and_a2_int2(a1, 3, a2, 4, map12, map21);
  EXPECT_EQ(std::vector<int>(map12, map12 + 3), std::vector<int>({2, 0, -9}));
  EXPECT_EQ(std::vector<int>(map21, map21 + 4), std::vector<int>({1, -9, 0, 0}));
  int only12[3] = {-9, -9, -9};
  array_correspondance_a1_and_a2_int2(a1, 3, a2, 4, only12, nullptr);
  EXPECT_EQ(std::vector<int>(only12, only12 + 3), std::vector<int>({2, 0, -9}));
}

TEST(Comparators, TableOfOrders) {
  struct Case {
    CompareFn fn;
    std::vector<int> a, b;
    int expected;
  };
  // _comp_vector_* compare lexicographically; _comp_array_* compare the sorted contents, so
  // (3,1,2) vs (4,0,1) becomes (1,2,3) vs (0,1,4), which gives 1.
  const std::vector<Case> cases = {
      {_comp_int, {1}, {2}, -1},
      {_comp_int, {2}, {2}, 0},
      {_comp_int, {-1}, {-7}, 1},
      {_comp_vector_int2, {1, 5}, {1, 4}, 1},
      {_comp_vector_int2, {0, 9}, {1, 0}, -1},
      {_comp_vector_int3, {1, 2, 3}, {1, 2, 4}, -1},
      {_comp_vector_int3, {1, 2, 3}, {1, 2, 3}, 0},
      {_comp_vector_int4, {1, 2, 3, 5}, {1, 2, 3, 4}, 1},
      {_comp_array_int2, {5, 4}, {4, 5}, 0},
      {_comp_array_int2, {5, 1}, {2, 3}, -1},
      {_comp_array_int3, {3, 1, 2}, {2, 3, 1}, 0},
      {_comp_array_int3, {3, 1, 2}, {4, 0, 1}, 1},  // (1,2,3) after (0,1,4)
      {_comp_array_int4, {3, 2, 1, 0}, {1, 0, 3, 2}, 0},
      {_comp_array_int4, {3, 2, 1, 0}, {1, 0, 4, 2}, -1},
  };
  for (const Case &c : cases) {
    std::vector<int> a = c.a, b = c.b;
    EXPECT_EQ(c.fn(a.data(), b.data()), c.expected) << c.a[0] << " vs " << c.b[0];
    EXPECT_EQ(c.fn(b.data(), a.data()), -c.expected);
    EXPECT_EQ(a, c.a);  // arguments untouched
    EXPECT_EQ(b, c.b);
  }
}

TEST(Comparators, DoublesWithUnorderedValues) {
  const double nan = std::nan("");
  double x[3] = {1.0, 2.0, 3.0}, y[3] = {1.0, 2.0, 2.5}, z[3] = {nan, 5.0, 0.0};
  EXPECT_EQ(_comp_double(&x[0], &x[1]), -1);
  EXPECT_EQ(_comp_double(&x[1], &x[0]), 1);
  EXPECT_EQ(_comp_double(&z[0], &x[0]), 0);
  // The 2-wide form looks only at the first two entries, where x and y agree.
  EXPECT_EQ(_comp_vector_double2(x, y), 0);
  EXPECT_EQ(_comp_vector_double3(x, y), 1);
  EXPECT_EQ(_comp_vector_double3(z, x), 1);  // NaN equal, then 5 > 2
}

TEST(Comparators, MergeSortIsStableAndStaysInBoundsOnNaN) {
  std::mt19937 rng(7);
  std::vector<std::pair<int, int>> items(5000);
  // Keys repeat often, and the second member records the input index, so matching std::stable_sort
  // pair for pair proves stability.
  for (int i = 0; i < 5000; ++i) items[i] = {static_cast<int>(rng() % 50), i};
  auto expected = items;
  std::stable_sort(expected.begin(), expected.end(), [](auto &a, auto &b) { return a.first < b.first; });
  stable_merge_sort(items.data(), items.size(), [](auto &a, auto &b) { return a.first < b.first; });
  EXPECT_EQ(items, expected);

  // A comparator that is no order at all still yields a permutation.
  std::vector<double> v(3001);
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = i % 3 == 0 ? std::nan("") : static_cast<double>(rng() % 100);
  std::vector<double> before = v;
  stable_merge_sort(v.data(), v.size(), [](double a, double b) { return _comp_double(&a, &b) < 0; });
  auto count_nan = [](const std::vector<double> &w) { return std::count_if(w.begin(), w.end(), [](double d) { return std::isnan(d); }); };
  EXPECT_EQ(count_nan(v), count_nan(before));
  double sum_before = 0, sum_after = 0;
  for (double d : before) if (!std::isnan(d)) sum_before += d;
  for (double d : v) if (!std::isnan(d)) sum_after += d;
  EXPECT_EQ(sum_before, sum_after);
}

TEST(InPlaceSorts, EveryOrderOfFourValuesComesOutAscending) {
  // Every permutation of each multiset, including ones with duplicates, goes through each helper.
  // The 3- and 2-value helpers get prefixes or swapped pairs, so for them only the ordering is
  // checked.
  for (const auto &start : std::vector<std::vector<int>>{{3, 4, 1, 2}, {5, 6, 1, 2}, {1, 1, 2, 2}}) {
    std::vector<int> p = start;
    std::sort(p.begin(), p.end());
    std::vector<int> sorted = p;
    do {
      int a = p[0], b = p[1], c = p[2], d = p[3];
      _sort4int(&a, &b, &c, &d);
      EXPECT_EQ(std::vector<int>({a, b, c, d}), sorted);
      int v[4] = {p[0], p[1], p[2], p[3]};
      EXPECT_EQ(_sort4inta(v), v);
      EXPECT_EQ(std::vector<int>(v, v + 4), sorted);
      double e = p[0], f = p[1], g = p[2], h = p[3];
      _sort4double(&e, &f, &g, &h);
      EXPECT_TRUE(e <= f && f <= g && g <= h);
      int x = p[0], y = p[1], z = p[2];
      _sort3int(&x, &y, &z);
      EXPECT_TRUE(x <= y && y <= z);
      int w[3] = {p[0], p[1], p[2]};
      _sort3inta(w);
      EXPECT_TRUE(w[0] <= w[1] && w[1] <= w[2]);
      double r = p[0], s = p[1], t = p[2];
      _sort3double(&r, &s, &t);
      EXPECT_TRUE(r <= s && s <= t);
      int m = p[1], n = p[0];
      _sort2int(&m, &n);
      EXPECT_LE(m, n);
      int u[2] = {p[1], p[0]};
      _sort2inta(u);
      EXPECT_LE(u[0], u[1]);
      double k = p[1], l = p[0];
      _sort2double(&k, &l);
      EXPECT_LE(k, l);
    } while (std::next_permutation(p.begin(), p.end()));
  }
}

// The triple rotates so that its smallest node comes first and the cyclic order stays: (7,9,2)
// becomes (2,7,9), not (2,9,7).
TEST(InPlaceSorts, OrientedTriangleStartsAtItsSmallestNode) {
  const std::vector<std::pair<std::vector<int>, std::vector<int>>> cases = {
      {{7, 2, 5}, {2, 5, 7}}, {{7, 9, 2}, {2, 7, 9}}, {{1, 9, 4}, {1, 9, 4}}, {{4, 4, 1}, {1, 4, 4}},
  };
  for (const auto &[in, out] : cases) {
    int v[3] = {in[0], in[1], in[2]};
    EXPECT_EQ(_sort_orient_array_int3(v), v);
    EXPECT_EQ(std::vector<int>(v, v + 3), out);
  }
}
