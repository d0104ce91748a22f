#pragma once
// qsort-style comparators (ascending; each returns exactly -1, 0 or 1) and
// in-place sorts of two to four values.
//
// _comp_double and the double vector comparators treat unordered values (NaN)
// as equal, which is not a consistent order: hand them only to
// stable_merge_sort (utils/stable_sort.h) or array_sort_make_unique, never to
// a sort that relies on a strict weak order to stay inside the array.

using CompareFn = int (*)(const void *, const void *);

int _comp_int(const void *a, const void *b);
int _comp_double(const void *a, const void *b);
int _comp_vector_int2(const void *a, const void *b);
int _comp_vector_int3(const void *a, const void *b);
int _comp_vector_int4(const void *a, const void *b);
int _comp_vector_double2(const void *a, const void *b);
int _comp_vector_double3(const void *a, const void *b);
// Unordered pair, triple and quadruple: compared by their ascending-sorted
// copies, so the same nodes in any order compare equal. Arguments unchanged.
int _comp_array_int2(const void *a, const void *b);
int _comp_array_int3(const void *a, const void *b);
int _comp_array_int4(const void *a, const void *b);

// Ascending in place; equal values may be exchanged.
void _sort2int(int *a, int *b);
void _sort3int(int *a, int *b, int *c);
void _sort4int(int *a, int *b, int *c, int *d);
int *_sort2inta(int v[2]);
int *_sort3inta(int v[3]);
int *_sort4inta(int v[4]);
void _sort2double(double *a, double *b);
void _sort3double(double *a, double *b, double *c);
void _sort4double(double *a, double *b, double *c, double *d);
// Rotates a triangle's nodes, keeping their cyclic order, so that the
// smallest of three distinct values comes first.
int *_sort_orient_array_int3(int v[3]);
