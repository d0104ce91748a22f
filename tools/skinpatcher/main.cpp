// skinpatcher: boundary conditions from the free boundary of a mesh, as one
// condition, one per connected patch or one per patch cut at sharp edges.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "src/mesh/mesh_file_writers.h"
#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/boundary_debug_files.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"
#include "tools/skinpatcher/skin_construct.h"
#include "utils/log.h"

// Options of one run. kind starts at CONSTRUCT_SIMPLE, which the enum keeps nonzero so that 0 can
// mean an unknown -t word. angle is in degrees and becomes radians only inside
// constructBoundaryConditions. debug, set by -d, adds the per-condition VTK files.
struct BoundaryConstructConfig {
  std::optional<std::string> file_in;
  std::optional<std::string> file_out;
  int kind = skinpatcher::CONSTRUCT_SIMPLE;
  double angle = 135.0;  // sharp-edge threshold in degrees
  int debug = 0;
};

// The program name is unused here; the call line goes through printf, so each %% shows as a single
// %.
void print_help(const char * /*program*/) {
  std::puts("Boundary to BoundaryConditions");
  std::puts(banner_line());
  std::printf("Call skinpatcher [params] %%filein %%fileout\n");
  std::puts("\t-h\tprint this help");
  std::puts("\t-t\ttype of construct boundary");
  std::puts("\t\t\tSIMPLE  or 0 (default) - all boundary set to boundary conditions");
  std::puts("\t\t\tUNBOUND or 1           - boundary is divided to unbound surfaces that set to boundary conditions");
  std::puts(
      "\t\t\tSHARP   or 2           - boundary is divided to unbound surfaces, then by sharped edges on subsurfaces "
      "that set to boundary conditions");
  std::puts("\t-a\tthreshold angle for sharp edges construct");
  std::puts("\t-d\tenable debug write vtk mesh and boundary conditions");
}

// Options may stand before, between or after the two names. A -h prints help and exits 0 at once.
// -t and -a each take a value word and fail with 1 when option_value gives none. Any other word
// goes to take_name_word, and check_file_names decides the final status.
int parse_args(int argc, char **argv, BoundaryConstructConfig *config) {
  *config = BoundaryConstructConfig{};
  const ArgStyle style{3, print_help, argv[0]};
  for (int i = 1; i < argc; ++i) {
    const char *word = argv[i];
    if (std::strcmp(word, "-h") == 0) {
      print_help(argv[0]);
      std::exit(0);
    }
    if (std::strcmp(word, "-t") == 0) {
      const char *value = option_value(argc, argv, &i, "Argument -t need to set name of type\n");
      if (value == nullptr) return 1;
      const char *name = value;
      config->kind = skinpatcher::constructKindFromName(name);
      // 0 is what constructKindFromName gives for a word it does not know. For example, "sharp"
      // gives 3 because names match in any case, while "4" gives 0.
      if (config->kind == 0) {
        log_write("Unknown construct type '%s', see help\n", name);
        return 1;
      }
    } else if (std::strcmp(word, "-a") == 0) {
      const char *value = option_value(argc, argv, &i, "Argument -a need to set angle threshold\n");
      if (value == nullptr) return 1;
      // The value is not checked here; a word that is not a number reads as 0 under strtod.
      config->angle = std::strtod(value, nullptr);
    } else if (std::strcmp(word, "-d") == 0) {
      config->debug = 1;
    } else if (take_name_word(style, word, &config->file_in, &config->file_out) != 0) {
      return 1;
    }
  }
  return check_file_names(style, config->file_in, config->file_out, true);
}

int program_main(int argc, char **argv) {
  BoundaryConstructConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  const char *in = config.file_in->c_str(), *out = config.file_out->c_str();
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  if (read_mesh_step(&mesh, in) != 0) return 1;
  std::printf("Count of points %d\n", mesh.npoints);
  std::printf("Count of cells %d\n", mesh.ncells);
  skinpatcher::constructBoundaryConditions(&mesh, config.kind, config.angle);
  std::printf("Count of boundaries %d\n", mesh.nbcs);
  if (write_mesh_step(&mesh, out) != 0) return 1;
  // The debug files are named from the output name with the suffix _bc.vtk, and they are written
  // only after the main output succeeded.
  if (config.debug && writeBoundaryConditionDebugFiles(&mesh, *config.file_out, "_bc.vtk", writeUnstructedMeshToVtkFile) != 0)
    return 1;
  freeUnstructedMesh(&mesh);
  return 0;
}
