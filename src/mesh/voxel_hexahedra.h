#pragma once
// A voxel of the mesh is a hexahedron of any shape with its nodes in voxel
// order. A legacy VTK voxel is an axis-aligned box with its lowest corner
// first, and every VTK reader measures it as one; so VTK output gives the
// mesh's voxels as hexahedra.

#include "src/mesh/mesh_records.h"

// Gives every voxel among the cells (type 11 with 8 nodes) as a hexahedron,
// in place: type 12, its nodes in hexahedron order (voxel nodes 0, 1, 3, 2,
// 4, 5, 7, 6). Other cells stay as they are. Returns the number turned.
int voxelsToHexahedra(int ncells, int *connectivity, const int *sizes, int *types, const int *offsets);

// True when a cell of the mesh is a voxel.
bool hasVoxels(const UnstructedMesh *mesh);
