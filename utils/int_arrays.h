#pragma once
// Small integer-array utilities: membership, de-duplicating appends,
// deletion, reversal, permutation of four values, sorting with
// de-duplication and the matching of two lists of unordered pairs.
// Lists that grow are std::vectors; an empty vector is an absent list.

#include <vector>

#include "utils/comparators.h"

// Index of the first element equal to value, or -1.
int in_array_int(int value, const int a[], int n);
int _in_array_int(int value, const int a[], int n);

// "%d " per element and "%d\n" after the last ("%e" for doubles); nothing
// when n < 1.
void array_print_int(const int a[], int n);
void array_print_real(const double a[], int n);

// v becomes (v[idx0], v[idx1], v[idx2], v[idx3]); positions 0..3.
int *array_shift_int4(int v[4], const int idx[4]);
int *array_shift_int4_(int v[4], int i0, int i1, int i2, int i3);

// Removes every element equal to value from a[0..*n-1], keeping the order of
// the others; the freed places at the end hold value. Returns the number
// removed and lowers *n by it.
int array_delete(int a[], int *n, int value);

// Appends value to the list a[0..*n-1] unless it is there: 1 appended,
// 0 already present. An absent (empty) list is created holding value.
int array_add_uniq(std::vector<int> *a, int *n, int value);
// The same with a capacity that grows by `step` entries (zero-filled):
// *capacity is the allocated length of a.
int array_add_uniq_allocated(std::vector<int> *a, int *n, int value, int *capacity, int step);

// Reverses a[0..n-1]; returns n / 2 (n itself when n < 2).
int array_reverse(int a[], int n);

// Sorts n records of `width` ints with the comparator (stable) and packs the
// first record of each run of equal records at the front; returns their
// number (0 when n < 1).
int array_sort_make_unique(int a[], int n, int width, CompareFn comparator);

// Matches two lists of unordered pairs: map12[i] = index in a2 of the first
// a2 pair equal to a1[i], map21[j] likewise into a1. Pairs without a match
// leave their entry unwritten; either map may be absent.
void array_correspondance_a1_and_a2_int2(const int a1[][2], int count1, const int a2[][2], int count2,
                                         int map12[], int map21[]);
