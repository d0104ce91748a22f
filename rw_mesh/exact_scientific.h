#pragma once
// The text of printf "%.<precision>e" for the common case, without the
// general conversion's big-number arithmetic.
//
// The value's precision + 1 significant digits are the integer nearest to
// |value| x 10^s for the power s that brings it into [10^precision,
// 10^(precision + 1)). When 10^s is a double (0 <= s <= 22) that product is
// found exactly, as the sum of two doubles, and so is its rounding to the
// nearest integer (ties to even, as printf rounds). Everything else —
// precisions above 16, zero, infinities, NaN, subnormals, values too large or
// too small for one product — is left to the general conversion.

#include <cstddef>

// Writes the text (at most 24 characters) to out and returns its length, or
// returns 0 without writing when the value is not one of the common cases.
std::size_t format_exp_exact_product(char *out, double value, int precision);
// The same text right-aligned in a field of `width` columns, as printf
// "%<width>.<precision>e": blanks first when the text is shorter. Returns the
// length written (out has room for max(width, 24) characters), or 0.
std::size_t format_exp_exact_product_field(char *out, double value, int precision, int width);
