#pragma once
// outer_boundary_extractor: the free boundary of a mesh as a surface mesh.

#include <string>

namespace outer_boundary_extractor {

// Loads `in`, builds its outer boundary surface and writes it to `out` in the
// format the name selects. Returns the exit status.
int run(const std::string &in, const std::string &out);

}  // namespace outer_boundary_extractor
