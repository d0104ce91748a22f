#pragma once
// mesh_compiler: several mesh files read into one mesh, coincident points
// glued, duplicate cells optionally removed.

#include <string>
#include <vector>

struct CompileConfig {
  std::vector<std::string> files_in;  // input names in command-line order
  std::string file_out;
  double epsilon = 1e-6;  // gluing tolerance; 0 or less skips gluing
  int merge = 0;          // remove duplicate cells
  int merge_type = 1;     // 1 collapse (every copy goes), 2 merge (first copy stays)
};

namespace mesh_compiler {

// After the configuration line: reads the inputs in order into one mesh, glues, merges and writes it.
// Returns the exit status.
int run(const CompileConfig &config);

}  // namespace mesh_compiler
