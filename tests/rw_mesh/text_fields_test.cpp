/*
 * Checks that TextWriter's fixed, exponential and padded-field output matches printf byte for
 * byte. Each value goes through several writer calls while the matching printf conversions are
 * appended to `expected`, and the written file is compared with it at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "format_test_util.h"
#include "rw_mesh/text_writer.h"

TEST(TextWriter, FixedNumbersAndFieldsAsPrintf) {
  // Signed zeros, subnormals such as 5e-324 and -1e-320, halfway cases like 0.0000005, the largest
  // double, infinities and NaN are where hand-written formatting most often drifts from printf.
  const double values[] = {0.0,        -0.0,
                           1.0,        -1.5,
                           1e-7,       123456789.123456789,
                           1e20,       -2.5e-300,
                           1e300,      0.1,
                           2.0 / 3,    -1e-320,
                           5e-324,     0.0000005,
                           -0.0000005, std::numeric_limits<double>::max(),
                           INFINITY,   -INFINITY,
                           NAN};
  // The int extremes check sign handling and full-width digit runs inside padded fields.
  const int ints[] = {0, 7, -7, 123456789, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  FormatFiles files;
  std::string path = files.path("out.txt"), expected;
  std::FILE *f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  {
    TextWriter out(f);
    char text[TEXT_NUMBER_ROOM];
    for (double v : values) {
      out.put_fixed(v, 6);
      // The format_* calls fill `text` and return the character count, which sets the view's
      // length; width 16 right-aligns as %16lf does.
      out.put_field(std::string_view(text, format_fixed(text, v, 6)), 16);
      out.put_field(std::string_view(text, format_exp(text, v, 16)), 23);
      out.put_fixed(v, 2);
      out.put_exp(v, 16, 23);
      out.put_exp(v, 3, 12);
      // Width 0 adds no padding, matching a bare %.6e.
      out.put_exp(v, 6, 0);
      out.put_char('\n');
      expected += fmt("%lf%16lf%23.16le%.2f%23.16e%12.3e%.6e\n", v, v, v, v, v, v, v);
    }
    for (int v : ints) {
      out.put_field(std::string_view(text, format_int(text, v)), 16);
      // A negative width left-aligns, as %-8d does.
      out.put_field(std::string_view(text, format_int(text, v)), -8);
      out.put_field("ab", -8);
      out.put_field("*", 3);
      // An empty field of width 5 must still give five spaces, as %5s does.
      out.put_field("", 5);
      out.put_char('\n');
      expected += fmt("%16d%-8d%-8s%3s%5s\n", v, v, "ab", "*", "");
    }
    // The writer lives in its own scope and is flushed before fclose, so all buffered text reaches
    // f before the file is closed.
    ASSERT_TRUE(out.flush());
  }
  std::fclose(f);
  EXPECT_EQ(read_file(path), expected);
}
