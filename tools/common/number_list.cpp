#include "tools/common/number_list.h"

#include <climits>

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// One piece [p, end): the value strtol would read, clamped to the int range.
int piece_value(const char *p, const char *end) {
  while (p < end && is_blank(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  // Accumulated as a magnitude that stops growing once past the int range.
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  long long magnitude = 0;
  for (; p < end && *p >= '0' && *p <= '9'; ++p) {
    if (magnitude <= limit) magnitude = magnitude * 10 + (*p - '0');
  }
  if (magnitude > limit) return negative ? INT_MIN : INT_MAX;
  return static_cast<int>(negative ? -magnitude : magnitude);
}

}  // namespace

int string_explode_numbers(const char *text, int *count, std::vector<int> *list) {
  if (text == nullptr) text = "";
  list->clear();
  const char *start = text;
  for (const char *p = text;; ++p) {
    if (*p == ',' || *p == '\0') {
      list->push_back(piece_value(start, p));
      if (*p == '\0') break;
      start = p + 1;
    }
  }
  *count = static_cast<int>(list->size());
  return 0;
}
