#pragma once
// Opening and closing the files of the format readers and writers.

#include <cstdio>
#include <memory>

#include "rw_mesh/line_reader.h"

class TextWriter;

struct FileCloser {
  void operator()(std::FILE *f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Entry of a text reader: selects the "C" numeric locale, records the path in
// the error state and opens the file into `in`: 0, or 1 with "Can't find
// file" on line 0.
int format_open_reader(LineReader *in, const char *path);

// Entry of a writer (or a binary reader): the same, with the file opened in
// `mode`; null with "Can't find file" on line 0 when it cannot be opened.
FilePtr format_open(const char *path, const char *mode);

// Records "Line too long" on `line` in the error state.
void format_line_too_long(int line);

// Runs a reader's `body` (returning an int): a line too long to read ends it
// with "Line too long" and the line's number in the error state, and the
// result `failure`.
template <typename Body>
int format_read_guarded(int failure, Body &&body) {
  try {
    return body();
  } catch (const LineTooLong &e) {
    format_line_too_long(e.line());
    return failure;
  }
}

// Flushes `out` and closes `file`: 0, or 1 with "Can't write file" (line 0)
// when the data did not all reach the file.
int format_finish_write(FilePtr file, TextWriter *out);
