#pragma once
// The help body of the programs called "file_in [file_out]" that read and
// write the five mesh formats.

#include <string>

// "Call %s file_in [file_out]\n\n", the input line and "\n", the five-format
// list, "Output file support formats:\n", the list again and the "-h" line.
std::string in_out_help_body(const char *input_line);
