#pragma once
// Reversal of cell orientation. Boundary-condition entries of an inverted
// cell are renumbered so that they stay on the same geometric face.

#include "src/mesh/mesh_records.h"

// 0, or 1 for a type it does not handle (emptied, unknown).
int unstructedMeshInvertCell(UnstructedMesh *mesh, int cell);
// Inverts every cell of a handled type. Returns 0.
int unstructedMeshInvertCells(UnstructedMesh *mesh);
