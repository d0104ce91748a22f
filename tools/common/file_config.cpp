#include "tools/common/file_config.h"

#include <cstdio>

void print_config(const FileConfig *config) {
  std::puts("Config:");
  if (config->file_in)
    std::printf("\tfileIn  : `%s`\n", config->file_in->c_str());
  else
    std::puts("\tfileIn  : null");
  if (config->file_out)
    std::printf("\tfileOut : `%s`\n", config->file_out->c_str());
  else
    std::puts("\tfileOut : null");
}
