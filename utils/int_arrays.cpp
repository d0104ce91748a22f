/*
 * Implements small integer-list helpers: linear membership search, printing, four-value
 * permutation, in-place deletion, duplicate-skipping vector appends, reversal, and two sort-based
 * routines. The sort-based ones order an index permutation or pair records with stable_merge_sort,
 * then scan runs of equal entries. As a result, the lowest-index duplicate is the one kept or
 * matched.
 */
#include "utils/int_arrays.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "utils/stable_sort.h"

int in_array_int(int value, const int a[], int n) {
  for (int i = 0; i < n; ++i)
    if (a[i] == value) return i;
  return -1;
}

int _in_array_int(int value, const int a[], int n) { return in_array_int(value, a, n); }

void array_print_int(const int a[], int n) {
  for (int i = 0; i < n; ++i) std::printf(i + 1 < n ? "%d " : "%d\n", a[i]);
}

void array_print_real(const double a[], int n) {
  for (int i = 0; i < n; ++i) std::printf(i + 1 < n ? "%e " : "%e\n", a[i]);
}

int *array_shift_int4(int v[4], const int idx[4]) {
  return array_shift_int4_(v, idx[0], idx[1], idx[2], idx[3]);
}

int *array_shift_int4_(int v[4], int i0, int i1, int i2, int i3) {
  // Reads from a copy so that positions already overwritten still supply their old values: idx {1,
  // 2, 3, 0} turns {a, b, c, d} into {b, c, d, a}.
  int old[4] = {v[0], v[1], v[2], v[3]};
  v[0] = old[i0];
  v[1] = old[i1];
  v[2] = old[i2];
  v[3] = old[i3];
  return v;
}

int array_delete(int a[], int *n, int value) {
  // One pass that leaves the same result as shifting down after each removal.
  int kept = 0;
  for (int i = 0; i < *n; ++i)
    if (a[i] != value) a[kept++] = a[i];
  int removed = *n - kept;
  // Example: {1, 2, 1, 3} with value 1 becomes {2, 3, 1, 1}, with *n = 2 and a return of 2.
  for (int i = kept; i < *n; ++i) a[i] = value;
  *n = kept;
  return removed;
}

int array_add_uniq(std::vector<int> *a, int *n, int value) {
  // An empty vector counts as no list at all, whatever *n says, and *n is reset to 1.
  if (a->empty()) {
    a->assign(1, value);
    *n = 1;
    return 1;
  }
  if (in_array_int(value, a->data(), *n) >= 0) return 0;
  a->resize(*n + 1);
  (*a)[*n] = value;
  ++*n;
  return 1;
}

int array_add_uniq_allocated(std::vector<int> *a, int *n, int value, int *capacity, int step) {
  step = std::max(step, 1);
  if (a->empty()) {
    a->assign(step, 0);
    (*a)[0] = value;
    *n = 1;
    *capacity = step;
    return 1;
  }
  if (in_array_int(value, a->data(), *n) >= 0) return 0;
  if (*n + 1 > *capacity) {
    while (*n + 1 > *capacity) *capacity += step;
    a->resize(*capacity, 0);
  }
  (*a)[*n] = value;
  ++*n;
  return 1;
}

int array_reverse(int a[], int n) {
  if (n < 2) return n;
  std::reverse(a, a + n);
  // n / 2 is the number of swaps a reversal performs.
  return n / 2;
}

int array_sort_make_unique(int a[], int n, int width, CompareFn comparator) {
  if (n < 1 || width < 1) return 0;
  std::size_t w = static_cast<std::size_t>(width);
  // Sorts record indices rather than the width-int records themselves, since a record cannot be
  // moved as a single element. The sorted order is then gathered into a copy.
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  stable_merge_sort(order.data(), order.size(),
                    [&](int x, int y) { return comparator(a + x * w, a + y * w) < 0; });
  std::vector<int> sorted;
  sorted.reserve(static_cast<std::size_t>(n) * w);
  for (int r : order) sorted.insert(sorted.end(), a + r * w, a + (r + 1) * w);
  std::memcpy(a, sorted.data(), sorted.size() * sizeof(int));
  int kept = 1;  // the first record stays in place
  for (int r = 1; r < n; ++r) {
    // Each record is compared with the last kept record, not the previous input one, so every run
    // collapses to its first member.
    if (comparator(a + r * w, a + (kept - 1) * w) == 0) continue;
    if (kept != r) std::memcpy(a + kept * w, a + r * w, w * sizeof(int));
    ++kept;
  }
  return kept;
}

void array_correspondance_a1_and_a2_int2(const int a1[][2], int count1, const int a2[][2], int count2,
                                         int map12[], int map21[]) {
  struct Record {
    int lo, hi, list, index;
  };
  std::vector<Record> records;
  records.reserve(static_cast<std::size_t>(std::max(count1, 0)) + std::max(count2, 0));
  for (int i = 0; i < count1; ++i)
    records.push_back({std::min(a1[i][0], a1[i][1]), std::max(a1[i][0], a1[i][1]), 0, i});
  for (int i = 0; i < count2; ++i)
    records.push_back({std::min(a2[i][0], a2[i][1]), std::max(a2[i][0], a2[i][1]), 1, i});
  stable_merge_sort(records.data(), records.size(), [](const Record &x, const Record &y) {
    if (x.lo != y.lo) return x.lo < y.lo;
    if (x.hi != y.hi) return x.hi < y.hi;
    // Ordering by list last, with a stable sort over records pushed in index order, keeps each
    // list's indices ascending inside a run, so first[] takes the smallest.
    return x.list < y.list;
  });
  std::size_t start = 0;
  while (start < records.size()) {
    std::size_t end = start;
    int first[2] = {-1, -1};  // first index of each list in the run
    while (end < records.size() && records[end].lo == records[start].lo && records[end].hi == records[start].hi) {
      if (first[records[end].list] < 0) first[records[end].list] = records[end].index;
      ++end;
    }
    // Runs present in only one list are skipped. Example: a1 = {(3,1)} and a2 = {(5,6),(1,3)} set
    // map12[0] = 1 and map21[1] = 0, leaving map21[0] unwritten.
    if (first[0] >= 0 && first[1] >= 0) {
      for (std::size_t r = start; r < end; ++r) {
        const Record &rec = records[r];
        if (rec.list == 0 && map12) map12[rec.index] = first[1];
        if (rec.list == 1 && map21) map21[rec.index] = first[0];
      }
    }
    start = end;
  }
}
