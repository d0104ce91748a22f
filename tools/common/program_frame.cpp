#include "tools/common/program_frame.h"

#include <cstdio>
#include <cstring>

#include "utils/log.h"
#include "vorlix_version.h"

const char *banner_line() { return VORLIX_BANNER; }

const char *const kFiveFormatList =
    "\t*.mesh - MESH format\n"
    "\t*.vtk - VTK format\n"
    "\t*.neu - NEU format (GAMBIT)\n"
    "\t*.vol - Vol format (NETGEN)\n"
    "\t*.neung - Neutral format (NETGEN)\n";

const char *const kSixFormatList =
    "\t*.tec, *.dat - Tecplot structured format\n"
    "\t*.mesh - MESH format\n"
    "\t*.vtk - VTK format\n"
    "\t*multilayered.vtk - multilayered VTK format \n"
    "\t*.neu - NEU format\n"
    "\t*.stl - STL format\n";

void print_help_text(const char *title, const char *body, const char *program) {
  std::fputs(title, stdout);
  std::printf("%s\n", VORLIX_BANNER);
  std::printf(body, program);
}

void print_start_banner() {
  std::puts("Start");
  std::puts(VORLIX_BANNER);
}

void report_open_error(const char *path) { std::printf("error opening file %s\n", path); }

void report_write_error(const char *path) { std::printf("error writing file %s\n", path); }

void report_unknown_argument(const ArgStyle &s, const char *word) {
  if (s.style != 3) s.help(s.program);
  log_write("Unknown argument %s\n", word);
}

int report_surplus_argument(const ArgStyle &s, const char *word) {
  switch (s.style) {
    case 1:
      s.help(s.program);
      log_write("To many arguments\n");
      return 1;
    case 3:
      log_write("To many parametrs %s\n", word);
      return 1;
    default:
      return 0;
  }
}

void report_missing_name(const ArgStyle &s, const char *name) {
  switch (s.style) {
    case 1:
      s.help(s.program);
      log_write("Set file in\n");
      break;
    case 2:
      std::printf("Not set %s\n", name);
      s.help(s.program);
      break;
    default:
      log_write("Not set %s\n", name);
      break;
  }
}

int parse_file_config(int argc, char **argv, FileConfig *config, const ArgStyle &s, bool out_required) {
  *config = FileConfig{};
  for (int i = 1; i < argc; ++i) {
    const char *word = argv[i];
    if (std::strcmp(word, "-h") == 0) {
      s.help(s.program);
      return 1;
    }
    if (is_option_word(word)) {
      report_unknown_argument(s, word);
      return 1;
    }
    if (!config->file_in) {
      config->file_in = word;
    } else if (!config->file_out) {
      config->file_out = word;
    } else if (report_surplus_argument(s, word) != 0) {
      return 1;
    }
  }
  if (!config->file_in) {
    report_missing_name(s, "filein");
    return 1;
  }
  if (out_required && !config->file_out) {
    report_missing_name(s, "fileout");
    return 1;
  }
  return 0;
}
