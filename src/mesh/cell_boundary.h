#pragma once
// Keeping boundary-condition entries on their geometric faces when a cell
// changes its nodes or its type.

#include "src/mesh/mesh_records.h"

// Every entry that names `cell` gets face 0 (deleted).
void clearCellBoundaryEntries(UnstructedMesh *mesh, int cell);

// After cell `cell` changed from oldType with oldNodes (oldSize of them) to
// its current type and nodes: every entry naming the cell with a face of the
// old type is given the number of the current face with the same nodes
// (repeated nodes dropped), or 0 when the old face collapsed or is gone.
void remapCellBoundaryEntries(UnstructedMesh *mesh, int cell, int oldType, const int *oldNodes, int oldSize);
