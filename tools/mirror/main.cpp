// mirror: reflects a mesh in a plane given by a point and a normal and joins
// the reflection with the original (a symmetric model from its half).

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/common/program_frame.h"
#include "tools/mirror/mirror_mesh.h"
#include "utils/log.h"

namespace {

const char *const kHelpHead =
    "Call %s file_in [file_out]\n"
    "\n"
    "Input file support formats:\n";
const char *const kHelpTail =
    "Output file support formats only VTK\n"
    "If output file setted, then it will be writen with data of quality\n"
    "Parameters\n"
    "\t-h\tprint this help\n";

// Command-line words: the two names, then the point and the normal.
constexpr int kWords = 8;

}  // namespace

void print_help(const char *program) {
  print_help_text("Reflect the mesh in a plane (point and normal are required)\n", kHelpHead, program);
  std::fputs(kFiveFormatList, stdout);
  std::fputs(kHelpTail, stdout);
}

void print_config(const MirrorConfig *config) {
  print_config(static_cast<const FileConfig *>(config));
  std::printf("\tp : (%f, %f, %f)\n", config->point[0], config->point[1], config->point[2]);
  std::printf("\tn : (%f, %f, %f)\n", config->normal[0], config->normal[1], config->normal[2]);
}

// The words are positional so that negative numbers can be given.
int parse_args(int argc, char **argv, MirrorConfig *config) {
  *config = MirrorConfig{};
  if (argc < 2) {
    print_help(argv[0]);
    log_write("Set file in\n");
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    const char *word = argv[i];
    const bool help = std::strcmp(word, "-h") == 0;
    if (i > kWords) {
      print_help(argv[0]);
      if (!help) log_write("To many arguments\n");
      return 1;
    }
    if (help) {
      print_help(argv[0]);
      return 1;
    }
    if (i == 1 && is_option_word(word)) {
      report_unknown_argument(ArgStyle{1, print_help, argv[0]}, word);
      return 1;
    }
    if (i == 1) config->file_in = word;
    else if (i == 2) config->file_out = word;
    else if (i <= 5) config->point[i - 3] = std::strtod(word, nullptr);
    else config->normal[i - 6] = std::strtod(word, nullptr);
  }
  // Every value is needed: a plane cannot be guessed.
  if (argc - 1 < kWords) {
    print_help(argv[0]);
    log_write(config->file_out ? "Set point and normal\n" : "Set file out\n");
    return 1;
  }
  return 0;
}

int program_main(int argc, char **argv) {
  MirrorConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  std::puts("Start mirror");
  print_config(&config);
  return mirror::run(config);
}
