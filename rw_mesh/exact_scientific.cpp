#include "rw_mesh/exact_scientific.h"

#include <charconv>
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

}  // namespace

std::size_t format_exp_exact_product(char *out, double value, int precision) {
  if (precision < 0 || precision > 16 || !std::isfinite(value) || value == 0) return 0;
  const double x = std::fabs(value);
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const int binary = static_cast<int>(bits >> 52) - 1023;  // x = 1.f x 2^binary for normal x
  if (binary < -1022) return 0;                              // subnormal
  int exponent = (binary * 78913) >> 18;  // floor(binary x log10(2)): the decimal exponent or one less
  const double low = kPow10[precision], high = kPow10[precision + 1];
  double hi = 0, lo = 0;
  for (int attempt = 0;; ++attempt) {
    const int s = precision - exponent;
    if (attempt == 3 || s < 0) return 0;
    if (s > 22) {
      // The estimate may be one below the exponent: try the one above once.
      if (attempt > 0 || s > 23) return 0;
      ++exponent;
      continue;
    }
    exactProduct(x, kPow10[s], &hi, &lo);
    if (below(hi, lo, low))
      --exponent;
    else if (!below(hi, lo, high))
      ++exponent;
    else
      break;
  }
  std::uint64_t digits = roundToNearest(hi, lo);
  if (digits >= static_cast<std::uint64_t>(high)) {  // rounded up to 10^(precision + 1)
    digits /= 10;
    ++exponent;
  }
  char text[24];
  const std::size_t n = static_cast<std::size_t>(std::to_chars(text, text + sizeof text, digits).ptr - text);
  char *at = out;
  if (std::signbit(value)) *at++ = '-';
  *at++ = text[0];
  if (precision > 0) {
    *at++ = '.';
    std::memcpy(at, text + 1, n - 1);
    at += n - 1;
  }
  *at++ = 'e';
  *at++ = exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  *at++ = static_cast<char>('0' + magnitude / 10);
  *at++ = static_cast<char>('0' + magnitude % 10);
  return static_cast<std::size_t>(at - out);
}
