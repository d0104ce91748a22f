/*
 * Shared helpers for the sparse solvers. One checks that two 1-based arrays are mutual inverse
 * permutations. One sorts integers ascending by bottom-up merge passes that alternate between the
 * two halves of a padded buffer. One sorts a sparse row by column and carries the values along.
 * The functions share no state.
 */
#include "optimizer/solver_support.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <utility>

PermCheck check_permutation_pair(int n, std::span<const int> perm, std::span<const int> inv) {
  // Indices are 1-based. inv[i-1] and perm[i-1] must each lie in [1, n] before they are used as
  // indices. Then perm[inv[i]-1] and inv[perm[i]-1] must both lead back to i.
  for (int i = 1; i <= n; ++i) {
    const int r = inv[i - 1];
    if (r < 1 || r > n) return kPermInvRange;
    const int c = perm[i - 1];
    if (c < 1 || c > n) return kPermPermRange;
    if (perm[r - 1] != i || inv[c - 1] != i) return kPermNotInverse;
  }
  return kPermOk;
}

namespace {

// One bottom-up merge sort over src[0..size) (size a power of two) using dst
// as the other buffer; returns the buffer holding the result.
int *merge_passes(int *src, int *dst, std::size_t size) {
  // Each pass doubles the run width and swaps the buffers. With size 8 there are three passes, so
  // the result ends in the buffer first passed as dst.
  for (std::size_t width = 1; width < size; width *= 2) {
    for (std::size_t lo = 0; lo < size; lo += 2 * width) {
      const std::size_t mid = std::min(lo + width, size);
      const std::size_t hi = std::min(lo + 2 * width, size);
      std::size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) dst[k++] = src[j] < src[i] ? src[j++] : src[i++];
      while (i < mid) dst[k++] = src[i++];
      while (j < hi) dst[k++] = src[j++];
    }
    std::swap(src, dst);
  }
  return src;
}

}  // namespace

void merge_sort_ints(int len, std::span<int> list, int pad_extra) {
  if (len <= 1) return;
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(len), list.size());
  if (count <= 1) return;
  if (count == 2) {
    if (list[1] < list[0]) std::swap(list[0], list[1]);
    return;
  }
  std::size_t size = 1;
  while (size < count) size *= 2;
  const int largest = *std::max_element(list.begin(), list.begin() + count);
  // The padding must sort after every real value. If adding pad_extra would pass INT_MAX, the
  // largest value itself is used instead; it still sorts no earlier than any real value.
  const int pad = largest > INT_MAX - pad_extra ? largest : largest + pad_extra;

  std::vector<int> own;
  int *base = list.data();
  // The list's own storage is used as both buffers only when it holds 2 * size elements. Otherwise
  // the data goes into an owned buffer. For example, count 5 rounds size up to 8, so 16 elements
  // are needed.
  if (list.size() < 2 * size) {
    own.assign(2 * size, pad);
    std::copy(list.begin(), list.begin() + count, own.begin());
    base = own.data();
  }
  std::fill(base + count, base + 2 * size, pad);
  const int *sorted = merge_passes(base, base + size, size);
  // The sorted data is copied back unless it already lies at the start of the list.
  if (sorted != list.data()) std::copy(sorted, sorted + count, list.data());
}

void sort_row_by_column(int len, int *cols, double *vals) {
  if (len <= 1) return;
  // Long rows are sorted with std::sort, and that result is kept only when no column repeats. With
  // a repeated column, the selection pass below decides the order.
  if (len > 32) {
    // Distinct columns sort to the same result whatever the method.
    std::vector<std::pair<int, double>> row(len);
    for (int k = 0; k < len; ++k) row[k] = {cols[k], vals[k]};
    std::sort(row.begin(), row.end(),
              [](const auto &x, const auto &y) { return x.first < y.first; });
    bool distinct = true;
    for (int k = 1; k < len && distinct; ++k) distinct = row[k - 1].first != row[k].first;
    if (distinct) {
      for (int k = 0; k < len; ++k) {
        cols[k] = row[k].first;
        vals[k] = row[k].second;
      }
      return;
    }
  }
  for (int i = 0; i < len - 1; ++i) {
    int best = i;
    for (int k = i + 1; k < len; ++k)
      if (cols[k] < cols[best]) best = k;
    if (best != i) {
      std::swap(cols[i], cols[best]);
      std::swap(vals[i], vals[best]);
    }
  }
}
