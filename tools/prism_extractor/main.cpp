// prism_extractor: one cell of a mesh, or one cell through every layer of a
// layer-major volume mesh, written as a mesh of its own.

#include <climits>
#include <cstdlib>
#include <cstring>

#include "tools/common/program_frame.h"
#include "tools/prism_extractor/prism_extract.h"
#include "utils/log.h"

using prism_extractor::ExtractConfig;

void print_help(const char *program) {
  // The text goes through print_help_text with the program name for its one %s, so a literal % is
  // written as %%.
  print_help_text("Prismatic Extractor\n",
                  "Run %s -f %%input_filename%% -o %%output_filename%% -c %%cell_number%% -t %%type%% [-l %%count%%]\n"
                  "\n"
                  "\t-f %%input_filename%% - \n"
                  "\t\tInput filename with tetramesh in formats *.off, *.mesh, *.vtk\n"
                  "\n"
                  "\t-o %%output_filename%% - \n"
                  "\t\tOutput filename in format *.mesh, *vtk\n"
                  "\n"
                  "\t-c %%cell_number%% - \n"
                  "\t\tCell number\n"
                  "\n"
                  "\t-t %%type%% - \n"
                  "\t\tInput type data\n"
                  "\t\t\t1 - extract one cell\n"
                  "\t\t\t2 - extract multylayer cells\n"
                  "\n"
                  "\t-l %%count%% - \n"
                  "\t\tCount of layers (for multylayer type). Default 1.\n"
                  "\n",
                  program);
}

namespace {

// A decimal integer the way strtol reads it (no digits: 0), held to the int range.
int readInt(const char *word) {
  // Reads base 10 with no end pointer, so trailing characters are ignored: "12abc" gives 12 and
  // "abc" gives 0.
  const long v = std::strtol(word, nullptr, 10);
  // long can be wider than int, so 5000000000 is held at INT_MAX instead of wrapping to an
  // unrelated int.
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

// Resets config to its defaults, then reads the words. Returns 1 after a message for -h, a missing
// value, an unknown option, a stray word, bad file names, or a type other than 1 or 2; otherwise
// returns 0.
int parse_args(int argc, char **argv, ExtractConfig *config) {
  *config = ExtractConfig{};
  const ArgStyle style{3, print_help, argv[0]};
  // Steps by two because each recognised option takes the next word as its value.
  for (int i = 1; i < argc; i += 2) {
    const char *word = argv[i];
    // After the last word there is no value, so value stays null and each option reports its own
    // missing argument.
    const char *value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (std::strcmp(word, "-h") == 0) {
      print_help(argv[0]);
      return 1;
    }
    if (std::strcmp(word, "-f") == 0) {
      if (!value) {
        log_write("Don't set input file name after -f\n");
        return 1;
      }
      config->file_in = value;
    } else if (std::strcmp(word, "-o") == 0) {
      if (!value) {
        log_write("Don't set output file name after -o\n");
        return 1;
      }
      config->file_out = value;
    } else if (std::strcmp(word, "-c") == 0) {
      if (!value) {
        log_write("Don't set cell after -c\n");
        return 1;
      }
      // readInt cannot fail, so a non-numeric cell becomes 0, which is a valid index.
      config->cell = readInt(value);
    } else if (std::strcmp(word, "-t") == 0) {
      if (!value) {
        log_write("Don't set type after -t\n");
        return 1;
      }
      config->type = readInt(value);
    } else if (std::strcmp(word, "-l") == 0) {
      if (!value) {
        log_write("Don't set count after -l\n");
        return 1;
      }
      // The layer count is not checked here; extract_multylayer rejects counts below 1.
      config->layers = readInt(value);
    } else if (is_option_word(word)) {
      report_unknown_argument(style, word);
      return 1;
    } else {
      report_surplus_argument(style, word);
      print_help(argv[0]);
      return 1;
    }
  }
  if (check_file_names(style, config->file_in, config->file_out, true) != 0) return 1;
  // type is still 0 when -t was absent, given as 0 or not numeric, and this case has its own
  // message before the range check.
  if (config->type == 0) {
    log_write("Not set type\n");
    return 1;
  }
  if (config->type != 1 && config->type != 2) {
    log_write("Unknown type %d\n", config->type);
    return 1;
  }
  return 0;
}

int program_main(int argc, char **argv) {
  ExtractConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  // parse_args allows only 1 or 2, so any type other than 1 takes the layered extraction.
  const int result = config.type == 1 ? prism_extractor::extract_cell(&config)
                                      : prism_extractor::extract_multylayer(&config);
  // Both extract functions log their reason before returning non-zero, so this only maps the
  // result to exit status 1.
  if (result != 0) return 1;
  log_write("finish\n");
  return 0;
}
