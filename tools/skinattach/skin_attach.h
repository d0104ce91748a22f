#pragma once
// skinattach: boundary conditions of a volume mesh taken from a surface mesh
// whose cell marks are the condition ids.

#include <optional>
#include <string>

#include "src/mesh/mesh_records.h"

struct BoundarySurfaceConfig {
  std::optional<std::string> file_in;        // the volume mesh
  std::optional<std::string> file_boundary;  // the marked surface mesh
  std::optional<std::string> file_out;
};

namespace skinattach {

// Replaces the mesh's boundary conditions by one condition per cell mark of
// the surface. Returns the new number of conditions.
int attachSurfaceConditions(UnstructedMesh *mesh, const UnstructedMesh *surface);

// Loads both meshes, attaches the conditions and writes the result. Returns
// the exit status.
int run(const BoundarySurfaceConfig &config);

}  // namespace skinattach
