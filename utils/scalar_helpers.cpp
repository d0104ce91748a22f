/*
 * Computes integer powers by recursion, the minimum and maximum of arrays, a remainder kept
 * non-negative, and index pickers that compare only the low byte of each index through
 * sameLowByte.
 */
#include "utils/scalar_helpers.h"

namespace {

double powerUnsigned(double x, unsigned long long n) {
  if (n == 0) return 1.0;
  if (n == 1) return x;
  if (n == 2) return x * x;
  if (n == 3) return x * (x * x);
  // With n = 4q + r, y = x^q is squared twice to x^(4q) and then multiplied by x^r; e.g. n = 7
  // gives x^4 from q = 1, then times x^3.
  double y = powerUnsigned(x, n / 4);
  y = y * y;
  y = y * y;
  switch (n % 4) {
    case 1:
      return y * x;
    case 2:
      return y * (x * x);
    case 3:
      return y * (x * (x * x));
    default:
      return y;
  }
}

bool sameLowByte(int a, int b) { return static_cast<unsigned char>(a) == static_cast<unsigned char>(b); }

}  // namespace

double power(double x, int n) {
  // Negating through long long keeps INT_MIN from overflowing before the cast.
  if (n < 0) return 1.0 / powerUnsigned(x, static_cast<unsigned long long>(-static_cast<long long>(n)));
  return powerUnsigned(x, static_cast<unsigned long long>(n));
}

double maxRa(int n, const double *a) {
  double r = a[0];
  for (int i = 1; i < n; ++i)
    if (a[i] > r) r = a[i];
  return r;
}

double minRa(int n, const double *a) {
  double r = a[0];
  for (int i = 1; i < n; ++i)
    if (a[i] < r) r = a[i];
  return r;
}

int maxIa(int n, const int *a) {
  int r = a[0];
  for (int i = 1; i < n; ++i)
    if (a[i] > r) r = a[i];
  return r;
}

int minIa(int n, const int *a) {
  int r = a[0];
  for (int i = 1; i < n; ++i)
    if (a[i] < r) r = a[i];
  return r;
}

int mod(int a, int b) {
  if (b <= 0) return a;
  // % truncates toward zero, so -7 % 3 is -1 and the result is -1 + 3 = 2.
  const int r = a % b;
  return r < 0 ? r + b : r;
}

int getSecond(int i) { return sameLowByte(i, 0) ? 1 : 0; }

int getSecondA(int a, const int *v) { return v[0] == a ? v[1] : v[0]; }

int getThird(int i, int j) {
  // Returns the first of 0, 1 whose low byte differs from both; e.g. getThird(2, 0) skips 0 and
  // returns 1.
  for (int k = 0; k < 2; ++k)
    if (!sameLowByte(i, k) && !sameLowByte(j, k)) return k;
  return 2;
}

int getThirdA(int a, int b, const int *v) {
  for (int k = 0; k < 2; ++k)
    if (v[k] != a && v[k] != b) return v[k];
  return v[2];
}

int getFourth(int i, int j, int k) {
  for (int m = 0; m < 3; ++m)
    if (!sameLowByte(i, m) && !sameLowByte(j, m) && !sameLowByte(k, m)) return m;
  return 3;
}

int getFourthA(int a, int b, int c, const int *v) {
  for (int k = 0; k < 3; ++k)
    if (v[k] != a && v[k] != b && v[k] != c) return v[k];
  return v[3];
}
