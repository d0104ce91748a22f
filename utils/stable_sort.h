#pragma once
// A stable merge sort that stays inside the array whatever the comparator
// answers: a comparator that is not a strict weak order (doubles holding NaN,
// for instance) gives some order, never a read outside the range.

#include <algorithm>
#include <cstddef>
#include <vector>

// Sorts a[0..n-1] so that no element is placed after one that less() puts
// after it; elements that compare equal keep their order.
template <class T, class Less>
void stable_merge_sort(T *a, std::size_t n, Less less) {
  constexpr std::size_t kRun = 16;
  for (std::size_t lo = 0; lo < n; lo += kRun) {  // insertion sort of short runs
    std::size_t hi = std::min(n, lo + kRun);
    for (std::size_t i = lo + 1; i < hi; ++i) {
      T x = a[i];
      std::size_t j = i;
      while (j > lo && less(x, a[j - 1])) {
        a[j] = a[j - 1];
        --j;
      }
      a[j] = x;
    }
  }
  if (n <= kRun) return;
  std::vector<T> buffer(n);
  T *src = a, *dst = buffer.data();
  for (std::size_t width = kRun; width < n; width *= 2) {
    for (std::size_t lo = 0; lo < n; lo += 2 * width) {
      std::size_t mid = std::min(n, lo + width), hi = std::min(n, lo + 2 * width);
      std::size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) dst[k++] = less(src[j], src[i]) ? src[j++] : src[i++];
      while (i < mid) dst[k++] = src[i++];
      while (j < hi) dst[k++] = src[j++];
    }
    std::swap(src, dst);
  }
  if (src != a) std::copy(src, src + n, a);
}
