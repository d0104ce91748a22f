#pragma once
// The boundary of a volume mesh as a surface mesh, as a point mask, and the
// faces named by the boundary conditions as a surface mesh.

#include <vector>

#include "src/mesh/mesh_records.h"

// Fills the empty `out` with one triangle or quad per free face of the volume
// cells (outward, in cell and face order) on a copy of all points. Builds the
// mesh's point-to-cell lists, which stay.
void getBoundaryAsUnstructedMesh(UnstructedMesh *mesh, UnstructedMesh *out);

// mask[p] = 1 for every node of a free face of a volume cell, else 0.
void unstructedMeshFillBoundaryPointsMask(const UnstructedMesh *mesh, std::vector<int> *mask);

// Fills the empty `out` with one face cell per boundary-condition entry of a
// volume cell (cell mark = condition id), then appends `out` into the mesh
// itself with shifted cell marks. Returns the mesh's nbcs, or -1 (the mesh
// unchanged, `out` filled) when the append refuses marks it cannot shift.
int getBoundaryCondiotionsAsUnstructedMesh(UnstructedMesh *mesh, UnstructedMesh *out);
// The same face surface, without appending it to the mesh.
void boundaryConditionFacesAsUnstructedMesh(const UnstructedMesh *mesh, UnstructedMesh *out);
