#include "rw_mesh/exact_scientific.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr double kPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// x * y as the exact sum hi + lo: Dekker's product with Veltkamp's split
// (exact in round-to-nearest double arithmetic without contraction, which
// the build forbids).
void exactProduct(double x, double y, double *hi, double *lo) {
  constexpr double kSplit = 134217729.0;  // 2^27 + 1
  const double cx = kSplit * x, xh = cx - (cx - x), xl = x - xh;
  const double cy = kSplit * y, yh = cy - (cy - y), yl = y - yh;
  *hi = x * y;
  *lo = ((xh * yh - *hi) + xh * yl + xl * yh) + xl * yl;
}

// Whether the exact hi + lo lies below the bound (a double).
bool below(double hi, double lo, double bound) { return hi < bound || (hi == bound && lo < 0); }

// The integer nearest to the exact hi + lo (in [1, 10^17]), ties to even.
// |lo| is at most half a unit in the last place of hi.
std::uint64_t roundToNearest(double hi, double lo) {
  const std::uint64_t whole = static_cast<std::uint64_t>(hi);  // hi >= 1: truncation is the floor
  if (hi >= 9007199254740992.0) {  // 2^53 and above: hi is even, lo holds the whole rest
    const double r = std::nearbyint(lo);  // ties to even; hi even keeps the parity of the sum
    return r >= 0 ? whole + static_cast<std::uint64_t>(r) : whole - static_cast<std::uint64_t>(-r);
  }
  if (hi >= 4503599627370496.0) {  // 2^52: hi is a whole number and |lo| <= 1/2
    if (lo > 0.5 || (lo == 0.5 && (whole & 1) != 0)) return whole + 1;
    if (lo < -0.5 || (lo == -0.5 && (whole & 1) != 0)) return whole - 1;
    return whole;
  }
  // The fraction of hi is a multiple of hi's last place (at most 1/2), and
  // |lo| is at most half of it: lo only decides when the fraction is 1/2.
  const double fraction = hi - static_cast<double>(whole);
  if (fraction > 0.5 || (fraction == 0.5 && (lo > 0 || (lo == 0 && (whole & 1) != 0)))) return whole + 1;
  return whole;
}

// Two decimal digits of each number below 100.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void writePair(char *out, std::uint32_t value) { std::memcpy(out, kDigitPairs + 2 * value, 2); }

// Writes the 8 decimal digits of value (below 10^8, with leading zeros).
void writeEight(char *out, std::uint32_t value) {
  const std::uint32_t high = value / 10000, low = value - 10000 * high;
  const std::uint32_t a = high / 100, c = low / 100;
  writePair(out, a);
  writePair(out + 2, high - 100 * a);
  writePair(out + 4, c);
  writePair(out + 6, low - 100 * c);
}

// Writes the `count` (at most 8) low decimal digits of value to out.
void writeFew(char *out, std::uint32_t value, int count) {
  char *at = out + count;
  for (; count >= 2; count -= 2) {
    const std::uint32_t rest = value / 100;
    at -= 2;
    writePair(at, value - 100 * rest);
    value = rest;
  }
  if (count > 0) *--at = static_cast<char>('0' + value);
}

// Writes value, which has exactly `count` decimal digits (at most 17), to out.
void writeDigits(char *out, std::uint64_t value, int count) {
  while (count > 8) {
    const std::uint64_t rest = value / 100000000;
    writeEight(out + count - 8, static_cast<std::uint32_t>(value - 100000000 * rest));
    value = rest;
    count -= 8;
  }
  writeFew(out, static_cast<std::uint32_t>(value), count);
}

// The precision + 1 significant digits of |value| and its decimal exponent,
// or false when the value is not one of the common cases.
bool decimalDigits(double value, int precision, std::uint64_t *digits, int *exponent) {
  if (precision < 0 || precision > 16 || !std::isfinite(value) || value == 0) return false;
  const double x = std::fabs(value);
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const int binary = static_cast<int>(bits >> 52) - 1023;  // x = 1.f x 2^binary for normal x
  if (binary < -1022) return false;                          // subnormal
  int e = (binary * 78913) >> 18;  // floor(binary x log10(2)): the decimal exponent or one less
  const double low = kPow10[precision], high = kPow10[precision + 1];
  double hi = 0, lo = 0;
  for (int attempt = 0;; ++attempt) {
    const int s = precision - e;
    if (attempt == 3 || s < 0) return false;
    if (s > 22) {
      // The estimate may be one below the exponent: try the one above once.
      if (attempt > 0 || s > 23) return false;
      ++e;
      continue;
    }
    exactProduct(x, kPow10[s], &hi, &lo);
    if (below(hi, lo, low))
      --e;
    else if (!below(hi, lo, high))
      ++e;
    else
      break;
  }
  std::uint64_t d = roundToNearest(hi, lo);
  if (d >= static_cast<std::uint64_t>(high)) {  // rounded up to 10^(precision + 1)
    d /= 10;
    ++e;
  }
  *digits = d;
  *exponent = e;
  return true;
}

// The length of the text: sign, digits with their point, and a two-digit
// exponent (the common cases have exponents between -22 and 16).
std::size_t textLength(double value, int precision) {
  return (std::signbit(value) ? 1 : 0) + 1 + (precision > 0 ? 1 + precision : 0) + 4;
}

void writeText(char *out, double value, int precision, std::uint64_t digits, int exponent) {
  char *at = out;
  if (std::signbit(value)) *at++ = '-';
  // The digits go one place right of the first, which then moves in front
  // of the point.
  writeDigits(at + 1, digits, precision + 1);
  at[0] = at[1];
  if (precision > 0) {
    at[1] = '.';
    at += precision + 2;
  } else {
    at += 1;
  }
  *at++ = 'e';
  *at++ = exponent < 0 ? '-' : '+';
  writePair(at, static_cast<std::uint32_t>(exponent < 0 ? -exponent : exponent));
}

}  // namespace

std::size_t format_exp_exact_product(char *out, double value, int precision) {
  std::uint64_t digits = 0;
  int exponent = 0;
  if (!decimalDigits(value, precision, &digits, &exponent)) return 0;
  writeText(out, value, precision, digits, exponent);
  return textLength(value, precision);
}

std::size_t format_exp_exact_product_field(char *out, double value, int precision, int width) {
  std::uint64_t digits = 0;
  int exponent = 0;
  if (!decimalDigits(value, precision, &digits, &exponent)) return 0;
  const std::size_t length = textLength(value, precision);
  const std::size_t fill = width > 0 && static_cast<std::size_t>(width) > length ? width - length : 0;
  for (std::size_t k = 0; k < fill; ++k) out[k] = ' ';
  writeText(out + fill, value, precision, digits, exponent);
  return fill + length;
}
