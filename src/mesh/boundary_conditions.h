#pragma once
// Creating, splitting, merging and deleting boundary conditions.

#include "src/mesh/mesh_records.h"

// One condition (id 1) of every free face, when the mesh has none. Returns 1.
int unstructedMeshSetBoundaryCondiotionsFromBoundary(UnstructedMesh *mesh);
// One condition per edge-connected patch of the single condition; 1 when the
// mesh has more than one condition.
int unstructedMeshSetBoundaryCondiotionsFromBoundaryParted(UnstructedMesh *mesh);
// The same, also cut along edges whose dihedral angle is below `angle`
// (radians).
int unstructedMeshSetBoundaryCondiotionsFromBoundaryPartedSharped(UnstructedMesh *mesh, double angle);
// One condition per distinct cell mark of `surface`, whose faces are found in
// the mesh by point coordinates. 1 when the surface has no cells or no cell
// mask, or the mesh already has conditions.
int unstructedMeshSetBoundaryCondiotionsFromUnstructedMesh(UnstructedMesh *mesh, const UnstructedMesh *surface);
// Moves the entries of condition id2 into condition id1 and removes id2.
int unstructedMeshImplodeBoundaryConditions(UnstructedMesh *mesh, int id1, int id2);
int unstructedMeshDeleteBoundaryConditionsByIndex(UnstructedMesh *mesh, int index);
void unstructedMeshDeleteBoundaryCondiotions(UnstructedMesh *mesh);
int _removeBoundaryCondition(UnstructedMesh *mesh, int index);
void _singleBoundaryConditionFromBoundary(UnstructedMesh *mesh);
// Unit normal of the triangle of three indexed points (triangle_normal).
int compFaceNormal(const double *points, const int tri[3], double normal[3]);
