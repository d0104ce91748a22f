#pragma once
// Line reading for the text readers of the format library.
//
// LineReader reads a file in large blocks and hands out whole lines as
// string views into its buffer, whatever their length; every line counts
// once in line_number(). A view stays valid until the next read from the
// same reader. Words are then taken off a line without copying, with
// string_cut_word or a WordCursor (rw_mesh/string_ops.h, rw_mesh/number_scan.h).
//
// Typical use:
//
//   LineReader in;
//   if (in.open(path) != 0) { rw_mesh_set_error(0, "Can't find file"); return 1; }
//   std::string_view line;
//   int lines = 0;
//   while (read_line_skip_empty(&in, &line, &lines) >= 0) {
//     WordCursor words(line);
//     int n;
//     double x;
//     if (!words.next_int(&n) || !words.next_double(&x)) {
//       rw_mesh_set_errorf(lines, "bad line '%.*s'", (int)line.size(), line.data());
//       return 1;
//     }
//   }
//
// Line ends: CR and LF are removed from the end of a line backwards until
// another character is met, so LF, CR LF and CR CR LF endings are equal and a
// CR inside a line stays. Blanks are " \t\r\n\v". A last line without a line
// end is delivered like the others.
//
// Line length: the buffer that holds a line grows as far as what is left of
// a regular file, and no further than max_line_bytes() on any other stream
// (a pipe, a device such as /dev/zero) or on a smaller regular file. A line
// that needs more, or more than memory holds, ends the reading with
// LineTooLong; the readers turn it into a failed read (format_read_guarded,
// rw_mesh/format_file.h).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <vector>

// Thrown by LineReader for a line longer than its bound; line() is the
// number of that line, counted from 1.
class LineTooLong : public std::length_error {
 public:
  explicit LineTooLong(int line) : std::length_error("line too long"), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

class LineReader {
 public:
  LineReader() = default;
  // Reads an open stream from its current position; the stream stays the
  // caller's (it is not closed).
  explicit LineReader(std::FILE *file);
  ~LineReader();
  LineReader(const LineReader &) = delete;
  LineReader &operator=(const LineReader &) = delete;

  // Opens path for reading; 0, or -1 when it cannot be opened. The reader
  // closes the file when it is closed or destroyed.
  int open(const char *path);
  void close();
  bool is_open() const { return file_ != nullptr; }

  // The next line with its line end (the "\n", and any CR before it) kept;
  // false at end of file or on a read error (the view is then empty).
  bool next_raw(std::string_view *line);
  // The next line with its line end removed; false at end of file.
  bool next(std::string_view *line);

  // Number of lines handed out so far.
  int line_number() const { return line_number_; }

  // The bound of a line where the stream's size cannot bound it, for every
  // reader of the process: 256 MiB unless set otherwise (tests lower it).
  static constexpr std::int64_t kMaxLineBytes = std::int64_t(1) << 28;
  static std::int64_t max_line_bytes() { return max_line_bytes_; }
  static void set_max_line_bytes(std::int64_t bytes) { max_line_bytes_ = bytes; }

  // Raw bytes that follow the last line handed out (binary data after a text
  // header); returns the number of bytes copied (less at end of file).
  std::size_t read(void *dst, std::size_t n);

  // Bytes not yet handed out, when the stream is a regular file; -1 when the
  // size cannot be known. Bounds counts read from a file before allocating.
  std::int64_t remaining_bytes();

  // Position of the next byte to hand out, counted from where reading began,
  // and a return to such a position (a reader that looks one line ahead goes
  // back with it). seek is false when the stream cannot be positioned there.
  // Neither changes line_number().
  std::int64_t tell() const { return origin_ + static_cast<std::int64_t>(begin_); }
  bool seek(std::int64_t position);

 private:
  bool fill();
  void grow();

  std::FILE *file_ = nullptr;
  bool owns_file_ = false;
  bool eof_ = false;
  std::vector<char> buf_;
  std::size_t begin_ = 0;    // first byte not yet handed out
  std::size_t end_ = 0;      // end of the bytes read into buf_
  std::size_t scanned_ = 0;  // bytes from begin_ known to hold no '\n'
  std::int64_t origin_ = 0;  // position of buf_[0]
  int line_number_ = 0;
  static inline std::int64_t max_line_bytes_ = kMaxLineBytes;
};

// The line reading functions of the format library. Each returns the length
// of the delivered line, or -1 at end of file (the view is then empty).

// Reads one line and removes its line end (0 for an empty line).
int rw_mesh_read_line(LineReader *file, std::string_view *line);
// Reads one line, removes its line end and the blanks at both ends (0 for an
// empty or all-blank line).
int read_line_trim(LineReader *file, std::string_view *line);
// Reads lines until one is not empty once its line end is removed; a line of
// blanks counts as not empty and is returned unchanged. counter (may be
// NULL) gains 1 for every line read, the skipped ones and the returned one.
int read_line_skip_null(LineReader *file, std::string_view *line, int *counter);
// Reads lines until one is not empty once its line end and its leading and
// trailing blanks are removed; returns that trimmed line. counter as above
// (unchanged when end of file is met at once).
int read_line_skip_empty(LineReader *file, std::string_view *line, int *counter);
