#include "rw_mesh/text_output.h"

#include <charconv>
#include <cmath>
#include <cstring>

int format_lf(char *out, double v) {
  if (std::isfinite(v)) {
    auto [ptr, ec] = std::to_chars(out, out + 399, v, std::chars_format::fixed, 6);
    if (ec == std::errc()) return static_cast<int>(ptr - out);
  }
  return std::snprintf(out, 400, "%lf", v);
}

int format_le(char *out, double v, int precision) {
  if (std::isfinite(v)) {
    auto [ptr, ec] = std::to_chars(out, out + 63, v, std::chars_format::scientific, precision);
    if (ec == std::errc()) return static_cast<int>(ptr - out);
  }
  return std::snprintf(out, 64, "%.*le", precision, v);
}

void TextOutput::pad(const char *s, std::size_t n, int width) {
  std::size_t w = static_cast<std::size_t>(width < 0 ? -width : width);
  std::size_t fill = n < w ? w - n : 0;
  if (width > 0) buf_.append(fill, ' ');
  buf_.append(s, n);
  if (width < 0) buf_.append(fill, ' ');
  spill();
}

void TextOutput::str(const char *s, int width) { pad(s, std::strlen(s), width); }

void TextOutput::d(int v, int width) {
  char tmp[16];
  auto [ptr, ec] = std::to_chars(tmp, tmp + sizeof tmp, v);
  (void)ec;
  pad(tmp, static_cast<std::size_t>(ptr - tmp), width);
}

void TextOutput::lf(double v, int width) {
  char tmp[400];
  pad(tmp, static_cast<std::size_t>(format_lf(tmp, v)), width);
}

void TextOutput::le(double v, int width, int precision) {
  char tmp[64];
  pad(tmp, static_cast<std::size_t>(format_le(tmp, v, precision)), width);
}

bool TextOutput::flush() {
  if (!buf_.empty()) {
    if (std::fwrite(buf_.data(), 1, buf_.size(), file_) != buf_.size()) failed_ = true;
    buf_.clear();
  }
  return !failed_;
}
