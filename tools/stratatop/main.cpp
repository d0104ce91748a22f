// stratatop: the last point layer of a layered mesh as a surface mesh.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/file_config.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"
#include "tools/common/strata_layers.h"
#include "tools/stratatop/strata_top.h"

// The banner reads "Stratamove" here as well, though the call line names stratatop.
void print_help(const char * /*program*/) {
  std::puts("Stratamove");
  std::puts(banner_line());
  std::printf("Call stratatop [params] %%multilayered %%fileout\n");
  std::puts("\t-h\tprint this help");
}

// Pre-scans for "-h" only, then leaves all the real parsing, with style 3 and the final flag true,
// to parse_file_config.
int parse_args(int argc, char **argv, FileConfig *config) {
  // "-h" ends the run when no error comes before it.
  for (int i = 1, names = 0; i < argc; ++i) {
    // The scan ends at the first option word or once more than two non-option words are seen, so
    // "-h" prints help only inside that leading stretch of the arguments.
    if (!is_option_word(argv[i]) && ++names > 2) break;
    if (std::strcmp(argv[i], "-h") == 0) {
      print_help(argv[0]);
      std::exit(0);
    }
    if (is_option_word(argv[i])) break;
  }
  return parse_file_config(argc, argv, config, ArgStyle{3, print_help, argv[0]}, true);
}

int program_main(int argc, char **argv) {
  FileConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  // A zero return from parse_args is taken to mean both names are set; the input name is the
  // layered mesh.
  const char *in = config.file_in->c_str(), *out = config.file_out->c_str();
  UnstructedMesh layered, top;
  initUnstructedMesh(&layered);
  StrataLayers layers;
  if (loadStrataMesh(&layered, in, &layers) != 0) return 1;
  initUnstructedMesh(&top);
  stratatop::takeTopLayer(&layered, layers, &top);
  if (write_mesh_step(&top, out) != 0) return 1;
  freeUnstructedMesh(&top);
  freeUnstructedMesh(&layered);
  return 0;
}
