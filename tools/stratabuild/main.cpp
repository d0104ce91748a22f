// stratabuild: a volume mesh of wedges (or tetrahedra) between the point
// layers of a layered surface.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/number_list.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"
#include "tools/common/strata_layers.h"
#include "tools/stratabuild/strata_build.h"
#include "utils/log.h"

// ncolors counts the entries that string_explode_numbers put into colors. program_main passes
// colors on only when ncolors is nonzero, and an empty list means no colour filter.
struct StratabuildConfig {
  std::optional<std::string> file_in;   // the layered mesh (legacy VTK)
  std::optional<std::string> file_out;  // the result
  int tetra = 0;                        // "-t": tetrahedra instead of wedges
  int ncolors = 0;                      // colours of "-c" (0: none)
  std::vector<int> colors;
};

void print_help(const char * /*program*/) {
  std::puts("Stratabuild");
  std::puts(banner_line());
  std::printf("Call stratabuild [params] %%multilayered %%fileout\n");
  std::puts("\t-t\tconstruct tetrahedrons");
  std::puts("\t-c n1[,n2]\tcolors");
  std::puts("\t-h\tprint this help");
}

// -t and -c may stand anywhere among the names. A -c with no value word ends the parse with 1. A
// -h prints help and exits 0 at once. Other words go to take_name_word, and check_file_names
// decides the final status.
int parse_args(int argc, char **argv, StratabuildConfig *config) {
  *config = StratabuildConfig{};
  const ArgStyle style{3, print_help, argv[0]};
  for (int i = 1; i < argc; ++i) {
    const char *word = argv[i];
    if (std::strcmp(word, "-h") == 0) {
      print_help(argv[0]);
      std::exit(0);
    }
    if (std::strcmp(word, "-t") == 0) {
      config->tetra = 1;
    } else if (std::strcmp(word, "-c") == 0) {
      const char *value = option_value(argc, argv, &i, "Argument -c need to set list of numbers\n");
      if (value == nullptr) return 1;
      string_explode_numbers(value, &config->ncolors, &config->colors);
    } else if (take_name_word(style, word, &config->file_in, &config->file_out) != 0) {
      return 1;
    }
  }
  return check_file_names(style, config->file_in, config->file_out, true);
}

// Loads the layered mesh with its layer layout, picks the surface cells to extrude, builds the
// volume cells between each pair of neighbouring layers and writes the result. Returns 0, or 1 at
// the first failing step.
int program_main(int argc, char **argv) {
  StratabuildConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  const char *in = config.file_in->c_str(), *out = config.file_out->c_str();
  UnstructedMesh layered, result;
  initUnstructedMesh(&layered);
  StrataLayers layers;
  if (loadStrataMesh(&layered, in, &layers) != 0) return 1;
  const std::vector<int> selected =
      stratabuild::selectStrataCells(&layered, config.ncolors != 0 ? config.colors : std::vector<int>{});
  // If no cell is left after the size and colour filters, for example because no cell has the
  // given colours, this is reported as an error instead of writing an empty mesh.
  if (selected.empty()) {
    log_write("Resulting mesh is empty, check colors\n");
    return 1;
  }
  std::printf("\tCount of cells on one layer %d\n", static_cast<int>(selected.size()));
  initUnstructedMesh(&result);
  // buildStrataCells fails only when the node list would pass INT_MAX entries.
  if (stratabuild::buildStrataCells(&layered, layers, selected, config.tetra, &result) != 0) {
    log_write("Resulting mesh is too large\n");
    return 1;
  }
  if (write_mesh_step(&result, out) != 0) return 1;
  freeUnstructedMesh(&result);
  freeUnstructedMesh(&layered);
  return 0;
}
