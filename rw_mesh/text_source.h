#pragma once
// A file held in memory and read line by line, word by word, or as raw
// bytes, without copying. Lines end at LF; the CR and LF characters at the
// end of a line are removed. Lines of any length arrive whole.

#include <cstddef>
#include <string_view>
#include <vector>

class TextSource {
 public:
  // Reads the whole file; false when it cannot be opened or read.
  bool open(const char *path);

  // The next line without its line end; false at end of file.
  bool read_line(std::string_view *line);
  // The next line without its line end and without blanks at both ends.
  bool read_line_trim(std::string_view *line);
  // Skips lines that are empty once trimmed and gives the next one trimmed;
  // every line read (the skipped ones too) adds 1 to *counter. False at end
  // of file, where the counter is left as it was.
  bool read_line_skip_empty(std::string_view *line, int *counter);

  // Up to n raw bytes; the number copied.
  std::size_t read_bytes(void *dst, std::size_t n);
  // One raw byte, or -1 at end of file.
  int get_byte();

  std::size_t tell() const { return pos_; }
  void seek(std::size_t pos) { pos_ = pos < data_.size() ? pos : data_.size(); }
  std::size_t remaining() const { return data_.size() - pos_; }

 private:
  std::vector<char> data_;
  std::size_t pos_ = 0;
};

// The word separators: space, TAB, LF, VT and CR.
bool is_word_separator(char c);
// Removes blanks (space, TAB, CR, LF, VT) from both ends.
std::string_view trim_blanks(std::string_view text);
// Takes the first word off the front of the text, with the separators around
// it; false (and an empty text) when the text holds no word.
bool cut_word(std::string_view *text, std::string_view *word);
// The first word of the text, or an empty view.
std::string_view first_word(std::string_view text);
