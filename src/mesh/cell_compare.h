#pragma once
#include "src/mesh/mesh_records.h"

// 1 when cells a and b hold the same nodes (triangles and emptied cells
// only); other types of cell a stop the process.
int isCellsEquals(const UnstructedMesh *mesh, int a, int b);
