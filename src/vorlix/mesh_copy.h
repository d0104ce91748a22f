#pragma once
// Deep copy of an unstructured mesh.

#include "src/mesh/mesh_records.h"

// Replaces the destination by a copy of the source's points, cells, masks and
// boundary conditions (point-to-cell lists are not copied; they are rebuilt
// on demand). 1 when either is null, else 0.
int unstructedMeshCopy(UnstructedMesh *dst, const UnstructedMesh *src);
