// tetramesh_optimizer: untangles and smooths a tetrahedral mesh, keeping its
// boundary points fixed, and writes the mesh with the moved points.

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "src/mesh/mesh_predicates.h"
#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/file_config.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"
#include "tools/tetramesh_optimizer/optimize_mesh.h"
#include "utils/log.h"

// Options read by parse_args, which first resets the record to these defaults so that earlier
// contents never leak into a new parse.
struct OptimizerConfig {
  std::optional<std::string> file_in;   // absent until set
  std::optional<std::string> file_out;  // no output file when absent
  int iterations = 100;                 // both the smallest and the largest iteration count
  int msglev = 0;                       // message level of the driver
};

// Builds the body by placing the shared format list between the call line and the parameter list,
// then passes it to print_help_text together with the program name that the call line's %s is
// meant for.
void print_help(const char *program) {
  const std::string body = std::string("Call %s [params] file_in [file_out]\n\nInput file support formats (only tetramesh):\n") +
                           kFiveFormatList +
                           "Output file support same formats\n"
                           "Parameters\n"
                           "\t-h\tprint this help\n"
                           "\t-i N\tnumber of optimization iterations (default - 100)\n"
                           "\t-d N\tmsglev (default - 0)\n";
  print_help_text("Optimizer for tetramesh\n", body.c_str(), program);
}

namespace {

// strtol of the word, held within the range of int.
int wordToInt(const char *word) {
  // Base 10 with no end pointer: a word that is not a number gives 0 and trailing text is dropped,
  // so "12abc" gives 12; the clamp matters where long is wider than int, e.g. "5000000000" gives
  // INT_MAX.
  const long v = std::strtol(word, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

// Returns 1 after -h or any error and 0 otherwise; every word that is not -h, -i or -d goes to
// take_name_word with both file slots, and check_file_names makes the last decision.
int parse_args(int argc, char **argv, OptimizerConfig *config) {
  *config = OptimizerConfig{};
  const ArgStyle style{1, print_help, argv[0]};
  for (int i = 1; i < argc; ++i) {
    const char *word = argv[i];
    if (std::strcmp(word, "-h") == 0) {
      print_help(argv[0]);
      return 1;
    }
    if (std::strcmp(word, "-i") == 0 || std::strcmp(word, "-d") == 0) {
      // Both options matched exactly above, so the second character alone tells -i from -d.
      const bool iterations = word[1] == 'i';
      // An option given as the last word has no value to take, so it is refused.
      if (i + 1 >= argc) {
        print_help(argv[0]);
        log_write(iterations ? "Didn't set number after -i\n" : "Didn't set number after -D\n");
        return 1;
      }
      (iterations ? config->iterations : config->msglev) = wordToInt(argv[++i]);
      continue;
    }
    if (take_name_word(style, word, &config->file_in, &config->file_out) != 0) return 1;
  }
  return check_file_names(style, config->file_in, config->file_out, false);
}

void print_config(const OptimizerConfig *config) {
  // Reuses the shared printer for the two file names and then adds the two numbers.
  const FileConfig names{config->file_in, config->file_out};
  print_config(&names);
  std::printf("\titerations : %d\n", config->iterations);
  std::printf("\tmsglev : %d\n", config->msglev);
}

// Runs parse, read, tetrahedral check, optimization and optional write in that order, returning 1
// at the first failing step.
int program_main(int argc, char **argv) {
  OptimizerConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  std::puts("Start cellgrade");
  print_config(&config);

  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  const char *in = config.file_in->c_str();
  if (read_mesh_step(&mesh, in) != 0) return 1;
  // optimizeTetramesh reads exactly four points per cell, so any other cell shape stops the run
  // here.
  if (!unstructedMeshIsTetramesh(&mesh)) {
    std::puts("mesh is not tetramesh");
    return 1;
  }
  // Moves the interior points inside mesh.points in place; whatever it reports is not checked.
  tetramesh_optimizer::optimizeTetramesh(&mesh, config.iterations, config.msglev);
  // Without an output name the optimized mesh is only computed and then freed.
  if (config.file_out) {
    const char *out = config.file_out->c_str();
    if (write_mesh_step(&mesh, out) != 0) return 1;
  }
  freeUnstructedMesh(&mesh);
  std::puts("Finish");
  return 0;
}
