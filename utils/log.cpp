/*
 * Echoes each formatted message to standard output and, after log_open opens log.txt, to that file
 * as well; the file pointer and two processor-clock marks are shared by all calls. log_write_time
 * reports clock ticks over 1000000 since opening and since its previous call, and die_on_line logs
 * the place, closes the file and exits.
 */
#include "utils/log.h"

#include <cstdarg>
#include <cstdlib>

std::FILE *_log_file = nullptr;
std::clock_t _log_start = 0;
std::clock_t _log_last = 0;

std::clock_t log_open() {
  std::fputs("Init logging\n", stdout);
  _log_file = std::fopen("log.txt", "w");
  _log_start = std::clock();
  _log_last = _log_start;
  return _log_start;
}

int log_write(const char *format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
  if (_log_file == nullptr) return 0;
  // The first vfprintf used up the argument list, so it is started again before the file write.
  va_start(args, format);
  int written = std::vfprintf(_log_file, format, args);
  va_end(args);
  return written;
}

void log_write_time() {
  std::clock_t now = std::clock();
  log_write("Time:\t%.2f\t%.2f\n", static_cast<double>(now - _log_start) / 1000000,
            static_cast<double>(now - _log_last) / 1000000);
  _log_last = now;
}

void log_close() {
  if (_log_file == nullptr) return;
  std::fflush(_log_file);
  std::fclose(_log_file);
  _log_file = nullptr;
}

void die_on_line(int line, const char *path) {
  log_write_time();
  log_write("\nDie on line %d in file %s\n", line, path);
  log_close();
  std::exit(1);
}
