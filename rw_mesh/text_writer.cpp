#include "rw_mesh/text_writer.h"

#include <charconv>
#include <cstring>

namespace {

constexpr std::size_t kBufferSize = 1 << 20;
// Room that one formatted number can need ("%.Ne" of a double with N <= 300).
constexpr std::size_t kNumberRoom = 400;
// "%.Nf" of the largest double: 309 digits, sign, point and N <= 300 decimals.
constexpr std::size_t kFixedRoom = 640;

}  // namespace

TextWriter::TextWriter(std::FILE *file) : file_(file), buf_(kBufferSize) {}

TextWriter::~TextWriter() { flush(); }

bool TextWriter::flush() {
  if (used_ > 0 && ok_) {
    if (std::fwrite(buf_.data(), 1, used_, file_) != used_) ok_ = false;
  }
  used_ = 0;
  return ok_;
}

char *TextWriter::room(std::size_t n) {
  if (buf_.size() - used_ < n) {
    flush();
    if (buf_.size() < n) buf_.resize(n);
  }
  return buf_.data() + used_;
}

void TextWriter::put(std::string_view text) {
  std::memcpy(room(text.size()), text.data(), text.size());
  used_ += text.size();
}

void TextWriter::put_char(char c) {
  *room(1) = c;
  used_ += 1;
}

void TextWriter::put_int(int value) {
  char *at = room(kNumberRoom);
  auto res = std::to_chars(at, at + kNumberRoom, value);
  used_ += static_cast<std::size_t>(res.ptr - at);
}

void TextWriter::put_exp(double value, int precision) {
  if (precision < 0) precision = 6;
  if (precision > 300) precision = 300;
  char *at = room(kNumberRoom);
  auto res = std::to_chars(at, at + kNumberRoom, value, std::chars_format::scientific, precision);
  used_ += static_cast<std::size_t>(res.ptr - at);
}

void TextWriter::put_fixed(double value, int precision) {
  if (precision < 0) precision = 6;
  if (precision > 300) precision = 300;
  char *at = room(kFixedRoom);
  auto res = std::to_chars(at, at + kFixedRoom, value, std::chars_format::fixed, precision);
  used_ += static_cast<std::size_t>(res.ptr - at);
}
