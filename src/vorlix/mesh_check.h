#pragma once
// Consistency check of a mesh read from a file, before anything uses it.

#include <string>

#include "src/mesh/mesh_records.h"

// 0 when every array has its length, every cell its type's node count and
// nodes within the point count, and every boundary entry an existing cell
// and one of its faces; 1 otherwise with the first fault described in *why.
int unstructedMeshCheck(const UnstructedMesh *mesh, std::string *why);
