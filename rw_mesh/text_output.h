#pragma once
// Buffered text output for the format writers. Numbers are formatted with
// std::to_chars and come out exactly as the printf conversion named at each
// function would write them.

#include <cstdio>
#include <string>

class TextOutput {
 public:
  explicit TextOutput(std::FILE *file) : file_(file) { buf_.reserve(kChunk + 512); }
  TextOutput(const TextOutput &) = delete;
  TextOutput &operator=(const TextOutput &) = delete;

  void str(const char *s) { buf_ += s; spill(); }
  // "%-Ws" (width < 0) or "%Ws" (width > 0).
  void str(const char *s, int width);
  void ch(char c) { buf_ += c; spill(); }
  void blanks(int n) { buf_.append(n, ' '); spill(); }
  // "%d", or "%Wd" / "%-Wd" with a width.
  void d(int v, int width = 0);
  // "%lf", or "%Wlf" with a width.
  void lf(double v, int width = 0);
  // "%W.Ple".
  void le(double v, int width, int precision);
  // Appends raw text that the caller formatted.
  void raw(const char *s, std::size_t n) { buf_.append(s, n); spill(); }

  // Writes out what is buffered; false when the stream reported an error.
  bool flush();

 private:
  static constexpr std::size_t kChunk = 1 << 16;
  void spill() {
    if (buf_.size() >= kChunk) flush();
  }
  void pad(const char *s, std::size_t n, int width);

  std::FILE *file_;
  std::string buf_;
  bool failed_ = false;
};

// Formats v as "%lf" (fixed, six digits after the point) into out (room for
// 400 characters); returns the length.
int format_lf(char *out, double v);
// Formats v as "%.Ple" into out (room for 64 characters); returns the length.
int format_le(char *out, double v, int precision);
