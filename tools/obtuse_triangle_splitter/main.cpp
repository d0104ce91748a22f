// obtuse_triangle_splitter: divides the obtuse triangles of a triangle
// surface in repeated passes and writes the result.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "src/mesh/mesh_predicates.h"
#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"
#include "tools/obtuse_triangle_splitter/obtuse_count.h"
#include "tools/obtuse_triangle_splitter/obtuse_division.h"
#include "utils/log.h"

// Defaults: at most 10 splitting passes, with 150 degrees as the obtuse threshold.
struct ObtuseConfig {
  std::optional<std::string> file_in;
  std::optional<std::string> file_out;
  int max_iter = 10;
  double angle = 150.0;
};

namespace {

const char *const kHelp =
    "Call %s [-i max_iter] [-a angle] file_in file_out\n"
    "\n"
    "Parameters\n"
    "\t-i int - set limit iteration (0 - infinite, 10 - default)\n"
    "\t-a double - set angle of obtuse triangle in degree (150 - default)\n"
    "\t-h\tprint this help\n";

constexpr double kPi = 3.141592653589793;

}  // namespace

void print_help(const char *program) { print_help_text("Compute triangle quality for triangle mesh\n", kHelp, program); }

// -i and -a each consume the following word. Names are positional, input then output; further
// names are ignored without notice.
int parse_args(int argc, char **argv, ObtuseConfig *config) {
  *config = ObtuseConfig{};
  const ArgStyle style{2, print_help, argv[0]};
  if (argc < 2) {
    report_missing_name(style, "filein");
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    const char *word = argv[i];
    if (std::strcmp(word, "-h") == 0) {
      print_help(argv[0]);
      return 1;
    }
    if (std::strcmp(word, "-i") == 0) {
      if (i + 1 >= argc) {
        print_help(argv[0]);
        log_write("Don't set number after -i\n");
        return 1;
      }
      // strtol gives 0 for non-numeric text, and a max_iter of 0 or less runs no passes in the
      // loop below.
      config->max_iter = static_cast<int>(std::strtol(argv[++i], nullptr, 10));
    } else if (std::strcmp(word, "-a") == 0) {
      if (i + 1 >= argc) {
        print_help(argv[0]);
        log_write("Don't set angle after -a\n");
        return 1;
      }
      // strtod gives 0 for non-numeric text, which makes delta equal to π.
      config->angle = std::strtod(argv[++i], nullptr);
    } else if (is_option_word(word)) {
      print_help(argv[0]);
      log_write("Unknown argument %s\n", word);
      return 1;
    } else if (!config->file_in) {
      config->file_in = word;
    } else if (!config->file_out) {
      config->file_out = word;
    }
  }
  if (!config->file_in || !config->file_out) {
    std::puts(config->file_in ? "Not set fileout" : "Not set filein");
    print_help(argv[0]);
    return 1;
  }
  return 0;
}

int program_main(int argc, char **argv) {
  ObtuseConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  const char *in = config.file_in->c_str(), *out = config.file_out->c_str();
  std::printf("file in = %s\n", in);
  std::printf("file out = %s\n", out);
  std::printf("max iter = %d\n", config.max_iter);
  std::printf("angle = %lf\n", config.angle);
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  if (read_mesh_step(&mesh, in) != 0) return 1;
  if (!unstructedMeshIsTriangle(&mesh)) {
    std::puts("Error mesh isn't triangle mesh");
    freeUnstructedMesh(&mesh);
    return 1;
  }
  // Converts the threshold to radians as its distance from 180 degrees: an angle of 150 gives 30
  // degrees, about 0.5236.
  const double delta = (180.0 - config.angle) * kPi / 180.0;
  int count = obtuse_triangle_splitter::count_obtuse_triangles(&mesh, delta);
  std::printf("Initial %d/%d obtuse_triangles\n", count, mesh.ncells);
  // Stops after max_iter passes or once no triangle counts as obtuse; the count is recomputed
  // after every pass.
  for (int pass = 0; pass < config.max_iter && count != 0; ++pass) {
    obtuse_triangle_splitter::divide_obtuse_triangles(&mesh, delta);
    count = obtuse_triangle_splitter::count_obtuse_triangles(&mesh, delta);
    std::printf("After %d/%d obtuse_triangles\n", count, mesh.ncells);
  }
  if (write_mesh_step(&mesh, out) != 0) return 1;
  freeUnstructedMesh(&mesh);
  return 0;
}
