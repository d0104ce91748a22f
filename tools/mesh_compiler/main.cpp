// mesh_compiler: reads any number of meshes into one, glues coincident points,
// optionally removes duplicate cells, and writes the result.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/common/program_frame.h"
#include "tools/mesh_compiler/mesh_compile.h"
#include "utils/log.h"

namespace {

const char *const kHelp =
    "Call %s [-e %%epsilon%%] (file_in1)+ file_out\n"
    "\n"
    "Input files support formats:\n"
    "\t*.tec, *.dat - Tecplot structured format\n"
    "\t*.mesh - MESH format\n"
    "\t*.vtk - VTK format\n"
    "\t*multilayered.vtk - multilayered VTK format \n"
    "\t*.neu - NEU format (GAMBIT)\n"
    "\t*.vol - Vol format (NETGEN)\n"
    "\t*.neung - Neutral format (NETGEN)\n"
    "\t*.stl - STL format\n"
    "Output files support formats\n"
    "\t*.mesh - MESH format\n"
    "\t*.vtk - VTK format\n"
    "\t*.neu - NEU format (GAMBIT)\n"
    "\t*.neung - Neutral format (NETGEN)\n"
    "\t*.stl - STL format\n"
    "\t*.cgns - CGNS unstructured format\n"
    "\t*.obj - OBJ\n"
    "\t*.smesh - SMESH\n"
    "Parameters\n"
    "\t-h\tprint this help\n"
    "\t-e %%epsilon%%\tset gluing epsilon (float). Default 1.e-6\n"
    "\t--merge-cells [type]\tenable merging cells and set type (default collapse)\n"
    "\t\tcollapse - delete duplicate cells\n"
    "\t\tmerge - merge duplicate cells in one\n";

}  // namespace

void print_help(const char *program) {
  print_help_text("Compile meshes with gluing into unstructed mesh with\n", kHelp, program);
}

// -e and --merge-cells may appear anywhere. All other non-option words are names: the last is the
// output and the rest are inputs in order. Example: "-e 1e-4 a.vtk b.vtk out.mesh" reads a and b,
// writes out.mesh and uses epsilon 1e-4.
int parse_args(int argc, char **argv, CompileConfig *config) {
  *config = CompileConfig{};
  const ArgStyle style{2, print_help, argv[0]};
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const char *word = argv[i];
    if (std::strcmp(word, "-h") == 0) {
      print_help(argv[0]);
      return 1;
    }
    if (std::strcmp(word, "-e") == 0) {
      if (i + 1 >= argc) {
        print_help(argv[0]);
        log_write("Don't set epsilon after -e\n");
        return 1;
      }
      // strtod gives 0 for non-numeric text, and run then skips gluing because it needs epsilon >
      // 0.
      config->epsilon = std::strtod(argv[++i], nullptr);
      continue;
    }
    if (std::strcmp(word, "--merge-cells") == 0) {
      config->merge = 1;
      // A bare --merge-cells means collapse. A following "collapse" or "merge" is consumed; any
      // other next word is left to be read as a name.
      config->merge_type = 1;
      if (i + 1 < argc && std::strcmp(argv[i + 1], "collapse") == 0) {
        ++i;
      } else if (i + 1 < argc && std::strcmp(argv[i + 1], "merge") == 0) {
        config->merge_type = 2;
        ++i;
      }
      continue;
    }
    if (is_option_word(word)) {
      report_unknown_argument(style, word);
      return 1;
    }
    names.emplace_back(word);
  }
  if (names.empty()) {
    report_missing_name(style, "filein");
    return 1;
  }
  // A single name is taken as the input, so the output is reported missing.
  if (names.size() == 1) {
    report_missing_name(style, "fileout");
    return 1;
  }
  // The last name is the output; the remaining names, in command-line order, become the inputs.
  config->file_out = names.back();
  names.pop_back();
  config->files_in = std::move(names);
  return 0;
}

void print_config(const CompileConfig *config) { std::printf("gluing_epsilon=%g\n", config->epsilon); }

int program_main(int argc, char **argv) {
  CompileConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  print_config(&config);
  return mesh_compiler::run(config);
}
