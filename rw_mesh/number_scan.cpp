/*
 * Parses the leading number of a text view as a formatted %d or %lf scan would, returning how many
 * characters it used so that callers can step past it. Integers go through from_chars as 64-bit
 * values and are narrowed with a range check. Doubles use from_chars, with strtod for hexadecimal
 * and out-of-range input, and the character count is then adjusted for forms that a formatted scan
 * treats differently. WordCursor and TextScanner build word-by-word and number-by-number stepping
 * on these functions.
 */
#include "rw_mesh/number_scan.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <string>

#include "rw_mesh/string_ops.h"

namespace {

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Skips one leading '+' when it is followed by what the number itself may
// start with (not a second sign).
std::size_t plus_sign(std::string_view text) {
  // For example, "+5" gives 1, while "+-5" and a lone "+" give 0, so from_chars then fails on the
  // '+'.
  return text.size() >= 2 && text[0] == '+' && text[1] != '+' && text[1] != '-' ? 1 : 0;
}

bool starts_hex(std::string_view t) {
  if (!t.empty() && t[0] == '-') t.remove_prefix(1);
  return t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
}

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Forms that a formatted scan refuses although strtod takes a prefix of
// them: "0x" without a hexadecimal digit or point, and a cut "infinity".
bool scan_refuses(std::string_view t) {
  if (!t.empty() && t[0] == '-') t.remove_prefix(1);
  if (t.size() >= 2 && t[0] == '0' && lower(t[1]) == 'x')
    return t.size() == 2 || !(is_hex_digit(t[2]) || t[2] == '.');
  static constexpr std::string_view kInfinity = "infinity";
  if (t.size() < 4) return false;
  std::size_t k = 0;
  while (k < t.size() && k < kInfinity.size() && lower(t[k]) == kInfinity[k]) k++;
  // "infin" matches 5 letters and is refused. "infinity" matches all 8 and "infx" only 3, so both
  // pass. "inf" returns earlier because it is shorter than 4 characters.
  return k >= 4 && k < kInfinity.size();
}

// A formatted scan also takes an exponent mark and its sign that no digit
// follows ("1e+" uses three characters, with the value 1).
std::size_t dangling_exponent(std::string_view t, std::size_t used, bool hex) {
  char mark = hex ? 'p' : 'e';
  // The count grows only when the character right after the number is the mark.
  if (used >= t.size() || lower(t[used]) != mark) return used;
  bool digit = false;
  for (std::size_t k = 0; k < used; k++) {
    // A mark already inside the used part means the number had its own exponent, so nothing is
    // added. A mantissa with no digit is also left alone.
    if (lower(t[k]) == mark) return used;
    if (t[k] >= '0' && t[k] <= '9') digit = true;
  }
  if (!digit) return used;
  used++;
  if (used < t.size() && (t[used] == '+' || t[used] == '-')) used++;
  return used;
}

// strtod on a NUL-terminated copy of text; characters used.
std::size_t strtod_prefix(std::string_view text, double *value) {
  // strtod needs a NUL-terminated string, which a view does not guarantee.
  std::string copy(text);
  char *end = nullptr;
  errno = 0;
  double v = std::strtod(copy.c_str(), &end);
  std::size_t used = static_cast<std::size_t>(end - copy.c_str());
  // When nothing parses, *value is left untouched.
  if (used == 0) return 0;
  *value = v;
  return used;
}

}  // namespace

std::size_t parse_int64_prefix(std::string_view text, long long *value) {
  std::size_t skip = plus_sign(text);
  const char *b = text.data() + skip;
  const char *e = text.data() + text.size();
  long long v = 0;
  // from_chars rejects a leading '+', hence the skip. The count returned is measured from the
  // start of text, so it includes the skipped sign. A value beyond 64 bits gives an error and thus
  // 0.
  auto [ptr, ec] = std::from_chars(b, e, v);
  if (ec != std::errc()) return 0;
  *value = v;
  return static_cast<std::size_t>(ptr - text.data());
}

std::size_t parse_int_prefix(std::string_view text, int *value) {
  long long v = 0;
  std::size_t used = parse_int64_prefix(text, &v);
  // A number outside int is treated as no number: "3000000000" returns 0.
  if (used == 0 || v < INT_MIN || v > INT_MAX) return 0;
  *value = static_cast<int>(v);
  return used;
}

std::size_t parse_double_prefix(std::string_view text, double *value) {
  std::size_t skip = plus_sign(text);
  std::string_view t = text.substr(skip);
  // Both tests see the text after the optional '+'.
  if (scan_refuses(t)) return 0;
  if (starts_hex(t)) {
    std::size_t used = strtod_prefix(t, value);
    return used ? dangling_exponent(t, used, true) + skip : 0;
  }
  double v = 0;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  // On out_of_range, from_chars still points past the matched pattern, so strtod re-reads exactly
  // those characters and yields its overflow or underflow value.
  if (ec == std::errc::result_out_of_range) {
    // Overflow and underflow: take the value the C library gives.
    std::size_t used = strtod_prefix(t.substr(0, static_cast<std::size_t>(ptr - t.data())), value);
    return used ? dangling_exponent(t, used, false) + skip : 0;
  }
  if (ec != std::errc()) return 0;
  *value = v;
  // skip adds back the '+', if there was one, to the count.
  return dangling_exponent(t, static_cast<std::size_t>(ptr - t.data()), false) + skip;
}

WordCursor::WordCursor(std::string_view text) : rest(string_trim_view(text)) {}

bool WordCursor::next(std::string_view *word) { return string_cut_word(&rest, word) == 1; }

bool WordCursor::next_int_general(int *value) {
  std::string_view word;
  // Only a numeric prefix of the word is needed, so "12abc" gives 12, and the whole word is
  // consumed.
  return next(&word) && parse_int_prefix(word, value) > 0;
}

bool WordCursor::next_double(double *value) {
  std::string_view word;
  return next(&word) && parse_double_prefix(word, value) > 0;
}

bool TextScanner::scan_int(int *value) {
  std::size_t k = 0;
  while (k < rest.size() && is_space(rest[k])) k++;
  // When no number follows, rest is left as it was.
  std::size_t used = parse_int_prefix(rest.substr(k), value);
  if (used == 0) return false;
  rest.remove_prefix(k + used);
  return true;
}

bool TextScanner::scan_double(double *value) {
  std::size_t k = 0;
  while (k < rest.size() && is_space(rest[k])) k++;
  std::size_t used = parse_double_prefix(rest.substr(k), value);
  if (used == 0) return false;
  rest.remove_prefix(k + used);
  return true;
}

bool TextScanner::scan_word(std::string_view *word) {
  std::size_t b = 0;
  while (b < rest.size() && is_space(rest[b])) b++;
  std::size_t e = b;
  while (e < rest.size() && !is_space(rest[e])) e++;
  // A rest holding only blanks gives false and leaves rest unchanged.
  if (e == b) return false;
  *word = rest.substr(b, e - b);
  rest.remove_prefix(e);
  return true;
}

std::size_t parse_float_prefix(std::string_view text, float *value) {
  double wide = 0;
  const std::size_t used = parse_double_prefix(text, &wide);
  if (used == 0) return 0;
  // The number's own characters, converted straight to float (no double rounding).
  const std::string_view t = text.substr(plus_sign(text), used - plus_sign(text));
  float v = 0;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  // Hexadecimal and out-of-range input fall back to strtof.
  if (ec != std::errc() || starts_hex(t)) {
    std::string copy(t);
    v = std::strtof(copy.c_str(), nullptr);
  }
  *value = v;
  return used;
}
