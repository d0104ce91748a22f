#pragma once
// Integer power, minimum and maximum over lists, a non-negative remainder and
// the remaining-index helpers used when walking triangle and tetrahedron
// corners.

#include <algorithm>
#include <type_traits>

// x to the integer power n by recursion on n = 4q + r (not pow).
double power(double x, int n);

// Largest and smallest of the first n array elements; element 0 is the start
// (and the result when n <= 1) and is replaced only on a strict comparison, so
// a NaN after the first is skipped and a NaN first value is returned.
double maxRa(int n, const double *a);
double minRa(int n, const double *a);
int maxIa(int n, const int *a);
int minIa(int n, const int *a);

// The list forms: n, then the n values (n >= 1). Each value is converted to the
// form's type, and no more values are looked at than were given.
template <class... T>
int maxi(int n, T... values) {
  static_assert(sizeof...(T) >= 1 && (std::is_arithmetic_v<T> && ...));
  const int v[] = {static_cast<int>(values)...};
  return maxIa(std::min(n, static_cast<int>(sizeof...(T))), v);
}
template <class... T>
int mini(int n, T... values) {
  static_assert(sizeof...(T) >= 1 && (std::is_arithmetic_v<T> && ...));
  const int v[] = {static_cast<int>(values)...};
  return minIa(std::min(n, static_cast<int>(sizeof...(T))), v);
}
template <class... T>
double maxR(int n, T... values) {
  static_assert(sizeof...(T) >= 1 && (std::is_arithmetic_v<T> && ...));
  const double v[] = {static_cast<double>(values)...};
  return maxRa(std::min(n, static_cast<int>(sizeof...(T))), v);
}
template <class... T>
double minR(int n, T... values) {
  static_assert(sizeof...(T) >= 1 && (std::is_arithmetic_v<T> && ...));
  const double v[] = {static_cast<double>(values)...};
  return minRa(std::min(n, static_cast<int>(sizeof...(T))), v);
}

// a reduced into [0, b) for b > 0; a itself when b <= 0.
int mod(int a, int b);

// The other index of {0, 1} (low byte of i looked at).
int getSecond(int i);
// v[1] when v[0] equals a, else v[0].
int getSecondA(int a, const int *v);
// The index of {0, 1, 2} that is neither i nor j (low bytes compared).
int getThird(int i, int j);
// The first of v[0], v[1] that is neither a nor b, else v[2].
int getThirdA(int a, int b, const int *v);
// The index of {0, 1, 2, 3} that is none of i, j, k (low bytes compared).
int getFourth(int i, int j, int k);
// The first of v[0], v[1], v[2] that is none of a, b, c, else v[3].
int getFourthA(int a, int b, int c, const int *v);
