#pragma once
// What the mesh-level writers say about the boundary conditions that their
// format cannot hold.

#include "src/mesh/mesh_records.h"

// The boundary-condition entries that name a face (local faces count from 1;
// a deleted entry has face 0), over all conditions.
int countBoundaryConditionFaces(const UnstructedMesh *mesh);

// Logs "<writer>: missing boundary conditions (%d counts)" with the number of
// condition faces that the writer leaves out; nothing when it is 0.
void reportMissingBoundaryConditionFaces(const char *writer, int count);
