#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "rw_mesh/exact_scientific.h"
#include "rw_mesh/text_writer.h"

namespace {

std::string printed(double value, int precision) {
  char text[TEXT_NUMBER_ROOM];
  std::snprintf(text, sizeof text, "%.*e", precision, value);
  return text;
}

std::string formatted(double value, int precision) {
  char text[TEXT_NUMBER_ROOM];
  return std::string(text, format_exp(text, value, precision));
}

// Where the short road is taken its text is printf's; where it is not, the
// general conversion still gives printf's text.
void expectPrintf(double value, int precision) {
  char text[32];
  const std::size_t n = format_exp_exact_product(text, value, precision);
  if (n > 0) EXPECT_EQ(std::string(text, n), printed(value, precision)) << value << " precision " << precision;
  EXPECT_EQ(formatted(value, precision), printed(value, precision)) << value << " precision " << precision;
}

}  // namespace

// Ties go to the even digit, as printf rounds; carries reach the exponent;
// values at and around powers of ten, zeros, subnormals and the extremes.
TEST(ExactScientific, EdgeCasesAsPrintf) {
  const std::vector<double> values = {
      0.0, -0.0, 1.0, 0.1, 0.2, 0.3, 1.0 / 3, 2.0 / 3, 0.30000000000000004, 0.125, 0.375, 1.25, 1.35, 2.5, 1.5,
      0.5, 12345678900.5, 12345678901.5, 99999999999.5, 9.999999999995, 9.9999999999949996, 9.9999999999950004,
      0.00099999999999999, 1e-6, 1e-7, 1e-12, 1e-13, 1e22, 1e23, 123456789012345678.0, 4503599627370496.5,
      4503599627370497.0, 9007199254740993.0, 9007199254740991.0, 18014398509481983.0, 5e-324,
      2.2250738585072014e-308, 2.2250738585072009e-308, 1.7976931348623157e308, HUGE_VAL, std::nan("")};
  for (double v : values)
    for (int precision = 0; precision <= 18; ++precision) {
      expectPrintf(v, precision);
      expectPrintf(-v, precision);
    }
  // Exact halves at every scale the short road covers, for every digit count.
  for (long long d = 1; d < 200000; d += 37)
    for (int shift = 0; shift < 12; ++shift)
      for (int precision = 0; precision <= 16; ++precision)
        expectPrintf((static_cast<double>(d) + 0.5) * std::ldexp(1.0, -shift), precision);
}

// Cases the short road leaves alone, so that the general conversion decides.
TEST(ExactScientific, LeavesTheUncommonCasesToTheGeneralConversion) {
  char text[32];
  for (double v : {0.0, -0.0, HUGE_VAL, -HUGE_VAL, std::nan(""), 5e-324, 1e-310, 1e300, 1e-300})
    EXPECT_EQ(format_exp_exact_product(text, v, 10), 0u) << v;
  EXPECT_EQ(format_exp_exact_product(text, 1.5, 17), 0u);
  EXPECT_EQ(format_exp_exact_product(text, 1.5, -1), 0u);
  // 16 decimals of a value below 10^-6 need 10^23, which is not a double (the
  // double nearest 1e-6 lies just below it).
  EXPECT_EQ(format_exp_exact_product(text, 1e-6, 16), 0u);
  EXPECT_EQ(format_exp_exact_product(text, 1e-7, 16), 0u);
  // 1.5e-6 lies where the first estimate of its exponent is one too low.
  ASSERT_GT(format_exp_exact_product(text, 1.5e-6, 16), 0u);
  EXPECT_EQ(std::string(text, format_exp_exact_product(text, 1.5e-6, 16)), printed(1.5e-6, 16));
}

// Random bit patterns, random binary fractions and mesh-like coordinates.
TEST(ExactScientific, RandomValuesAsPrintf) {
  std::mt19937_64 random(20261217);
  for (int i = 0; i < 300000; ++i) {
    double v = 0;
    switch (i % 3) {
      case 0: {
        const std::uint64_t bits = random();
        std::memcpy(&v, &bits, sizeof v);
        break;
      }
      case 1: v = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 120) - 100); break;
      default: v = static_cast<double>(random() % 2000000) * 0.1 + 1e-3 * static_cast<double>(random() % 100);
    }
    expectPrintf(v, i % 17);
  }
}

// Right-aligned in fields narrower and wider than the text, as printf pads.
TEST(ExactScientific, FieldsAsPrintf) {
  std::mt19937_64 random(20261218);
  char text[64], expected[64];
  for (int i = 0; i < 100000; ++i) {
    const double v = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 80) - 70) *
                     (i % 2 == 0 ? 1 : -1);
    const int precision = static_cast<int>(random() % 17), width = static_cast<int>(random() % 30);
    const std::size_t n = format_exp_exact_product_field(text, v, precision, width);
    if (n == 0) continue;
    std::snprintf(expected, sizeof expected, "%*.*e", width, precision, v);
    EXPECT_EQ(std::string(text, n), expected) << v << " precision " << precision << " width " << width;
  }
}
