// cell_deleter: removes one cell, given by its index, from a mesh.

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/cell_deleter/cell_delete_run.h"
#include "tools/common/program_frame.h"

namespace {

const char *const kHelpHead =
    "Call %s file_in cell [file_out]\n"
    "\n"
    "Input file support formats:\n";

// The index word as strtol reads it; values beyond the int range stay beyond
// every cell instead of wrapping onto one.
int cellIndex(const char *word) {
  // strtol gives 0 for a word without leading digits, so such a word selects cell 0.
  const long value = std::strtol(word, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

// The format list is printed twice, once for input and once for output, because both accept the
// same formats.
void print_help(const char *program) {
  print_help_text("Read mesh and delete cell\n", kHelpHead, program);
  std::fputs(kFiveFormatList, stdout);
  std::puts("Output file support formats:");
  std::fputs(kFiveFormatList, stdout);
  std::puts("Parameters");
  std::puts("\t-h\tprint this help");
}

void print_config(const DeleteCellConfig *config) {
  print_config(static_cast<const FileConfig *>(config));
  std::printf("\tcell: #%d\n", config->cell);
}

// Options other than -h are rejected. The other words are positional, in the order input, cell
// index, output.
int parse_args(int argc, char **argv, DeleteCellConfig *config) {
  *config = DeleteCellConfig{};
  const ArgStyle style{1, print_help, argv[0]};
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    const char *word = argv[i];
    if (std::strcmp(word, "-h") == 0) {
      print_help(argv[0]);
      return 1;
    }
    if (is_option_word(word)) {
      report_unknown_argument(style, word);
      return 1;
    }
    // positional counts the non-option words; a fourth one is reported as surplus and fails
    // parsing.
    switch (positional++) {
      case 0: config->file_in = word; break;
      case 1: config->cell = cellIndex(word); break;
      case 2: config->file_out = word; break;
      default: report_surplus_argument(style, word); return 1;
    }
  }
  if (!config->file_in) {
    report_missing_name(style, "filein");
    return 1;
  }
  // Without an output name the mesh is written back over the input file.
  if (!config->file_out) config->file_out = config->file_in;
  return 0;
}

int program_main(int argc, char **argv) {
  DeleteCellConfig config;
  // A parse error returns before "Start" is printed.
  if (parse_args(argc, argv, &config) != 0) return 1;
  std::puts("Start");
  print_config(&config);
  return cell_deleter::run(config);
}
