// skinattach: sets the boundary conditions of a volume mesh from a surface
// mesh whose cell marks are the condition ids.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/common/program_frame.h"
#include "tools/skinattach/skin_attach.h"

namespace {

const char *const kHelp =
    "Call skinattach [params] %%filein %%fileboundary %%fileout\n"
    "\t%%filein - \tfile name of volume mesh\n"
    "\t%%fileboundary - \tfile name of surface mesh\n"
    "\t%%fileout - \tout file name\n"
    "\t-h\tprint this help\n";

}  // namespace

void print_help(const char *program) {
  print_help_text("Set surface as BoundaryConditions for volume mesh\n", kHelp, program);
}

// Takes the first three words that are not options as the volume mesh, the surface mesh and the
// output file, in that order. A -h prints help and exits 0 at once, even after other words. Any
// other option-like word or a fourth name fails with 1. Missing names are checked in order, and
// the first missing one ends the check.
int parse_args(int argc, char **argv, BoundarySurfaceConfig *config) {
  *config = BoundarySurfaceConfig{};
  const ArgStyle style{3, print_help, argv[0]};
  for (int i = 1; i < argc; ++i) {
    const char *word = argv[i];
    if (std::strcmp(word, "-h") == 0) {
      print_help(argv[0]);
      std::exit(0);
    }
    if (is_option_word(word)) {
      report_unknown_argument(style, word);
      return 1;
    }
    // Each name fills the first empty slot, so only its position among the names decides its role.
    if (!config->file_in) {
      config->file_in = word;
    } else if (!config->file_boundary) {
      config->file_boundary = word;
    } else if (!config->file_out) {
      config->file_out = word;
    } else {
      report_surplus_argument(style, word);
      return 1;
    }
  }
  if (!config->file_in) {
    report_missing_name(style, "filein");
    return 1;
  }
  if (!config->file_boundary) {
    report_missing_name(style, "boundary file name");
    return 1;
  }
  if (!config->file_out) {
    report_missing_name(style, "fileout");
    return 1;
  }
  return 0;
}

// The exit status is 1 for bad arguments, otherwise whatever skinattach::run returns.
int program_main(int argc, char **argv) {
  BoundarySurfaceConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  std::puts("Start");
  return skinattach::run(config);
}
