/*
 * Trims NUL-terminated strings in place against a character set and splits string views into words
 * separated by the five blank characters. The trims share in_charset for membership and report
 * their new length through length_of. The word functions only move view bounds, so every word
 * points into the caller's text.
 */
#include "rw_mesh/string_ops.h"

#include <climits>
#include <cstring>

namespace {

// Characters of a set after its first 255 are never compared.
constexpr int kMaxSetLength = 255;

bool is_separator(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\r';
}

// Clamps a size_t length to int, so a length above INT_MAX reads back as INT_MAX.
int length_of(std::size_t n) { return n > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n); }

}  // namespace

int in_charset(int c, const char *set) {
  unsigned char ch = static_cast<unsigned char>(c);
  for (int k = 0; k < kMaxSetLength && set[k] != '\0'; k++)
    if (static_cast<unsigned char>(set[k]) == ch) return k;
  return -1;
}

int string_ltrim_charset(char *s, const char *set) {
  std::size_t len = std::strlen(s);
  std::size_t skip = 0;
  while (skip < len && in_charset(s[skip], set) >= 0) skip++;
  // Moves the kept text and its terminating NUL (hence the +1) to the front; for "  ab", skip is 2
  // and 3 bytes move.
  if (skip > 0) std::memmove(s, s + skip, len - skip + 1);
  return length_of(len - skip);
}

int string_rtrim_charset(char *s, const char *set) {
  std::size_t len = std::strlen(s);
  while (len > 0 && in_charset(s[len - 1], set) >= 0) len--;
  s[len] = '\0';
  return length_of(len);
}

int string_trim_charset(char *s, const char *set) {
  // Trimming the end first means the left trim then moves fewer bytes.
  string_rtrim_charset(s, set);
  return string_ltrim_charset(s, set);
}

int string_trim(char *s) { return string_trim_charset(s, RW_MESH_BLANKS); }

std::string_view string_trim_view(std::string_view s) {
  while (!s.empty() && is_separator(s.back())) s.remove_suffix(1);
  while (!s.empty() && is_separator(s.front())) s.remove_prefix(1);
  return s;
}

int string_is_integer(std::string_view s) {
  std::size_t k = 0;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) k = 1;
  // A lone sign or an empty view is not an integer.
  if (k == s.size()) return 0;
  for (; k < s.size(); k++)
    if (s[k] < '0' || s[k] > '9') return 0;
  return 1;
}

int string_count_of_words(std::string_view s) {
  int count = 0;
  bool in_word = false;
  for (char c : s) {
    bool sep = is_separator(c);
    // A word is counted at its first non-separator character; the count stops growing at INT_MAX.
    if (!sep && !in_word && count < INT_MAX) count++;
    in_word = !sep;
  }
  return count;
}

int string_get_word(std::string_view text, std::string_view *word) {
  if (text.empty()) {
    *word = std::string_view();
    return 0;
  }
  std::size_t b = 0;
  while (b < text.size() && is_separator(text[b])) b++;
  std::size_t e = b;
  while (e < text.size() && !is_separator(text[e])) e++;
  *word = text.substr(b, e - b);
  return 1;
}

int string_cut_word(std::string_view *text, std::string_view *word) {
  std::string_view t = *text;
  std::size_t b = 0;
  while (b < t.size() && is_separator(t[b])) b++;
  if (b == t.size()) {
    *text = t.substr(t.size());
    *word = std::string_view();
    return 0;
  }
  std::size_t e = b;
  while (e < t.size() && !is_separator(t[e])) e++;
  *word = t.substr(b, e - b);
  std::size_t n = e;
  while (n < t.size() && is_separator(t[n])) n++;
  *text = t.substr(n);
  return 1;
}
