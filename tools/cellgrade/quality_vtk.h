#pragma once
// The tetrahedral mesh with its nine per-cell measures as a legacy VTK file.

#include "src/mesh/mesh_records.h"
#include "tools/cellgrade/tetra_qualities.h"

namespace cellgrade {

// Writes the VTK file when a path is given; 0 when written (or no path),
// 1 when the write failed.
int saveVtkWithData(const UnstructedMesh *mesh, const TetraQualities *q, const char *path);

}  // namespace cellgrade
