/*
 * Buffers output for a FILE stream: put, put_exp and put_raw copy into buf_, and flush writes the
 * gathered bytes, recording any short write in ok_. Data larger than the whole buffer is written
 * directly after a flush, which keeps the bytes in order.
 */
#include "rw_mesh/text_output.h"

#include <cstring>

void BlockWriter::put(std::string_view text) {
  if (text.size() > buf_.size() - used_) {
    flush();
    if (text.size() > buf_.size()) {
      put_raw(text.data(), text.size());
      return;
    }
  }
  std::memcpy(buf_.data() + used_, text.data(), text.size());
  used_ += text.size();
}

void BlockWriter::put_exp(double value, int precision, int width) {
  char number[64];
  const std::to_chars_result r = std::to_chars(number, number + sizeof number, value, std::chars_format::scientific,
                                               precision);
  const std::size_t length = r.ptr - number;
  // With width 12, "1.500000e+00" (12 characters) gets no padding, and a shorter number gets
  // leading blanks.
  const std::size_t pad = static_cast<std::size_t>(width) > length ? width - length : 0;
  char *p = reserve(pad + length);
  std::memset(p, ' ', pad);
  std::memcpy(p + pad, number, length);
  used_ += pad + length;
}

void BlockWriter::put_raw(const void *bytes, std::size_t n) {
  if (n > buf_.size() - used_) {
    flush();
    if (n > buf_.size()) {
      if (std::fwrite(bytes, 1, n, file_) != n) ok_ = false;
      return;
    }
  }
  std::memcpy(buf_.data() + used_, bytes, n);
  used_ += n;
}

bool BlockWriter::flush() {
  if (used_ > 0 && std::fwrite(buf_.data(), 1, used_, file_) != used_) ok_ = false;
  used_ = 0;
  return ok_;
}
