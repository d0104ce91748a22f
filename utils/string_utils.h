#pragma once
#include <cstddef>
#include <string>

// Appends src to dst; returns the position in dst where src now begins.
std::size_t strappend(std::string &dst, const char *src);
// An owned copy of a text (file names kept in configuration records).
std::string string_copy(const char *s);
