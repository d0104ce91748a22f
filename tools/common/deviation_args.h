#pragma once
// The command line shared by surface_deviation and surface_height_quality:
// the surface to measure, the boundary triangle surface and the VTK output.

#include <optional>
#include <string>

struct DeviationConfig {
  std::optional<std::string> file_in;        // the surface to measure
  std::optional<std::string> file_boundary;  // the boundary triangle surface
  std::optional<std::string> file_out;       // the VTK output
};

namespace deviation {

// The help text of both programs.
void print_help(const char *program);

// file_in file_boundary file_out; only "-h" is an option, further names are
// ignored. Returns 0 to go on, 1 to stop (after the help text and the reason).
int parse_args(int argc, char **argv, DeviationConfig *config);

}  // namespace deviation
