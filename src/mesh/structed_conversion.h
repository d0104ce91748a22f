#pragma once
#include "src/mesh/mesh_records.h"

// Fills an empty mesh from a grid: quads for nz = 1, voxels with six
// boundary conditions when nx, ny and nz all exceed 1. Returns 0, or -1 for a
// grid that is neither (or whose sizes do not fit) with the mesh untouched.
int convertStructedMeshToUnstructedMesh(const StructedMesh *grid, UnstructedMesh *mesh);
