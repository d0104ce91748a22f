#include "rw_mesh/slre.h"

#include <cctype>
#include <climits>
#include <cstring>

namespace {

constexpr int kMaxBrackets = 100;
constexpr int kMaxBranches = 100;

struct Bracket {
  const char *ptr;   // first character after the opening parenthesis
  int len;           // length up to the closing parenthesis, -1 while open
  int branches;      // first of its branches in the sorted branch list
  int num_branches;
};

struct Branch {
  int bracket;       // index of the bracket the bar belongs to
  const char *bar;   // position of the bar in the pattern
};

struct Matcher {
  Bracket brackets[kMaxBrackets];
  int num_brackets = 0;
  Branch branches[kMaxBranches];
  int num_branches = 0;
  SlreCapture *caps = nullptr;
  int num_caps = 0;
  bool icase = false;
};

bool is_quantifier(char c) { return c == '*' || c == '+' || c == '?'; }

int lower(unsigned char c) { return std::tolower(c); }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

bool is_hex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Characters that a backslash turns into themselves.
bool is_escapable(char c) { return c != '\0' && std::strchr("^$().[]*+?\\|", c) != nullptr; }

// Length of the escape at re[0] == '\\' (4 for \xHH, else 2), not checked.
int escape_len(const char *re, int len) { return len >= 2 && re[1] == 'x' ? 4 : 2; }

// Length of the set at re[0] == '[' up to and including its ']', or 0 when
// the closing bracket is missing.
int set_len(const char *re, int len) {
  int k = 1;
  while (k < len && re[k] != ']') k += re[k] == '\\' ? escape_len(re + k, len - k) : 1;
  return k < len ? k + 1 : 0;
}

// Records the brackets and branches of the pattern; 0 or an error code.
// A closing parenthesis closes the innermost open bracket; a bar belongs to
// the innermost open bracket (bracket 0 outside every group).
int describe(Matcher *m, const char *re, int re_len) {
  m->brackets[0] = {re, re_len, 0, 0};
  m->num_brackets = 1;
  m->num_branches = 0;
  int open[kMaxBrackets];  // indexes of the open brackets, innermost last
  int depth = 0;
  for (int i = 0; i < re_len;) {
    char c = re[i];
    int step = 1;
    if (c == '|') {
      if (m->num_branches >= kMaxBranches) return SLRE_TOO_MANY_BRANCHES;
      m->branches[m->num_branches++] = {depth > 0 ? open[depth - 1] : 0, re + i};
    } else if (c == '\\') {
      if (i + 1 >= re_len) return SLRE_INVALID_METACHARACTER;
      if (re[i + 1] == 'x') {
        if (i + 3 >= re_len || !is_hex(re[i + 2]) || !is_hex(re[i + 3]))
          return SLRE_INVALID_METACHARACTER;
        step = 4;
      } else {
        char e = re[i + 1];
        if (e != 'd' && e != 's' && e != 'S' && !is_escapable(e)) return SLRE_INVALID_METACHARACTER;
        step = 2;
      }
    } else if (c == '[') {
      int n = set_len(re + i, re_len - i);
      step = n > 0 ? n : re_len - i;
    } else if (c == '(') {
      if (m->num_brackets >= kMaxBrackets) return SLRE_TOO_MANY_BRACKETS;
      open[depth++] = m->num_brackets;
      m->brackets[m->num_brackets++] = {re + i + 1, -1, 0, 0};
      if (m->caps != nullptr && m->num_caps > 0 && m->num_brackets - 1 > m->num_caps)
        return SLRE_CAPS_ARRAY_TOO_SMALL;
    } else if (c == ')') {
      if (depth == 0) return SLRE_UNBALANCED_BRACKETS;
      Bracket &b = m->brackets[open[--depth]];
      b.len = static_cast<int>(re + i - b.ptr);
      if (i > 0 && re[i - 1] == '(') return SLRE_NO_MATCH;
    }
    i += step;
  }
  if (depth != 0) return SLRE_UNBALANCED_BRACKETS;

  // Group the branches by bracket, keeping their order within a bracket.
  for (int i = 1; i < m->num_branches; i++) {
    Branch b = m->branches[i];
    int j = i;
    for (; j > 0 && m->branches[j - 1].bracket > b.bracket; j--) m->branches[j] = m->branches[j - 1];
    m->branches[j] = b;
  }
  for (int i = 0; i < m->num_branches; i++) {
    Bracket &b = m->brackets[m->branches[i].bracket];
    if (b.num_branches == 0) b.branches = i;
    b.num_branches++;
  }
  return 0;
}

// Matches the escape at re[0] == '\\' against one character: 1, -1, or -6.
int match_escape(const char *re, int len, unsigned char ch) {
  if (len < 2) return SLRE_INVALID_METACHARACTER;
  switch (re[1]) {
    case 'd': return std::isdigit(ch) ? 1 : SLRE_NO_MATCH;
    case 's': return std::isspace(ch) ? 1 : SLRE_NO_MATCH;
    case 'S': return std::isspace(ch) ? SLRE_NO_MATCH : 1;
    case 'x':
      if (len < 4 || !is_hex(re[2]) || !is_hex(re[3])) return SLRE_INVALID_METACHARACTER;
      return ch == hex_value(re[2]) * 16 + hex_value(re[3]) ? 1 : SLRE_NO_MATCH;
    default:
      if (!is_escapable(re[1])) return SLRE_INVALID_METACHARACTER;
      return ch == static_cast<unsigned char>(re[1]) ? 1 : SLRE_NO_MATCH;
  }
}

bool same_char(const Matcher *m, unsigned char a, unsigned char b) {
  return m->icase ? lower(a) == lower(b) : a == b;
}

// Matches one character against the set contents re[0, len) (without the
// square brackets): 1, -1, or -6 for a bad escape.
int match_set(const Matcher *m, const char *re, int len, unsigned char ch) {
  bool invert = len > 0 && re[0] == '^';
  if (invert) re++, len--;
  bool found = false;
  for (int k = 0; k < len && !found;) {
    if (re[k] == '\\') {
      int el = escape_len(re + k, len - k);
      if (k + el > len) return SLRE_INVALID_METACHARACTER;
      int r = match_escape(re + k, el, ch);
      if (r < SLRE_NO_MATCH) return r;
      found = r > 0;
      k += el;
    } else if (re[k] != '-' && k + 2 < len && re[k + 1] == '-' && re[k + 2] != '\\') {
      int c = m->icase ? lower(ch) : ch;
      int lo = static_cast<unsigned char>(re[k]);
      int hi = static_cast<unsigned char>(re[k + 2]);
      if (m->icase) lo = lower(lo), hi = lower(hi);
      found = c >= lo && c <= hi;
      k += 3;
    } else {
      found = same_char(m, ch, static_cast<unsigned char>(re[k]));
      k++;
    }
  }
  return found != invert ? 1 : SLRE_NO_MATCH;
}

int match_sequence(const Matcher *m, const char *re, int re_len, const char *s, int s_len);

// The bracket whose text starts right after the parenthesis at open, or -1.
int find_bracket(const Matcher *m, const char *open) {
  for (int b = 1; b < m->num_brackets; b++)
    if (m->brackets[b].ptr == open + 1) return b;
  return -1;
}

// Matches the alternatives of bracket bi in turn; the first with a positive
// length wins, the last one is taken whatever its result.
int match_bracket(const Matcher *m, int bi, const char *s, int s_len) {
  const Bracket &b = m->brackets[bi];
  int result = SLRE_NO_MATCH;
  for (int k = 0; k <= b.num_branches; k++) {
    const char *p = k == 0 ? b.ptr : m->branches[b.branches + k - 1].bar + 1;
    const char *e = k == b.num_branches ? b.ptr + b.len : m->branches[b.branches + k].bar;
    int len = e > p ? static_cast<int>(e - p) : 0;
    result = match_sequence(m, p, len, s, s_len);
    if (result > 0) break;
  }
  return result;
}

// Length of the item at re[i] within re[0, re_len); for a group also its
// bracket index. Negative: the error code of a broken item.
int item_length(const Matcher *m, const char *re, int i, int re_len, int *bracket) {
  char c = re[i];
  if (c == '(') {
    int b = find_bracket(m, re + i);
    if (b < 0 || m->brackets[b].len < 0 || i + m->brackets[b].len + 2 > re_len)
      return SLRE_INTERNAL_ERROR;
    *bracket = b;
    return m->brackets[b].len + 2;
  }
  if (c == '[') {
    int n = set_len(re + i, re_len - i);
    if (n > 0) return n;
    return re_len - i == 1 ? SLRE_NO_MATCH : SLRE_INVALID_CHARACTER_SET;
  }
  if (c == '\\') {
    int n = escape_len(re + i, re_len - i);
    return i + n <= re_len ? n : SLRE_INVALID_METACHARACTER;
  }
  return 1;
}

// Repetition of the item followed by the rest of the sequence, from text
// offset j. Each successful repetition tries the rest; a lazy repetition
// returns its first candidate longer than nothing, a greedy one the last.
int match_repeat(const Matcher *m, const char *item, int item_len, bool plus, bool lazy,
                 const char *rest, int rest_len, const char *s, int s_len, int j) {
  int pos = j;
  int candidate = SLRE_NO_MATCH;
  bool repeated = false;
  for (;;) {
    int n = match_sequence(m, item, item_len, s + pos, s_len - pos);
    if (n < SLRE_NO_MATCH) return n;
    if (n < 0) break;
    repeated = true;
    pos += n;
    int r = rest_len > 0 ? match_sequence(m, rest, rest_len, s + pos, s_len - pos) : 0;
    if (r >= 0) {
      candidate = pos + r;
      if (lazy && candidate > j) return candidate;
    }
    if (n == 0) break;  // an empty repetition would repeat forever
  }
  if (!repeated) return plus || rest_len > 0 ? SLRE_NO_MATCH : j;
  return candidate;
}

// Matches a stretch of pattern against text from its start; the matched
// length or a negative code.
int match_sequence(const Matcher *m, const char *re, int re_len, const char *s, int s_len) {
  int j = 0;
  for (int i = 0; i < re_len && j <= s_len;) {
    char c = re[i];
    if (is_quantifier(c)) return SLRE_UNEXPECTED_QUANTIFIER;
    int bracket = 0;
    int step = item_length(m, re, i, re_len, &bracket);
    if (step < 0) return step;
    int next = i + step;
    if (next < re_len && is_quantifier(re[next])) {
      if (re[next] == '?') {
        int n = match_sequence(m, re + i, step, s + j, s_len - j);
        if (n > 0) j += n;
        i = next + 1;
        continue;
      }
      bool plus = re[next] == '+';
      int rest = next + 1;
      bool lazy = rest < re_len && re[rest] == '?';
      if (lazy) rest++;
      return match_repeat(m, re + i, step, plus, lazy, re + rest, re_len - rest, s, s_len, j);
    }
    if (c == '(') {
      int n = match_bracket(m, bracket, s + j, s_len - j);
      if (n < 0) return n;
      if (m->caps != nullptr && bracket - 1 < m->num_caps) m->caps[bracket - 1] = {s + j, n};
      j += n;
    } else if (c == '^') {
      if (j != 0) return SLRE_NO_MATCH;
    } else if (c == '$') {
      if (j != s_len) return SLRE_NO_MATCH;
    } else {
      if (j >= s_len) return SLRE_NO_MATCH;
      unsigned char ch = static_cast<unsigned char>(s[j]);
      int r;
      if (c == '[')
        r = match_set(m, re + i + 1, step - 2, ch);
      else if (c == '\\')
        r = match_escape(re + i, step, ch);
      else if (c == '.')
        r = 1;
      else
        r = same_char(m, ch, static_cast<unsigned char>(c)) ? 1 : SLRE_NO_MATCH;
      if (r < 0) return r;
      j++;
    }
    i = next;
  }
  return j;
}

}  // namespace

int slre_match(const char *pattern, const char *text, int text_len, SlreCapture *caps,
               int num_caps) {
  Matcher m;
  m.caps = caps;
  m.num_caps = caps != nullptr ? num_caps : 0;
  if (std::strncmp(pattern, "(?i)", 4) == 0) {
    m.icase = true;
    pattern += 4;
  }
  std::size_t plen = std::strlen(pattern);
  if (plen > INT_MAX) return SLRE_INTERNAL_ERROR;
  int re_len = static_cast<int>(plen);
  if (text == nullptr || text_len < 0) text_len = 0;

  int status = describe(&m, pattern, re_len);
  if (status < 0) return status;

  bool anchored = re_len > 0 && pattern[0] == '^';
  int result = SLRE_NO_MATCH;
  for (int k = 0; k <= text_len; k++) {
    result = match_bracket(&m, 0, text + k, text_len - k);
    if (result >= 0) return k + result;
    if (anchored) break;
  }
  return result;
}

int slre_match_one(const char *pattern, const char *string) {
  SlreCapture cap = {nullptr, 0};
  std::size_t len = std::strlen(string);
  if (len > INT_MAX) return 0;
  return slre_match(pattern, string, static_cast<int>(len), &cap, 1) >= 0 ? 1 : 0;
}
