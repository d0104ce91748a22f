/*
 * Provides qsort-style comparators for ints, doubles and fixed-length vectors, all built on one
 * lexicographic template. Tiny in-place sorts are made from a single compare-and-swap step. The
 * unordered-tuple comparators sort private copies with those same sorts before comparing, so the
 * same node set matches in any order.
 */
#include "utils/comparators.h"

#include <utility>

namespace {

template <class T>
int compare_values(T x, T y) {
  if (x < y) return -1;
  if (x > y) return 1;
  return 0;  // equal or unordered
}

template <class T>
int compare_vectors(const void *a, const void *b, int n) {
  const T *x = static_cast<const T *>(a), *y = static_cast<const T *>(b);
  // Lexicographic: the first differing component decides, so (1, 9) sorts before (2, 0).
  for (int k = 0; k < n; ++k) {
    int c = compare_values(x[k], y[k]);
    if (c != 0) return c;
  }
  return 0;
}

template <class T>
void order2(T *a, T *b) {
  if (*b < *a) std::swap(*a, *b);
}

template <class T>
void order3(T *a, T *b, T *c) {
  // Three compare-and-swaps: the first two carry the largest value into c, and the third orders
  // the remaining pair.
  order2(a, b);
  order2(b, c);
  order2(a, b);
}

template <class T>
void order4(T *a, T *b, T *c, T *d) {
  // Five-step sorting network: the first four steps put the minimum in a and the maximum in d, and
  // the last orders the middle pair.
  order2(a, b);
  order2(c, d);
  order2(a, c);
  order2(b, d);
  order2(b, c);
}

}  // namespace

int _comp_int(const void *a, const void *b) { return compare_vectors<int>(a, b, 1); }
int _comp_double(const void *a, const void *b) { return compare_vectors<double>(a, b, 1); }
int _comp_vector_int2(const void *a, const void *b) { return compare_vectors<int>(a, b, 2); }
int _comp_vector_int3(const void *a, const void *b) { return compare_vectors<int>(a, b, 3); }
int _comp_vector_int4(const void *a, const void *b) { return compare_vectors<int>(a, b, 4); }
int _comp_vector_double2(const void *a, const void *b) { return compare_vectors<double>(a, b, 2); }
int _comp_vector_double3(const void *a, const void *b) { return compare_vectors<double>(a, b, 3); }

int _comp_array_int2(const void *a, const void *b) {
  int x[2], y[2];
  const int *pa = static_cast<const int *>(a), *pb = static_cast<const int *>(b);
  // Copies first because _sort2inta sorts its argument in place; sorting a and b directly would
  // reorder the caller's records.
  for (int k = 0; k < 2; ++k) x[k] = pa[k], y[k] = pb[k];
  return compare_vectors<int>(_sort2inta(x), _sort2inta(y), 2);
}

int _comp_array_int3(const void *a, const void *b) {
  int x[3], y[3];
  const int *pa = static_cast<const int *>(a), *pb = static_cast<const int *>(b);
  for (int k = 0; k < 3; ++k) x[k] = pa[k], y[k] = pb[k];
  return compare_vectors<int>(_sort3inta(x), _sort3inta(y), 3);
}

int _comp_array_int4(const void *a, const void *b) {
  int x[4], y[4];
  const int *pa = static_cast<const int *>(a), *pb = static_cast<const int *>(b);
  for (int k = 0; k < 4; ++k) x[k] = pa[k], y[k] = pb[k];
  return compare_vectors<int>(_sort4inta(x), _sort4inta(y), 4);
}

void _sort2int(int *a, int *b) { order2(a, b); }
void _sort3int(int *a, int *b, int *c) { order3(a, b, c); }
void _sort4int(int *a, int *b, int *c, int *d) { order4(a, b, c, d); }

int *_sort2inta(int v[2]) {
  order2(&v[0], &v[1]);
  return v;
}

int *_sort3inta(int v[3]) {
  order3(&v[0], &v[1], &v[2]);
  return v;
}

int *_sort4inta(int v[4]) {
  order4(&v[0], &v[1], &v[2], &v[3]);
  return v;
}

void _sort2double(double *a, double *b) { order2(a, b); }
void _sort3double(double *a, double *b, double *c) { order3(a, b, c); }
void _sort4double(double *a, double *b, double *c, double *d) { order4(a, b, c, d); }

int *_sort_orient_array_int3(int v[3]) {
  int x = v[0], y = v[1], z = v[2];
  // Returns unchanged when the triangle already starts with its minimum. Otherwise it rotates: {5,
  // 2, 7} becomes {2, 7, 5} and {5, 7, 1} becomes {1, 5, 7}.
  if (x < y && x < z) return v;
  if (y < x && y < z) {
    v[0] = y, v[1] = z, v[2] = x;
  } else {
    v[0] = z, v[1] = x, v[2] = y;
  }
  return v;
}
