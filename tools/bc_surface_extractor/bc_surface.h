#pragma once
// bc_surface_extractor: the faces named by a mesh's boundary conditions as a
// surface mesh in MESH format, each face marked with its condition's id.

#include <string>

namespace bc_surface_extractor {

// Loads `in`, builds the boundary-condition surface and writes it to `out` in
// MESH format whatever the name. Returns the exit status.
int run(const std::string &in, const std::string &out);

}  // namespace bc_surface_extractor
