#pragma once
// Reading and writing meshes by file name.

#include "src/mesh/mesh_records.h"

// Reads the file into a temporary mesh with the reader its name selects,
// checks it and appends it to `mesh`. 0, or 1 when the name is not
// recognised or the file could not be read (the mesh is then unchanged).
int unstructedMeshAppendUnstructedMeshFromFile(UnstructedMesh *mesh, const char *path);

// Writes the mesh with the writer its name selects. 0 when written; 1 when
// the name is not recognised (nothing written) or the writer failed.
int unstructedMeshWriteFile(UnstructedMesh *mesh, const char *path);
