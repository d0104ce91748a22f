#pragma once
// Number conversion for the text readers, without copying the text.
//
// The conversions take the longest number at the front of a text, like the
// "%d" and "%lf" conversions of a formatted scan, and give the same values:
// an optional '+' or '-' sign; for doubles also the forms ".5", "5.", "1e-3",
// "inf", "nan" and hexadecimal ("0x1p3"); an exponent mark that no digit
// follows is used up with the value before it ("1e+" gives 1). An integer
// outside the int range is refused (no value).

#include <cstddef>
#include <string_view>

// Number of characters of text used for the int at its front (0: no number,
// *value untouched). No white space is skipped.
std::size_t parse_int_prefix(std::string_view text, int *value);
// The same for a 64-bit integer.
std::size_t parse_int64_prefix(std::string_view text, long long *value);
// The same for a double.
std::size_t parse_double_prefix(std::string_view text, double *value);
// The same for a float, rounded once from the text as "%f" does.
std::size_t parse_float_prefix(std::string_view text, float *value);

// Word by word over a line (words separated by space, TAB, LF, VT, CR): the
// way most readers take a line apart. Each call takes one word off the front.
struct WordCursor {
  std::string_view rest;  // the text not yet taken, starting at a word

  WordCursor() = default;
  explicit WordCursor(std::string_view text);

  // True when no word is left.
  bool empty() const { return rest.empty(); }
  // The next word; false when none is left.
  bool next(std::string_view *word);
  // The next word converted as a formatted scan of the word with "%d" (a
  // number at its front: "12abc" gives 12). False when no word is left or the
  // word does not begin with a number (the word is taken all the same and
  // *value is untouched).
  bool next_int(int *value) {
    // Most words of a mesh file are short runs of decimal digits: those are
    // converted here, everything else by the general conversion.
    const char *p = rest.data(), *end = p + rest.size(), *q = p;
    unsigned v = 0;
    while (q < end && q - p < 9 && static_cast<unsigned char>(*q - '0') < 10) v = 10 * v + (*q++ - '0');
    if (q == p || (q < end && !is_separator(*q))) return next_int_general(value);
    while (q < end && is_separator(*q)) ++q;
    rest = std::string_view(q, static_cast<std::size_t>(end - q));
    *value = static_cast<int>(v);
    return true;
  }
  // The same with "%lf".
  bool next_double(double *value);

 private:
  static bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\r'; }
  bool next_int_general(int *value);
};

// Position by position over a text, like a formatted scan of the whole text
// with " %d %lf ...": each conversion skips white space (isspace, form feed
// included), then takes the number at the front; a failed conversion leaves
// the position where it was.
struct TextScanner {
  std::string_view rest;

  TextScanner() = default;
  explicit TextScanner(std::string_view text) : rest(text) {}

  bool scan_int(int *value);
  bool scan_double(double *value);
  // The next run of non-white-space characters (like "%s"); false if none.
  bool scan_word(std::string_view *word);
};
