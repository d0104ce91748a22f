#pragma once
// Buffered text output for the writers of the format library: values are
// formatted into a large buffer (the same text as printf's "%d", "%.Nf" and
// "%.Ne") and written to the stream in big blocks.

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <string_view>
#include <vector>

// The text of printf "%d", "%.<precision>f" and "%.<precision>e" written to
// out, which has room for TEXT_NUMBER_ROOM characters; returns its length.
// Precisions are taken up to 300 (a negative one is 6).
constexpr std::size_t TEXT_NUMBER_ROOM = 640;
std::size_t format_int(char *out, int value);
std::size_t format_fixed(char *out, double value, int precision);
std::size_t format_exp(char *out, double value, int precision);

class TextWriter {
 public:
  // Writes to an open stream, which stays the caller's to close.
  explicit TextWriter(std::FILE *file);
  // Flushes what is left.
  ~TextWriter();
  TextWriter(const TextWriter &) = delete;
  TextWriter &operator=(const TextWriter &) = delete;

  void put(std::string_view text);
  void put_char(char c) {
    *room(1) = c;
    used_ += 1;
  }
  // As printf "%d".
  void put_int(int value) { put_int64(value); }
  // As printf "%lld" (also "%u" and the other integer conversions of their values).
  void put_int64(long long value) {
    char *at = room(kIntegerRoom);
    used_ += static_cast<std::size_t>(std::to_chars(at, at + kIntegerRoom, value).ptr - at);
  }
  // As printf "%.<precision>e" (also "%.<precision>le").
  void put_exp(double value, int precision);
  // As printf "%.<precision>f" (so "%lf" is precision 6).
  void put_fixed(double value, int precision);
  // text in a field of |width| columns, as printf "%<width>s" (right-aligned)
  // or, for a negative width, "%-<width>s"; a longer text is put whole.
  void put_field(std::string_view text, int width);
  // As printf "%<width>.<precision>e": padded on the left with blanks.
  void put_exp(double value, int precision, int width);
  // Bytes as they are (binary blocks).
  void put_raw(const void *bytes, std::size_t n);

  // Writes the buffer out; false once any write has failed.
  bool flush();
  bool ok() const { return ok_; }

 private:
  // Room for the longest integer text, "-9223372036854775808".
  static constexpr std::size_t kIntegerRoom = 24;

  // The end of the buffered text, with room for n more characters after it.
  char *room(std::size_t n) { return buf_.size() - used_ >= n ? buf_.data() + used_ : make_room(n); }
  char *make_room(std::size_t n);

  std::FILE *file_;
  std::vector<char> buf_;
  std::size_t used_ = 0;
  bool ok_ = true;
};
