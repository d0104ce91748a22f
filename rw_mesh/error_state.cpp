/*
 * Keeps the error state in three process-wide globals that each setter overwrites in place, while
 * get_error and print_error only read them. Every string write is bounded by the array constants,
 * so both buffers always end in a terminator.
 */
#include "rw_mesh/error_state.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstring>

char __error_filename[RW_MESH_FILENAME_SIZE];
char __error_comment[RW_MESH_COMMENT_SIZE];
int __error_lineNumber = 0;

namespace {

// Copies at most size - 1 characters of src and terminates dst.
void bounded_copy(char *dst, const char *src, std::size_t size) {
  // strnlen stops at size - 1: a 300-character path copied into the 256-byte name keeps 255
  // characters with the terminator at index 255, and a null src stores an empty string.
  std::size_t n = src ? strnlen(src, size - 1) : 0;
  if (n > 0) std::memcpy(dst, src, n);
  dst[n] = '\0';
}

}  // namespace

void rw_mesh_set_filename(const char *path) {
  bounded_copy(__error_filename, path, RW_MESH_FILENAME_SIZE);
}

void rw_mesh_set_error(int line, const char *message) {
  __error_lineNumber = line;
  bounded_copy(__error_comment, message, RW_MESH_COMMENT_SIZE);
}

void rw_mesh_set_errorf(int line, const char *format, ...) {
  __error_lineNumber = line;
  va_list args;
  va_start(args, format);
  // vsnprintf cuts the text at RW_MESH_COMMENT_SIZE - 1 and terminates it itself; n is the uncut
  // length and is checked only for a negative (encoding error) result.
  int n = std::vsnprintf(__error_comment, RW_MESH_COMMENT_SIZE, format, args);
  va_end(args);
  // After a formatting error the buffer's contents are unspecified, so the message is emptied.
  if (n < 0) __error_comment[0] = '\0';
}

void rw_mesh_get_error(int *line, char *message, char *filename) {
  if (line) *line = __error_lineNumber;
  if (message) bounded_copy(message, __error_comment, RW_MESH_COMMENT_SIZE);
  if (filename) bounded_copy(filename, __error_filename, RW_MESH_FILENAME_SIZE);
}

void rw_mesh_print_error() {
  std::printf("Error parsing file '%s' on line %d: %s;\n", __error_filename, __error_lineNumber,
              __error_comment);
}

const char *rw_mesh_enter_file(const char *path) {
  const char *locale = std::setlocale(LC_NUMERIC, "C");
  rw_mesh_set_filename(path);
  return locale;
}

int rw_mesh_cell_type_size(int type) {
  switch (type) {
    case 0: return 0;
    case 5: return 3;
    case 7: return -1;
    case 9:
    case 10: return 4;
    case 11:
    case 12: return 8;
    case 13: return 6;
    case 14: return 5;
    default: return -2;
  }
}
