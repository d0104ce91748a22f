/*
 * Loads a whole file into data_ and serves it from the single cursor pos_ as lines, trimmed lines,
 * raw bytes or single bytes, so these calls can be mixed. Lines and words are views into data_ and
 * stay usable until open runs again or the source is destroyed. The free functions split text on
 * the five blank characters using one table filled at start-up.
 */
#include "rw_mesh/text_source.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

bool TextSource::open(const char *path) {
  data_.clear();
  pos_ = 0;
  std::FILE *file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  struct stat info;
  std::size_t capacity = 1 << 16;
  // Sizing the buffer one byte past the file size lets the final zero-length read happen without
  // growing it; an unknown or empty size starts at 64 KiB.
  if (fstat(fileno(file), &info) == 0 && info.st_size > 0) capacity = static_cast<std::size_t>(info.st_size) + 1;
  data_.resize(capacity);
  std::size_t used = 0;
  bool ok = true;
  for (;;) {
    // Doubling whenever the buffer is full reads the file whole even when its reported size is
    // short.
    if (used == data_.size()) data_.resize(2 * data_.size());
    const std::size_t got = std::fread(data_.data() + used, 1, data_.size() - used, file);
    used += got;
    if (got == 0) {
      ok = std::ferror(file) == 0;
      break;
    }
  }
  std::fclose(file);
  data_.resize(used);
  data_.shrink_to_fit();
  return ok;
}

bool TextSource::read_line(std::string_view *line) {
  if (pos_ >= data_.size()) {
    *line = std::string_view();
    return false;
  }
  const char *start = data_.data() + pos_;
  const std::size_t left = data_.size() - pos_;
  const void *eol = std::memchr(start, '\n', left);
  std::size_t length = eol != nullptr ? static_cast<const char *>(eol) - start : left;
  // The cursor passes the LF; a last line with no LF ends at the end of the data, and trailing CR
  // and LF characters are then stripped.
  pos_ += eol != nullptr ? length + 1 : length;
  while (length > 0 && (start[length - 1] == '\r' || start[length - 1] == '\n')) --length;
  *line = std::string_view(start, length);
  return true;
}

bool TextSource::read_line_trim(std::string_view *line) {
  if (!read_line(line)) return false;
  *line = trim_blanks(*line);
  return true;
}

bool TextSource::read_line_skip_empty(std::string_view *line, int *counter) {
  int read = 0;
  while (read_line_trim(line)) {
    ++read;
    if (!line->empty()) {
      // The counter changes only on success: two blank lines followed by "x" add 3.
      if (counter != nullptr) *counter += read;
      return true;
    }
  }
  // Lines of blanks up to the end of the file are passed over uncounted.
  return false;
}

std::size_t TextSource::read_bytes(void *dst, std::size_t n) {
  // Clamping to what is left means pos_ never passes data_.size().
  const std::size_t count = n < remaining() ? n : remaining();
  if (count > 0) std::memcpy(dst, data_.data() + pos_, count);
  pos_ += count;
  return count;
}

int TextSource::get_byte() {
  if (pos_ >= data_.size()) return -1;
  return static_cast<unsigned char>(data_[pos_++]);
}

namespace {

struct SeparatorTable {
  bool separator[256] = {};
  bool blank[256] = {};
  SeparatorTable() {
    for (unsigned char c : {' ', '\t', '\n', '\v', '\r'}) separator[c] = blank[c] = true;
  }
};

const SeparatorTable kTable;

}  // namespace

bool is_word_separator(char c) { return kTable.separator[static_cast<unsigned char>(c)]; }

std::string_view trim_blanks(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && kTable.blank[static_cast<unsigned char>(text[begin])]) ++begin;
  while (end > begin && kTable.blank[static_cast<unsigned char>(text[end - 1])]) --end;
  return text.substr(begin, end - begin);
}

bool cut_word(std::string_view *text, std::string_view *word) {
  const char *p = text->data();
  const char *end = p + text->size();
  while (p < end && is_word_separator(*p)) ++p;
  const char *start = p;
  while (p < end && !is_word_separator(*p)) ++p;
  *word = std::string_view(start, p - start);
  while (p < end && is_word_separator(*p)) ++p;
  *text = std::string_view(p, end - p);
  // A text of separators only yields an empty word and an empty remainder.
  return !word->empty();
}

std::string_view first_word(std::string_view text) {
  std::string_view word;
  cut_word(&text, &word);
  return word;
}
