#pragma once
// Removal of cells by index. Boundary entries of removed cells are dropped
// and the cell numbers of the others follow the shift.

#include <vector>

#include "src/mesh/mesh_records.h"

// Removes duplicate cells: mode 1 every copy, mode 2 all but the first.
// Returns 1, or 0 for a mesh without cells.
int gluingCellsUnstructedMesh(UnstructedMesh *mesh, int mode);
// Removes every cell whose flag is not 0; returns the number removed.
int unstructedMeshDeleteCells(UnstructedMesh *mesh, const std::vector<int> &remove);
int unstructedMeshDeleteCell(UnstructedMesh *mesh, int k);
