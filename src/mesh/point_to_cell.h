#pragma once
#include "src/mesh/mesh_records.h"

// Builds, per point, the ascending list of cells that use it.
void unstructedMeshConstructPointToCell(UnstructedMesh *mesh);
// Releases the point-to-cell lists; all three fields become absent.
void unstructedMeshFreePointToCell(UnstructedMesh *mesh);
