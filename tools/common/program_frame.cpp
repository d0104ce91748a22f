/*
 * Holds the output shared by the programs: banner, help text, format lists, start line, open and
 * write lines, and argument parsing with its three error styles. A parser walks argv once and
 * hands each positional word to take_name_word, which fills the first name and then the second and
 * reports through the ArgStyle. check_file_names checks for missing names only after the loop.
 */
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
  // body is passed as the format itself, so its single %s receives program.
  std::printf(body, program);
}

void print_start_banner() {
  std::puts("Start");
  std::puts(VORLIX_BANNER);
}

void report_open_error(const char *path) { std::printf("error opening file %s\n", path); }

void report_write_error(const char *path) { std::printf("error writing file %s\n", path); }

void announce_writing(const char *path) { std::printf("writing %s\n", path); }

void report_unknown_argument(const ArgStyle &s, const char *word) {
  // Style 3 logs without printing the help; every other style prints the help first.
  if (s.style != 3) s.help(s.program);
  log_write("Unknown argument %s\n", word);
}

int report_surplus_argument(const ArgStyle &s, const char *word) {
  // Style 1 prints the help and then the message, and style 3 names the word; style 2, like any
  // other value, ignores the word and lets parsing continue.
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
  // Style 1 says "Set file in" whichever name is missing; style 2 prints to standard output before
  // the help; other styles only log.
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

int take_name_word(const ArgStyle &s, const char *word, std::optional<std::string> *first,
                   std::optional<std::string> *second) {
  // The parser has already consumed its own options, so any word starting with '-' that reaches
  // here is unknown.
  if (is_option_word(word)) {
    report_unknown_argument(s, word);
    return 1;
  }
  // Example: the words a, b, c put a in first and b in second, and c goes to
  // report_surplus_argument.
  if (!*first) {
    *first = word;
  } else if (!*second) {
    *second = word;
  } else {
    return report_surplus_argument(s, word);
  }
  return 0;
}

int check_file_names(const ArgStyle &s, const std::optional<std::string> &in, const std::optional<std::string> &out,
                     bool out_required) {
  if (!in) {
    report_missing_name(s, "filein");
    return 1;
  }
  if (out_required && !out) {
    report_missing_name(s, "fileout");
    return 1;
  }
  return 0;
}

const char *option_value(int argc, char **argv, int *i, const char *missing) {
  // Example: with argc 3 and *i at 2 there is no value word, so *i is not advanced.
  if (*i + 1 >= argc) {
    log_write("%s", missing);
    return nullptr;
  }
  return argv[++*i];
}

int parse_file_config(int argc, char **argv, FileConfig *config, const ArgStyle &s, bool out_required) {
  *config = FileConfig{};
  for (int i = 1; i < argc; ++i) {
    const char *word = argv[i];
    // "-h" anywhere stops parsing at once, even after names were taken; the 1 tells the caller to
    // stop.
    if (std::strcmp(word, "-h") == 0) {
      s.help(s.program);
      return 1;
    }
    if (take_name_word(s, word, &config->file_in, &config->file_out) != 0) return 1;
  }
  // This runs after every word has been seen, so at most one missing name is reported.
  return check_file_names(s, config->file_in, config->file_out, out_required);
}

int parse_in_place_config(int argc, char **argv, FileConfig *config, const ArgStyle &s) {
  if (parse_file_config(argc, argv, config, s, false) != 0) return 1;
  // With no second name, the output takes the input name, so the result is written over file_in.
  if (!config->file_out) config->file_out = config->file_in;
  return 0;
}
