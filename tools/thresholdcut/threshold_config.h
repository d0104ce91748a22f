#pragma once
// The configuration record of thresholdcut.

#include <optional>
#include <string>

struct ThresholdConfig {
  std::string file_in;
  std::optional<std::string> file_out;    // absent until set
  std::optional<std::string> dataName;    // absent until set
  std::optional<std::string> expression;  // "-le" or "-ge" are meaningful
  double threshold = 0.0;
};
