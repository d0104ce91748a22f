#pragma once
// Buffered text output for the writers of the format library: values are
// formatted into a large buffer (the same text as printf's "%d" and "%.Ne")
// and written to the stream in big blocks.

#include <cstdio>
#include <string_view>
#include <vector>

class TextWriter {
 public:
  // Writes to an open stream, which stays the caller's to close.
  explicit TextWriter(std::FILE *file);
  // Flushes what is left.
  ~TextWriter();
  TextWriter(const TextWriter &) = delete;
  TextWriter &operator=(const TextWriter &) = delete;

  void put(std::string_view text);
  void put_char(char c);
  // As printf "%d".
  void put_int(int value);
  // As printf "%.<precision>e" (also "%.<precision>le").
  void put_exp(double value, int precision);
  // As printf "%.<precision>f" (so "%lf" is precision 6).
  void put_fixed(double value, int precision);

  // Writes the buffer out; false once any write has failed.
  bool flush();
  bool ok() const { return ok_; }

 private:
  char *room(std::size_t n);

  std::FILE *file_;
  std::vector<char> buf_;
  std::size_t used_ = 0;
  bool ok_ = true;
};
