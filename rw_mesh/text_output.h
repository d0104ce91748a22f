#pragma once
// Block output for the file writers: text is gathered in a large buffer and
// written in big blocks. Numbers are formatted with std::to_chars, which gives
// the same characters as the printf conversions named below.

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <string_view>
#include <vector>

class BlockWriter {
 public:
  explicit BlockWriter(std::FILE *file, std::size_t capacity = 1 << 20) : file_(file), buf_(capacity) {}
  ~BlockWriter() { flush(); }
  BlockWriter(const BlockWriter &) = delete;
  BlockWriter &operator=(const BlockWriter &) = delete;

  void put(char c) {
    if (used_ == buf_.size()) flush();
    buf_[used_++] = c;
  }
  void put(std::string_view text);
  // "%d", "%u" and friends.
  void put_int(long long value) {
    char *p = reserve(24);
    used_ = std::to_chars(p, p + 24, value).ptr - buf_.data();
  }
  // "%<width>.<precision>e": the number in scientific form, padded on the
  // left with blanks to width characters.
  void put_exp(double value, int precision, int width);
  void put_raw(const void *bytes, std::size_t n);

  // Writes out what is gathered; false once any write has failed.
  bool flush();
  bool ok() const { return ok_; }

 private:
  char *reserve(std::size_t n) {
    if (buf_.size() - used_ < n) flush();
    return buf_.data() + used_;
  }

  std::FILE *file_;
  std::vector<char> buf_;
  std::size_t used_ = 0;
  bool ok_ = true;
};
