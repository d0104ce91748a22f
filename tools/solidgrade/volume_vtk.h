#pragma once
// The volume mesh with its cell types, sizes and measures as a legacy VTK file.
// The file, and its "CellType" field with it, gives a voxel as a hexahedron.

#include "src/mesh/mesh_records.h"
#include "tools/solidgrade/volume_qualities.h"

namespace solidgrade {

// Writes the VTK file when a path is given; the undefined (NaN) measures of
// the record are set to 0 first, in place. 0 when written (or no path), 1
// when the write failed.
int saveVtkWithData(const UnstructedMesh *mesh, VolumeQualities *q, const char *path);

}  // namespace solidgrade
