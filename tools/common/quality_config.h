#pragma once
// The configuration of the surface quality programs: the input and output
// names and the "-e" switch, with their parser and the help body they share.

#include <string>

#include "tools/common/file_config.h"
#include "tools/common/program_frame.h"

// Begins with the two names of a FileConfig, so the shared print_config
// prints it too.
struct QualityConfig : FileConfig {
  int edges = 0;  // 1 after "-e"
};

// "-h", "-e", then file_in and an optional file_out. Returns 0 to go on,
// 1 to stop.
int parse_quality_config(int argc, char **argv, QualityConfig *config, const ArgStyle &s);

// "Call %s file_in [file_out]\n\n", the input line and "\n", the five-format
// list, the VTK output lines and the parameters (with the "-e" line when
// asked).
std::string quality_help_body(const char *input_line, bool with_edges);
