/*
 * Checks the number scanning and text writing helpers against the C formatted I/O they must match.
 * parse_double_prefix has to accept exactly the words that sscanf with %lf accepts, take the same
 * number of characters and give a bit-identical double. parse_int_prefix, WordCursor and
 * TextScanner are checked on signs, overflow, trailing characters and separators. TextWriter
 * output is written to a file in a temporary directory and must equal the text snprintf gives for
 * the same values, across long streams and when the write fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "rw_mesh/number_scan.h"
#include "rw_mesh/text_writer.h"
#include "support/run_program.h"

namespace {

// The reference: a formatted scan of the word with %lf / %d, and its %n.
bool scan_double(const std::string &word, double *value, int *used) {
  *used = 0;
  // used is cleared first because %n stores only when the conversion before it succeeded, and
  // sscanf returns 1 only when %lf assigned a value.
  return std::sscanf(word.c_str(), "%lf%n", value, used) == 1;
}

}  // namespace

TEST(NumberScan, DoublesAsAFormattedScan) {
  // The words cover signs, hex floats, infinities, NaN spellings, overflow and underflow,
  // subnormals, long mantissas, and cut-off exponents or hex prefixes. How many characters each
  // one should yield is decided by the reference scan alone.
  const std::vector<std::string> words = {
      "0", "-0", "+1.5", "1.5abc", ".5", "5.", "-.25e-3", "1e", "1e+", "1E5", "+-1", "-+1", "+",
      "-", "abc", "inf", "-Infinity", "nan", "NAN", "0x1p3", "-0X1.8p1", "+0x10", "0x", "1e400",
      "-1e400", "1e-400", "4.9406564584124654e-324", "0.1", "3.14159265358979323846264338327950288",
      "123456789012345678901234567890", "1,5", "e5", "..5", "2.2250738585072014e-308",
      "0.30000000000000004441", "1.7976931348623157e308", "1.7976931348623159e308", "1ex", "1e 5",
      "1e-x", "0xg", "0x1p", "0x1p+", "-0x", "1.e", "infx", "infinit", "in", "nanx", "nan(", "1e5e",
      ".e1", "."};
  for (const auto &w : words) {
    // -777 marks a value that no parser wrote.
    double expected = -777, got = -777;
    int used_expected = 0;
    bool ok = scan_double(w, &expected, &used_expected);
    std::size_t used = parse_double_prefix(w, &got);
    // A count of 0 from parse_double_prefix means no number, so acceptance must match the
    // reference exactly.
    EXPECT_EQ(used > 0, ok) << w;
    if (!ok) continue;
    EXPECT_EQ(static_cast<int>(used), used_expected) << w;
    // NaN never equals itself, so only its class is checked. Every other result is compared bit
    // for bit, which tells 0 from -0 and catches a rounding difference in the last digit.
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(got)) << w;
    } else {
      EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << w << " " << got << " " << expected;
    }
  }
}

TEST(NumberScan, Integers) {
  struct Case {
    const char *word;
    std::size_t used;
    int value;
  };
  // -2147483648 is spelled -2147483647 - 1 because 2147483648 is not an int literal. Words that
  // overflow, such as 2147483648, are refused outright with a count of 0, and 0x10 stops after its
  // 0.
  const std::vector<Case> cases = {
      {"12", 2, 12},          {"-12", 3, -12},   {"+7", 2, 7},     {"12.9", 2, 12},
      {"3abc", 1, 3},         {"+-3", 0, 0},     {"-", 0, 0},      {"", 0, 0},
      {"x1", 0, 0},           {"2147483647", 10, 2147483647},      {"-2147483648", 11, -2147483647 - 1},
      {"2147483648", 0, 0},   {"99999999999999999999", 0, 0},      {"0x10", 1, 0}};
  for (const auto &c : cases) {
    int v = -555;
    EXPECT_EQ(parse_int_prefix(c.word, &v), c.used) << c.word;
    // On refusal the output must keep its -555 sentinel.
    EXPECT_EQ(v, c.used ? c.value : -555) << c.word;
  }
}

TEST(NumberScan, WordCursor) {
  // next_int and next_double each take one whole whitespace-separated word and convert its numeric
  // prefix, and the rest of the word is dropped.
  WordCursor words("  3 \t-1.5e2  7x  word ");
  int n = 0;
  double x = 0;
  EXPECT_TRUE(words.next_int(&n));
  EXPECT_EQ(n, 3);
  EXPECT_TRUE(words.next_double(&x));
  EXPECT_EQ(x, -150.0);
  EXPECT_TRUE(words.next_int(&n));  // "7x" begins with a number
  EXPECT_EQ(n, 7);
  EXPECT_FALSE(words.next_int(&n));  // "word" is taken all the same
  EXPECT_EQ(n, 7);
  // The trailing space holds no word, so the cursor is empty once word is gone.
  EXPECT_TRUE(words.empty());
  EXPECT_FALSE(words.next_double(&x));
}

TEST(NumberScan, TextScannerStopsWhereAScanStops) {
  // Unlike WordCursor, TextScanner stops right after the characters of a number and treats the
  // form feed as a separator, so after 4 it stands at x.
  TextScanner s("  1 2.5\f-3 4x 5");
  int a = 0, c = 0, d = 0;
  double b = 0;
  EXPECT_TRUE(s.scan_int(&a));
  EXPECT_TRUE(s.scan_double(&b));
  EXPECT_TRUE(s.scan_int(&c));
  EXPECT_TRUE(s.scan_int(&d));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2.5);
  EXPECT_EQ(c, -3);
  EXPECT_EQ(d, 4);
  EXPECT_FALSE(s.scan_int(&a));  // at "x 5"
  std::string_view word;
  EXPECT_TRUE(s.scan_word(&word));
  EXPECT_EQ(word, "x");
}

// The fast conversion of short decimal words and the general one agree, and
// the cursor goes on at the next word either way.
TEST(NumberScan, WordCursorIntegersAsAFormattedScan) {
  // parse_int_prefix is the reference here. Each word is followed by a space, tab, vertical tab
  // and carriage return, then 42 and a newline, so the cursor must skip all of these and resume at
  // 42 whatever became of the word.
  const std::vector<std::string> words = {
      "0", "7", "-0", "+0", "-7", "+7", "123456789", "999999999", "1234567890", "2147483647", "2147483648",
      "-2147483648", "-2147483649", "000000000012", "0000000000000000000000007", "99999999999999999999",
      "12abc", "12.5", "1e3", "0x1f", "x", "-", "+", "+-1", "--1", "12-3"};
  for (const std::string &w : words) {
    int general = -555, fast = -555;
    const bool expected = parse_int_prefix(w, &general) > 0;
    const std::string text = w + " \t\v\r 42\n";
    WordCursor words(text);
    EXPECT_EQ(words.next_int(&fast), expected) << w;
    EXPECT_EQ(fast, expected ? general : -555) << w;
    int next = 0;
    EXPECT_TRUE(words.next_int(&next)) << w;
    EXPECT_EQ(next, 42) << w;
    EXPECT_TRUE(words.empty()) << w;
  }
  // A word at the very end of the text, and a form feed that is no separator.
  WordCursor last("5");
  int v = 0;
  EXPECT_TRUE(last.next_int(&v));
  EXPECT_EQ(v, 5);
  EXPECT_TRUE(last.empty());
  WordCursor feed("5\f6 7");
  EXPECT_TRUE(feed.next_int(&v));
  EXPECT_EQ(v, 5);  // "5\f6" is one word beginning with 5
  EXPECT_TRUE(feed.next_int(&v));
  EXPECT_EQ(v, 7);
}

// Numbers that straddle the writer's block boundaries come out whole.
TEST(TextWriter, LongStreamsOfIntegersAsPrintf) {
  TempDir dir;
  const std::string path = dir.file("ints.txt");
  std::string expected;
  {
    std::FILE *file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    TextWriter out(file);
    char buf[64];
    for (long long i = 0; i < 400000; ++i) {
      // Every seventh value is INT_MIN, and the rest come from a multiplier taken modulo
      // 2147483647, so their lengths vary. i * 2654435761 stays below about 1.1e15, well within
      // long long.
      const int v = static_cast<int>(i % 7 == 0 ? -2147483647 - 1 : (i * 2654435761LL) % 2147483647);
      out.put_int(v);
      out.put_char(i % 5 == 4 ? '\n' : ' ');
      std::snprintf(buf, sizeof buf, "%d%c", v, i % 5 == 4 ? '\n' : ' ');
      expected += buf;
      // Every thousandth step adds the most negative 64-bit value, whose literal is written as
      // -9223372036854775807 - 1 for the same reason as INT_MIN.
      if (i % 1000 == 0) {
        out.put_int64(-9223372036854775807LL - 1);
        expected += "-9223372036854775808";
      }
    }
    // flush must report success, and it runs before fclose so the writer's pending bytes reach the
    // file.
    EXPECT_TRUE(out.flush());
    std::fclose(file);
  }
  EXPECT_EQ(read_file(path), expected);
}

TEST(TextWriter, SameTextAsPrintf) {
  // The values include a subnormal, the largest double, both infinities and NaNs of both signs,
  // and each must come out spelled as snprintf spells it.
  const std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.1, 1e-310, 1.7976931348623157e308,
                                      123456.789, -9.99999999995e-5, 2.5e100, HUGE_VAL, -HUGE_VAL,
                                      std::nan(""), -std::nan("")};
  const std::vector<int> ints = {0, -1, 7, 2147483647, -2147483647 - 1};
  TempDir dir;
  std::string path = dir.file("out.txt");
  std::string expected;
  {
    std::FILE *file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    TextWriter out(file);
    char buf[512];
    for (double v : values) {
      out.put(" ");
      // Each value is written three ways back to back: put_exp with 10 and 3 digits against %.10le
      // and %.3e, and put_fixed with 6 against %lf.
      out.put_exp(v, 10);
      std::snprintf(buf, sizeof buf, " %.10le", v);
      expected += buf;
      out.put_exp(v, 3);
      std::snprintf(buf, sizeof buf, "%.3e", v);
      expected += buf;
      out.put_fixed(v, 6);
      std::snprintf(buf, sizeof buf, "%lf", v);
      expected += buf;
    }
    for (int v : ints) {
      out.put_int(v);
      out.put_char('\n');
      std::snprintf(buf, sizeof buf, "%d\n", v);
      expected += buf;
    }
    EXPECT_TRUE(out.flush());
    std::fclose(file);
  }
  EXPECT_EQ(read_file(path), expected);
}

TEST(TextWriter, WriteFailureIsReported) {
  // Every write to /dev/full fails for lack of space. With the stream unbuffered, no stdio buffer
  // can hold the bytes, so the failure shows up while flush runs.
  std::FILE *file = std::fopen("/dev/full", "w");
  if (file == nullptr) GTEST_SKIP() << "no /dev/full";
  std::setvbuf(file, nullptr, _IONBF, 0);
  TextWriter out(file);
  out.put("data");
  EXPECT_FALSE(out.flush());
  std::fclose(file);
}
