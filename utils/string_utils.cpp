/*
 * Appends and copies C strings; string_copy turns null into empty.
 */
#include "utils/string_utils.h"

std::size_t strappend(std::string &dst, const char *src) {
  std::size_t at = dst.size();
  dst += src;
  return at;
}

std::string string_copy(const char *s) { return std::string(s ? s : ""); }
