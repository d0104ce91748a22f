#pragma once
// The debug files of the boundary-condition programs: the mesh together with
// its boundary-condition faces, and those faces alone.

#include <string>

#include "src/mesh/mesh_records.h"

// Appends the boundary-condition faces to the mesh as extra cells (on a
// second copy of the points), writes the mesh to `out`".vtk", then the faces
// to `out` followed by `surface_suffix` with `surface_writer` (a mesh-level
// writer). Each name is announced with "writing %s\n". 0, or 1 after
// "error writing file %s\n" for a file that could not be written.
using MeshFileWriter = int (*)(const UnstructedMesh *mesh, const char *path);
int writeBoundaryConditionDebugFiles(UnstructedMesh *mesh, const std::string &out, const char *surface_suffix,
                                     MeshFileWriter surface_writer);
