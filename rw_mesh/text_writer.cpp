/*
 * Formats integers and doubles and appends them to a growable buffer that is written to the stream
 * in blocks. Each put asks room for the worst-case size of its text. When that room is missing,
 * make_room flushes and, for a request larger than the buffer, grows it. Scientific output first
 * tries format_exp_exact_product and otherwise uses std::to_chars.
 */
#include "rw_mesh/text_writer.h"

#include <charconv>
#include <cstring>

#include "rw_mesh/exact_scientific.h"

namespace {

constexpr std::size_t kBufferSize = 1 << 20;
// Room that one formatted number can need: "%.Nf" of the largest double is
// 309 digits, sign, point and N <= 300 decimals.
constexpr std::size_t kNumberRoom = TEXT_NUMBER_ROOM;

int clampPrecision(int precision) {
  // A negative precision becomes the default 6, and anything above 300 is cut to 300. Then 309
  // digits, a sign, a point and 300 decimals (611 characters) fit kNumberRoom.
  if (precision < 0) return 6;
  return precision > 300 ? 300 : precision;
}

}  // namespace

std::size_t format_int(char *out, int value) {
  return static_cast<std::size_t>(std::to_chars(out, out + kNumberRoom, value).ptr - out);
}

std::size_t format_fixed(char *out, double value, int precision) {
  auto res = std::to_chars(out, out + kNumberRoom, value, std::chars_format::fixed, clampPrecision(precision));
  return static_cast<std::size_t>(res.ptr - out);
}

std::size_t format_exp(char *out, double value, int precision) {
  if (const std::size_t n = format_exp_exact_product(out, value, precision)) return n;
  auto res = std::to_chars(out, out + kNumberRoom, value, std::chars_format::scientific, clampPrecision(precision));
  return static_cast<std::size_t>(res.ptr - out);
}

TextWriter::TextWriter(std::FILE *file) : file_(file), buf_(kBufferSize) {}

TextWriter::~TextWriter() { flush(); }

bool TextWriter::flush() {
  // Once ok_ is false, buffered text is dropped instead of written, but used_ is still reset.
  if (used_ > 0 && ok_) {
    if (std::fwrite(buf_.data(), 1, used_, file_) != used_) ok_ = false;
  }
  used_ = 0;
  return ok_;
}

char *TextWriter::make_room(std::size_t n) {
  flush();
  // Growing only after the flush, when used_ is 0, gives a request bigger than the buffer a buffer
  // of exactly n.
  if (buf_.size() < n) buf_.resize(n);
  return buf_.data() + used_;
}

void TextWriter::put(std::string_view text) {
  std::memcpy(room(text.size()), text.data(), text.size());
  used_ += text.size();
}


void TextWriter::put_exp(double value, int precision) { used_ += format_exp(room(kNumberRoom), value, precision); }

void TextWriter::put_fixed(double value, int precision) {
  used_ += format_fixed(room(kNumberRoom), value, precision);
}

void TextWriter::put_field(std::string_view text, int width) {
  // With text "ab", width 8 puts 6 blanks before it and width -8 puts them after it; a text longer
  // than |width| gets no fill.
  std::size_t w = static_cast<std::size_t>(width < 0 ? -static_cast<long long>(width) : width);
  std::size_t fill = text.size() < w ? w - text.size() : 0;
  char *at = room(text.size() + fill);
  if (width > 0) {
    std::memset(at, ' ', fill);
    at += fill;
  }
  std::memcpy(at, text.data(), text.size());
  if (width < 0) std::memset(at + text.size(), ' ', fill);
  used_ += text.size() + fill;
}

void TextWriter::put_exp(double value, int precision, int width) {
  // Negative widths and very wide fields skip the exact formatter and are padded through
  // put_field.
  if (width >= 0 && static_cast<std::size_t>(width) <= kNumberRoom - kIntegerRoom) {
    if (const std::size_t n = format_exp_exact_product_field(room(kNumberRoom), value, precision, width)) {
      used_ += n;
      return;
    }
  }
  char number[kNumberRoom];
  put_field(std::string_view(number, format_exp(number, value, precision)), width);
}

void TextWriter::put_raw(const void *bytes, std::size_t n) {
  std::memcpy(room(n), bytes, n);
  used_ += n;
}
