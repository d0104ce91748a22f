// stratamove: moves the points of a mesh that lie on the first point layer of
// a layered mesh to the matching points of its last layer.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "src/mesh/mesh_records.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"
#include "tools/common/strata_layers.h"
#include "tools/stratamove/layer_shift.h"

struct ShiftConfig {
  std::optional<std::string> file_layered;  // the layered mesh (legacy VTK)
  std::optional<std::string> file_in;       // the mesh whose points are moved
  std::optional<std::string> file_out;      // the result; file_in when not given
};

void print_help(const char * /*program*/) {
  std::puts("Stratamove");
  std::puts(banner_line());
  std::printf("Call stratamove [params] %%multilayered %%filein %%fileout\n");
  std::puts("\t-h\tprint this help");
}

int parse_args(int argc, char **argv, ShiftConfig *config) {
  *config = ShiftConfig{};
  const ArgStyle style{3, print_help, argv[0]};
  for (int i = 1; i < argc; ++i) {
    const char *word = argv[i];
    if (std::strcmp(word, "-h") == 0) {
      print_help(argv[0]);
      std::exit(0);
    }
    if (!config->file_layered && !is_option_word(word)) {
      config->file_layered = word;
    } else if (take_name_word(style, word, &config->file_in, &config->file_out) != 0) {
      return 1;
    }
  }
  if (check_file_names(style, config->file_in, config->file_out, false) != 0) return 1;
  if (!config->file_out) config->file_out = config->file_in;
  return 0;
}

int program_main(int argc, char **argv) {
  ShiftConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  const char *layered_name = config.file_layered->c_str();
  const char *in = config.file_in->c_str(), *out = config.file_out->c_str();
  UnstructedMesh layered, mesh;
  initUnstructedMesh(&layered);
  StrataLayers layers;
  if (loadStrataMesh(&layered, layered_name, &layers) != 0) return 1;
  initUnstructedMesh(&mesh);
  if (read_mesh_step(&mesh, in) != 0) return 1;
  std::printf("Count of points %d\n", mesh.npoints);
  std::printf("Count of cells %d\n", mesh.ncells);
  stratamove::shiftFirstLayerPoints(&layered, layers, &mesh);
  if (write_mesh_step(&mesh, out) != 0) return 1;
  freeUnstructedMesh(&mesh);
  freeUnstructedMesh(&layered);
  return 0;
}
