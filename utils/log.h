#pragma once
// Console and file log, and the library's fatal stop.

#include <cstdio>
#include <ctime>

extern std::FILE *_log_file;  // open log file or nullptr
extern std::clock_t _log_start;
extern std::clock_t _log_last;

std::clock_t log_open();
int log_write(const char *format, ...) __attribute__((format(printf, 1, 2)));
void log_write_time();
void log_close();
// Prints the processor times and "Die on line", closes the log, exits with 1.
[[noreturn]] void die_on_line(int line, const char *path);
