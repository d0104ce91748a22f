#pragma once
// Opening, closing and failure recording shared by the format readers and
// writers.

#include <cstdio>
#include <memory>

class TextOutput;

struct FileCloser {
  void operator()(std::FILE *f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Entry of a reader or writer: selects the "C" numeric locale, records the
// path in the error state and opens the file with `mode`. When it cannot be
// opened, records "Can't find file" on line 0 and returns null.
FilePtr format_open(const char *path, const char *mode);

// Flushes `out` and closes `file`: 0, or 1 with "Can't write file" (line 0)
// when the data did not all reach the file.
int format_finish_write(FilePtr file, TextOutput *out);

// Bytes from the current position to the end of the file, or -1 when the file
// cannot be measured. Counts read from a file are bounded by it before
// anything is allocated for them.
long long format_bytes_left(std::FILE *file);
