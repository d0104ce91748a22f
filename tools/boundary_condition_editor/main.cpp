// boundary_condition_editor: lists the boundary conditions of a mesh, merges
// several into one or renames one, and writes the result.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "src/mesh/mesh_file_writers.h"
#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/boundary_condition_editor/bc_edit.h"
#include "tools/common/boundary_debug_files.h"
#include "tools/common/number_list.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"
#include "utils/log.h"

// At most one operation is chosen per run; with BC_EDIT_NONE the mesh is still read and written
// back unchanged.
enum BoundaryEditOperation { BC_EDIT_NONE = 0, BC_EDIT_IMPLODE = 1, BC_EDIT_LIST = 2, BC_EDIT_RENAME = 3 };

// Filled by parse_args. file_in is always required; file_out is required for every operation
// except listing.
struct BoundaryEditConfig {
  std::optional<std::string> file_in;
  std::optional<std::string> file_out;
  int debug = 0;
  int operation = BC_EDIT_NONE;
  // Filled together with implode_list by string_explode_numbers; only the list is used later.
  int implode_count = 0;
  std::vector<int> implode_list;
  int rename_from = 0;
  int rename_to = 0;
};

// The program argument is ignored; the call line prints fixed text instead.
void print_help(const char * /*program*/) {
  std::puts("Boundary to BoundaryConditions");
  std::puts(banner_line());
  std::printf("Call skinpatcher [params] %%filein %%fileout\n");
  std::puts("\t-h\tprint this help");
  std::puts("\t-implode 1 2\timplode boundaries in one");
  std::puts("\t-d\tenable debug write vtk mesh and boundary conditions");
}

int parse_args(int argc, char **argv, BoundaryEditConfig *config) {
  *config = BoundaryEditConfig{};
  const ArgStyle style{3, print_help, argv[0]};
  for (int i = 1; i < argc; ++i) {
    const char *word = argv[i];
    // -h prints the help and ends the process with status 0 wherever it appears, so later words
    // are never checked.
    if (std::strcmp(word, "-h") == 0) {
      print_help(argv[0]);
      std::exit(0);
    }
    if (std::strcmp(word, "-d") == 0) {
      config->debug = 1;
    } else if (std::strcmp(word, "-implode") == 0) {
      const char *value = option_value(argc, argv, &i, "Argument -implode need to set list of numbers\n");
      // A null value means option_value has already rejected the word, and parsing stops with 1.
      if (value == nullptr) return 1;
      // The duplicate-operation check runs after the value is fetched, so "-list -implode 1,2"
      // fails here rather than on the value.
      if (config->operation != BC_EDIT_NONE) {
        log_write("Too many operations\n");
        return 1;
      }
      config->operation = BC_EDIT_IMPLODE;
      string_explode_numbers(value, &config->implode_count, &config->implode_list);
    } else if (std::strcmp(word, "-list") == 0) {
      if (config->operation != BC_EDIT_NONE) {
        log_write("Too many operations\n");
        return 1;
      }
      config->operation = BC_EDIT_LIST;
    } else if (std::strcmp(word, "-rename") == 0) {
      if (config->operation != BC_EDIT_NONE) {
        log_write("Too many operations\n");
        return 1;
      }
      // -rename needs two more words. strtol reads each in base 10, and a word with no leading
      // digits gives 0.
      if (i + 2 >= argc) {
        log_write("Argument -rename need to set list of numbers\n");
        return 1;
      }
      config->operation = BC_EDIT_RENAME;
      config->rename_from = static_cast<int>(std::strtol(argv[i + 1], nullptr, 10));
      config->rename_to = static_cast<int>(std::strtol(argv[i + 2], nullptr, 10));
      // Skips both values so that they are not taken as file names.
      i += 2;
    } else if (take_name_word(style, word, &config->file_in, &config->file_out) != 0) {
      return 1;
    }
  }
  if (!config->file_in) {
    report_missing_name(style, "filein");
    return 1;
  }
  // Listing only reads, so it is the one operation that may run without an output name.
  if (!config->file_out && config->operation != BC_EDIT_LIST) {
    report_missing_name(style, "fileout");
    return 1;
  }
  return 0;
}

int program_main(int argc, char **argv) {
  BoundaryEditConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  const char *in = config.file_in->c_str();
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  if (read_mesh_step(&mesh, in) != 0) return 1;
  std::printf("Count of points %d\n", mesh.npoints);
  std::printf("Count of cells %d\n", mesh.ncells);
  std::printf("Count of boundary conditions %d\n", mesh.nbcs);
  switch (config.operation) {
    // Listing ends the run here: nothing is written, and the mesh is freed before returning 0.
    case BC_EDIT_LIST:
      boundary_condition_editor::listBoundaryConditions(&mesh);
      freeUnstructedMesh(&mesh);
      return 0;
    case BC_EDIT_IMPLODE: boundary_condition_editor::implodeBoundaryConditions(&mesh, config.implode_list); break;
    case BC_EDIT_RENAME:
      boundary_condition_editor::renameBoundaryConditions(&mesh, config.rename_from, config.rename_to);
      break;
    // With no operation the switch falls through, and the mesh is rewritten unchanged.
    default: break;
  }
  // Dereferencing is valid because parse_args demanded file_out for every operation that reaches
  // this point.
  const char *out = config.file_out->c_str();
  if (write_mesh_step(&mesh, out) != 0) return 1;
  // With -d, the output name, the suffix "_bc.mesh" and the MESH writer go to
  // writeBoundaryConditionDebugFiles; a nonzero result becomes status 1.
  if (config.debug &&
      writeBoundaryConditionDebugFiles(&mesh, *config.file_out, "_bc.mesh", writeUnstructedMeshToMeshFile) != 0)
    return 1;
  freeUnstructedMesh(&mesh);
  return 0;
}
