/*
 * Parses the command line shared by the two surface programs. "-h" prints the help and stops, and
 * any other option word is rejected. Plain words fill the input, boundary and output names in that
 * order.
 */
#include "tools/common/deviation_args.h"

#include <cstring>

#include "tools/common/program_frame.h"

namespace deviation {

void print_help(const char *program) {
  const std::string body = std::string("Call %s [-e %%epsilon%%] file_in file_boundary file_out\n\n"
                                       "Input file support formats:\n") +
                           kSixFormatList + "Boundary file support formats:\n" + kSixFormatList +
                           "Output files support formats\n\t*.vtk - VTK format\nParameters\n\t-h\tprint this help\n";
  print_help_text("Compute triangle quality for triangle mesh\n", body.c_str(), program);
}

int parse_args(int argc, char **argv, DeviationConfig *config) {
  *config = DeviationConfig{};
  const ArgStyle style{2, print_help, argv[0]};
  for (int i = 1; i < argc; ++i) {
    const char *word = argv[i];
    // "-h" is tested before the option check, so it is never reported as unknown, and it stops
    // parsing even after names were given.
    if (std::strcmp(word, "-h") == 0) {
      print_help(argv[0]);
      return 1;
    }
    if (is_option_word(word)) {
      report_unknown_argument(style, word);
      return 1;
    }
    if (!config->file_in)
      config->file_in = word;
    else if (!config->file_boundary)
      config->file_boundary = word;
    else if (!config->file_out)
      config->file_out = word;
  }
  // The names are checked as input, output, then boundary, so the two names "a b" set the boundary
  // to b and report "fileout" as missing.
  const char *missing = !config->file_in ? "filein" : !config->file_out ? "fileout" : !config->file_boundary ? "file boundary" : nullptr;
  if (missing) {
    report_missing_name(style, missing);
    return 1;
  }
  return 0;
}

}  // namespace deviation
