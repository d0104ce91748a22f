#pragma once
#include "src/mesh/mesh_records.h"

// Prints the 4 x 4 matrix and applies its first three rows to every point
// as an affine map of (x, y, z, 1).
void unstructedMeshTransformPoints(UnstructedMesh *mesh, double *rows[4]);
