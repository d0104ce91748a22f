// thresholdcut: lists the point and cell arrays of a legacy VTK unstructured
// grid with their ranges and, when asked, keeps only the cells on which a
// named scalar array passes a threshold, writing the reduced grid.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "rw_mesh/error_state.h"
#include "rw_mesh/format_names.h"
#include "rw_mesh/vtk_reader.h"
#include "rw_mesh/vtk_struct.h"
#include "rw_mesh/vtk_writer.h"
#include "tools/common/program_frame.h"
#include "tools/thresholdcut/cell_extraction.h"
#include "tools/thresholdcut/threshold_config.h"
#include "tools/thresholdcut/threshold_mask.h"
#include "utils/log.h"

void print_help(const char *program) {
  print_help_text("Extract data from mask\n",
                  "Call %s file_in [file_out dataName expression threshold]\n"
                  "\n"
                  "Input and output files support formats only VTK\n"
                  "If output file setted, then it will be writen with extracted data\n"
                  "dataName is the name of the mask from the input\n"
                  "expression is '-le' for <= or '-ge' for >=\n"
                  "threshold is dataName value to filter points or faces\n"
                  "Parameters\n"
                  "\t-h\tprint this help\n",
                  program);
}

// Words are taken by position: file_in, file_out, dataName, expression, threshold; -h anywhere
// prints the help and returns 1 at once.
int parse_args(int argc, char **argv, ThresholdConfig *config) {
  *config = ThresholdConfig{};
  if (argc < 2) {
    print_help(argv[0]);
    log_write("Set file in\n");
    return 1;
  }
  int words = 0;
  for (int i = 1; i < argc; ++i) {
    const char *word = argv[i];
    if (std::strcmp(word, "-h") == 0) {
      print_help(argv[0]);
      return 1;
    }
    // Counts the word before choosing its slot, so a sixth word is refused.
    switch (++words) {
      case 1:
        config->file_in = word;
        break;
      case 2:
        config->file_out = word;
        break;
      case 3:
        config->dataName = word;
        break;
      case 4:
        config->expression = word;
        break;
      case 5:
        // strtod of a word that is not a number gives 0.
        config->threshold = std::strtod(word, nullptr);
        break;
      default:
        print_help(argv[0]);
        log_write("Too many arguments\n");
        return 1;
    }
  }
  // Checked only after every word has been placed, so a wrong input file name is reported after
  // any count error that came earlier.
  if (!is_vtk_file(config->file_in.c_str())) {
    print_help(argv[0]);
    log_write("File in must be .vtk\n");
    return 1;
  }
  // Accepts 1, 4 or 5 words: one only lists the arrays, and with four the threshold stays 0.0;
  // e.g. "in.vtk out.vtk T -ge" cuts at T >= 0.
  if (words != 1 && words < 4) {
    print_help(argv[0]);
    log_write("Inappropriate args\n");
    return 1;
  }
  return 0;
}

void print_config(const ThresholdConfig *config) {
  std::puts("Config:");
  std::printf("\tfileIn  : `%s`\n", config->file_in.c_str());
  if (config->file_out)
    std::printf("\tfileOut  : `%s`\n", config->file_out->c_str());
  else
    std::puts("\tfileOut  : null");
  if (config->dataName)
    std::printf("\tdataName : `%s`\n", config->dataName->c_str());
  else
    std::puts("\tdataName : null");
  // A word other than -le or -ge is kept in the record but printed as null, and compute_mask never
  // satisfies it.
  if (config->expression && *config->expression == "-le")
    std::puts("\texpression : `<=`");
  else if (config->expression && *config->expression == "-ge")
    std::puts("\texpression : `>=`");
  else
    std::puts("\texpression : null");
  std::printf("\tthreshold : %g", config->threshold);
}

namespace {

// An absent option becomes nullptr, which compute_mask reads as no name or no condition.
const char *optionalName(const std::optional<std::string> &name) { return name ? name->c_str() : nullptr; }

}  // namespace

// Parses and prints the configuration, reads the VTK file, requires an unstructured grid, lists
// the arrays, cuts the cells when a mask was built and writes the result if an output name was
// given.
int program_main(int argc, char **argv) {
  ThresholdConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  std::puts("Start thresholdcut");
  print_config(&config);

  // The reason of a refused file is in the format library's error state; it
  // starts a line of its own after the configuration's last, open line.
  rw_mesh_vtk_struct vtk;
  if (read_format_vtk_struct(&vtk, config.file_in.c_str(), VTK_READ_SKIP_UNKNOWN) != 0) {
    std::putchar('\n');
    rw_mesh_print_error();
    report_open_error(config.file_in.c_str());
    return 1;
  }
  if (vtk.dataset_type != VTK_UNSTRUCTURED_GRID) {
    // The message goes into the same error state that the reader uses, so one printer reports both
    // cases.
    rw_mesh_set_error(0, "It isn't unstructed grid, it's some other type of grid");
    std::putchar('\n');
    rw_mesh_print_error();
    return 1;
  }

  std::optional<std::vector<int>> mask;
  // Runs even when no name was given, because it also lists every point and cell array with its
  // range.
  const int kind = thresholdcut::compute_mask(&vtk, config.file_in.c_str(), optionalName(config.file_out),
                                              optionalName(config.dataName), optionalName(config.expression),
                                              config.threshold, &mask);
  // With no mask, e.g. when the name matches no SCALARS array, the grid is written out unchanged.
  if (mask) thresholdcut::extract_data(&vtk, *mask, kind);

  if (config.file_out) {
    const char *out = config.file_out->c_str();
    if (write_format_vtk_struct(&vtk, out, 0) != 0) {
      report_write_error(out);
      return 1;
    }
  }
  rw_mesh_vtk_struct_free(&vtk);
  std::puts("Finish");
  return 0;
}
