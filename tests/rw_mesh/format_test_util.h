#pragma once
// Helpers of the format tests: files in a temporary directory and the error
// state after a read.

#include <string>

#include "rw_mesh/error_state.h"
#include "rw_mesh/line_reader.h"
#include "support/run_program.h"

struct ErrorState {
  int line = -1;
  std::string message;
  std::string file;
};

inline ErrorState errorState() {
  ErrorState e;
  char message[RW_MESH_COMMENT_SIZE] = {}, name[RW_MESH_FILENAME_SIZE] = {};
  rw_mesh_get_error(&e.line, message, name);
  e.message = message;
  e.file = name;
  return e;
}

// A temporary directory that hands out files with given contents.
class FormatFiles {
 public:
  std::string write(const std::string &name, const std::string &text) {
    std::string path = dir_.file(name);
    write_file(path, text);
    return path;
  }
  std::string path(const std::string &name) const { return dir_.file(name); }

 private:
  TempDir dir_;
};

// printf formatting, as the independent reference of the writers' output.
template <typename... Args>
std::string fmt(const char *format, Args... args) {
  std::string text(std::snprintf(nullptr, 0, format, args...), '\0');
  std::snprintf(text.data(), text.size() + 1, format, args...);
  return text;
}

// Sets the bound of a line on streams of unknown size for the life of the
// object.
struct LineBound {
  std::int64_t saved = LineReader::max_line_bytes();
  explicit LineBound(std::int64_t bytes) { LineReader::set_max_line_bytes(bytes); }
  ~LineBound() { LineReader::set_max_line_bytes(saved); }
  LineBound(const LineBound &) = delete;
  LineBound &operator=(const LineBound &) = delete;
};
