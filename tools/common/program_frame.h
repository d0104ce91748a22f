#pragma once
// The frame shared by the programs: banner and help head, format lists,
// the three styles of argument errors and the start lines.

#include <optional>
#include <string>

#include "tools/common/file_config.h"

// The body of a program, defined in its main.cpp. The entry point `main`
// (shared by every program) runs it guarded: see guarded_run.h.
int program_main(int argc, char **argv);

// "Vorlix <version> (<build>) <date> UTC"
const char *banner_line();

// The two format lists that help texts print, each line ending with '\n'.
extern const char *const kFiveFormatList;
extern const char *const kSixFormatList;

// Prints `title` (its own line ends included), the banner line with its line
// end, then `body` as a printf format whose only conversion is "%s" for the
// program path.
void print_help_text(const char *title, const char *body, const char *program);

// "Start" and the banner line of the programs without an option parser.
void print_start_banner();

using HelpPrinter = void (*)(const char *program);

// How a parser reports its argument errors (styles 1 to 3).
struct ArgStyle {
  int style;
  HelpPrinter help;
  const char *program;
};

// An option word the parser does not know.
void report_unknown_argument(const ArgStyle &s, const char *word);
// A positional word beyond the last name; style 2 ignores it (returns 0),
// the others report it and return 1.
int report_surplus_argument(const ArgStyle &s, const char *word);
// A required name that was not given ("filein", "fileout", ...).
void report_missing_name(const ArgStyle &s, const char *name);

// True for a word that is an option (begins with '-').
inline bool is_option_word(const char *word) { return word[0] == '-'; }

// "error opening file %s\n": the line of a failed load.
void report_open_error(const char *path);
// "error writing file %s\n": the line of a failed write.
void report_write_error(const char *path);
// "writing %s\n": the line before a write.
void announce_writing(const char *path);

// A word that no option of the parser took: an unknown option, the first
// missing one of the two names, or a surplus word. 0 to go on, 1 to stop.
int take_name_word(const ArgStyle &s, const char *word, std::optional<std::string> *first,
                   std::optional<std::string> *second);
// Reports "filein" when `in` is missing, then "fileout" when `out` is
// missing and required. 0 when nothing is missing, 1 otherwise.
int check_file_names(const ArgStyle &s, const std::optional<std::string> &in, const std::optional<std::string> &out,
                     bool out_required);
// The value word after the option at argv[*i]: advances *i and returns it,
// or writes `missing` through the log and returns nullptr at the end of argv.
const char *option_value(int argc, char **argv, int *i, const char *missing);

// The parser of programs whose only option is "-h": file_in, then file_out
// (required when out_required). Returns 0 to go on, 1 to stop.
int parse_file_config(int argc, char **argv, FileConfig *config, const ArgStyle &s, bool out_required);
// The same for the programs that write their result over the input when
// file_out is not given.
int parse_in_place_config(int argc, char **argv, FileConfig *config, const ArgStyle &s);
