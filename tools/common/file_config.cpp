/*
 * Prints a FileConfig as a "Config:" header and two tab-indented lines, each name in backticks or
 * the word null when it is absent; the two public printers differ only in the padding of the
 * output label.
 */
#include "tools/common/file_config.h"

#include <cstdio>

namespace {

void print_file_config(const FileConfig *config, const char *out_label) {
  std::puts("Config:");
  if (config->file_in)
    std::printf("\tfileIn  : `%s`\n", config->file_in->c_str());
  else
    std::puts("\tfileIn  : null");
  if (config->file_out)
    std::printf("\t%s : `%s`\n", out_label, config->file_out->c_str());
  else
    std::printf("\t%s : null\n", out_label);
}

}  // namespace

void print_config(const FileConfig *config) { print_file_config(config, "fileOut"); }

void print_wide_config(const FileConfig *config) { print_file_config(config, "fileOut "); }
