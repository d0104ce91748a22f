#pragma once
// The configuration record of programs that take an input and an output name.

#include <optional>
#include <string>

struct FileConfig {
  std::optional<std::string> file_in;   // absent until set
  std::optional<std::string> file_out;  // absent until set
};

// "Config:", then the fileIn and fileOut lines.
void print_config(const FileConfig *config);
// The same block with two blanks after "fileOut".
void print_wide_config(const FileConfig *config);
