/*
 * LineReader keeps one growable buffer over a stdio stream. begin_ and end_ bracket the unread
 * bytes, origin_ is the reader position of buf_[0], and scanned_ saves next_raw from searching the
 * same part of a line again after each refill. next_raw cuts lines from the buffer and calls fill
 * to compact it and read more, and fill calls grow only when a single line fills the buffer. read
 * and seek update the same fields, so they can be mixed with line reads.
 */
#include "rw_mesh/line_reader.h"

#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <new>

#include "rw_mesh/string_ops.h"

namespace {

constexpr std::size_t kBlockSize = 1 << 20;
constexpr std::size_t kMinBlockSize = 4096;

int view_length(std::string_view line) {
  return line.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(line.size());
}

std::string_view strip_line_end(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

}  // namespace

LineReader::LineReader(std::FILE *file) : file_(file) {}

LineReader::~LineReader() { close(); }

int LineReader::open(const char *path) {
  // Closing first releases any stream this reader opened and resets every position, so the same
  // reader can be opened again.
  close();
  file_ = std::fopen(path, "r");
  if (file_ == nullptr) return -1;
  owns_file_ = true;
  return 0;
}

void LineReader::close() {
  if (file_ != nullptr && owns_file_) std::fclose(file_);
  file_ = nullptr;
  owns_file_ = false;
  eof_ = false;
  begin_ = end_ = scanned_ = 0;
  origin_ = 0;
  line_number_ = 0;
}

bool LineReader::fill() {
  if (file_ == nullptr || eof_) return false;
  // Compaction moves the unread tail to the front and shifts origin_ by the same amount, so tell()
  // does not change.
  if (begin_ > 0) {
    std::memmove(buf_.data(), buf_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    origin_ += static_cast<std::int64_t>(begin_);
    begin_ = 0;
  }
  if (buf_.empty()) {
    // A small file gets a buffer of its own size (plus one byte to see the
    // end), not a whole block.
    std::size_t size = kBlockSize;
    const std::int64_t left = remaining_bytes();
    // With 1000 bytes left the buffer gets 1001 bytes, which is raised to the 4096-byte minimum;
    // with 5 MB left it gets one 1 MiB block.
    if (left >= 0 && left < static_cast<std::int64_t>(kBlockSize)) size = static_cast<std::size_t>(left) + 1;
    buf_.resize(size < kMinBlockSize ? kMinBlockSize : size);
  }
  // Compaction has just set begin_ to 0, so a full buffer here holds one unfinished line.
  if (end_ == buf_.size()) grow();
  std::size_t n = std::fread(buf_.data() + end_, 1, buf_.size() - end_, file_);
  end_ += n;
  if (n == 0) eof_ = true;
  return n > 0;
}

// The buffer is full of one unfinished line (begin_ is 0): room for more of
// it, as far as its bound allows. The bound is what is left of a regular
// file, but never less than max_line_bytes_; the buffer never grows past it.
void LineReader::grow() {
  const std::int64_t left = remaining_bytes();
  const std::int64_t bound = left > max_line_bytes_ ? left : max_line_bytes_;
  const auto have = static_cast<std::int64_t>(end_);
  if (have > bound) throw LineTooLong(line_number_ < INT_MAX ? line_number_ + 1 : INT_MAX);
  // The size doubles until it passes half the bound, then jumps to bound + 1. For example, with
  // bound 3000 and have 2048 the size becomes 3001, and the next time that buffer is full (3001 >
  // 3000) the call throws.
  const std::int64_t size = have > bound / 2 ? bound + 1 : 2 * have;
  try {
    buf_.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc &) {
    // A failed allocation is reported as the same too-long line, so readers handle only one
    // exception.
    throw LineTooLong(line_number_ < INT_MAX ? line_number_ + 1 : INT_MAX);
  }
}

bool LineReader::next_raw(std::string_view *line) {
  for (;;) {
    const char *start = buf_.data() + begin_;
    std::size_t avail = end_ - begin_;
    const void *nl = avail > scanned_ ? std::memchr(start + scanned_, '\n', avail - scanned_) : nullptr;
    if (nl != nullptr) {
      std::size_t len = static_cast<const char *>(nl) - start + 1;
      *line = std::string_view(start, len);
      begin_ += len;
      scanned_ = 0;
      if (line_number_ < INT_MAX) line_number_++;
      return true;
    }
    // Everything up to avail has now been searched. If fill then compacts, begin_ becomes 0 and
    // scanned_, which counts from begin_, still covers the same bytes.
    scanned_ = avail;
    if (!fill()) {
      if (begin_ == end_) {
        *line = std::string_view();
        return false;
      }
      *line = std::string_view(buf_.data() + begin_, end_ - begin_);
      begin_ = end_;
      scanned_ = 0;
      if (line_number_ < INT_MAX) line_number_++;
      return true;
    }
  }
}

bool LineReader::next(std::string_view *line) {
  if (!next_raw(line)) return false;
  *line = strip_line_end(*line);
  return true;
}

std::size_t LineReader::read(void *dst, std::size_t n) {
  char *out = static_cast<char *>(dst);
  std::size_t from_buffer = end_ - begin_ < n ? end_ - begin_ : n;
  if (from_buffer > 0) std::memcpy(out, buf_.data() + begin_, from_buffer);
  begin_ += from_buffer;
  scanned_ = 0;
  std::size_t done = from_buffer;
  if (done < n && file_ != nullptr && !eof_) {
    std::size_t got = std::fread(out + done, 1, n - done, file_);
    if (got < n - done) eof_ = true;
    done += got;
    // The buffer is used up: it now starts where the direct read ended.
    origin_ += static_cast<std::int64_t>(end_ + got);
    begin_ = end_ = 0;
  }
  return done;
}

bool LineReader::seek(std::int64_t position) {
  // A position within the buffered bytes, end_ included, only moves begin_ and makes no stream
  // call.
  if (position >= origin_ && position <= origin_ + static_cast<std::int64_t>(end_)) {
    begin_ = static_cast<std::size_t>(position - origin_);
    scanned_ = 0;
    return true;
  }
  if (file_ == nullptr) return false;
  // Outside the buffer: position the stream, counting from where reading began.
  const long start = std::ftell(file_);
  if (start < 0) return false;
  // ftell gives the stream offset just past end_, which is reader position origin_ + end_. For
  // example, ftell 500, origin_ 0 and end_ 400 give base 100, for a reader that began at offset
  // 100.
  const std::int64_t base = static_cast<std::int64_t>(start) - (origin_ + static_cast<std::int64_t>(end_));
  if (std::fseek(file_, static_cast<long>(base + position), SEEK_SET) != 0) return false;
  origin_ = position;
  begin_ = end_ = scanned_ = 0;
  eof_ = false;
  return true;
}

std::int64_t LineReader::remaining_bytes() {
  if (file_ == nullptr) return 0;
  struct stat st;
  if (fstat(fileno(file_), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  long pos = std::ftell(file_);
  if (pos < 0) return -1;
  std::int64_t left = static_cast<std::int64_t>(st.st_size) - pos;
  if (left < 0) left = 0;
  // The bytes not yet read from the stream plus the unread buffered ones: size 1000, ftell 800 and
  // 50 buffered bytes give 250.
  return left + static_cast<std::int64_t>(end_ - begin_);
}

int rw_mesh_read_line(LineReader *file, std::string_view *line) {
  if (!file->next(line)) return -1;
  return view_length(*line);
}

int read_line_trim(LineReader *file, std::string_view *line) {
  if (!file->next(line)) return -1;
  *line = string_trim_view(*line);
  return view_length(*line);
}

int read_line_skip_null(LineReader *file, std::string_view *line, int *counter) {
  while (file->next(line)) {
    if (counter) (*counter)++;
    if (!line->empty()) return view_length(*line);
  }
  return -1;
}

int read_line_skip_empty(LineReader *file, std::string_view *line, int *counter) {
  while (file->next(line)) {
    if (counter) (*counter)++;
    *line = string_trim_view(*line);
    if (!line->empty()) return view_length(*line);
  }
  *line = std::string_view();
  return -1;
}
