// isolated_point_remover: counts the points that no cell uses and, unless
// asked only to count, removes them.

#include <cstdio>
#include <cstring>

#include "tools/common/program_frame.h"
#include "tools/isolated_point_remover/isolated_points.h"

namespace {

const char *const kHelpHead =
    "Call %s file_in [file_out]\n"
    "\n"
    "Input file support formats:\n";

}  // namespace

// The head ends at the input-format heading; the format lists and option lines follow it directly
// on stdout.
void print_help(const char *program) {
  print_help_text("Read mesh and delete isolated vertices\n", kHelpHead, program);
  std::fputs(kFiveFormatList, stdout);
  std::puts("Output file support formats:");
  std::fputs(kFiveFormatList, stdout);
  std::puts("Parameters");
  std::puts("\t-h\tprint this help");
  std::puts("\t-i\tdo not delete, just compute vertices");
}

void print_config(const IsolatedPointsConfig *config) {
  print_config(static_cast<const FileConfig *>(config));
  std::puts(config->info ? "\tinfo: yes" : "\tinfo: no");
}

int parse_args(int argc, char **argv, IsolatedPointsConfig *config) {
  *config = IsolatedPointsConfig{};
  const ArgStyle style{1, print_help, argv[0]};
  for (int i = 1; i < argc; ++i) {
    const char *word = argv[i];
    // -h prints help and returns 1 at once, even after valid names.
    if (std::strcmp(word, "-h") == 0) {
      print_help(argv[0]);
      return 1;
    }
    if (std::strcmp(word, "-i") == 0) {
      config->info = 1;
      continue;
    }
    // Every other word goes to take_name_word as a file name in order of appearance, so -i may
    // come anywhere.
    if (take_name_word(style, word, &config->file_in, &config->file_out) != 0) return 1;
  }
  if (check_file_names(style, config->file_in, config->file_out, false) != 0) return 1;
  // Without an output name the input file is overwritten.
  if (!config->file_out) config->file_out = config->file_in;
  return 0;
}

int program_main(int argc, char **argv) {
  IsolatedPointsConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  std::puts("Start");
  // The configuration is printed before any file is read.
  print_config(&config);
  return isolated_point_remover::run(config);
}
