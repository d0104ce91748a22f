/*
 * Parses the quality programs' arguments the way parse_file_config does, with one extra switch,
 * and builds their help text. The config is reset first, so edges stays 0 unless "-e" appears, and
 * file_out stays optional.
 */
#include "tools/common/quality_config.h"

#include <cstring>

int parse_quality_config(int argc, char **argv, QualityConfig *config, const ArgStyle &s) {
  *config = QualityConfig{};
  for (int i = 1; i < argc; ++i) {
    const char *word = argv[i];
    if (std::strcmp(word, "-h") == 0) {
      s.help(s.program);
      return 1;
    }
    // "-e" must be tested before take_name_word, which would report it as an unknown option; a
    // repeated "-e" just sets 1 again.
    if (std::strcmp(word, "-e") == 0) {
      config->edges = 1;
      continue;
    }
    if (take_name_word(s, word, &config->file_in, &config->file_out) != 0) return 1;
  }
  return check_file_names(s, config->file_in, config->file_out, false);
}

std::string quality_help_body(const char *input_line, bool with_edges) {
  std::string body = "Call %s file_in [file_out]\n\n";
  body += input_line;
  body += "\n";
  body += kFiveFormatList;
  body +=
      "Output file support formats only VTK\n"
      "If output file setted, then it will be writen with data of quality\n"
      "Parameters\n";
  if (with_edges) body += "\t-e\tenable edges qualities\n";
  body += "\t-h\tprint this help\n";
  return body;
}
