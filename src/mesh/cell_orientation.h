#pragma once
// Reversal of cell orientation. Boundary-condition entries of an inverted
// cell are renumbered so that they stay on the same geometric face.

#include "src/mesh/cell_boundary.h"
#include "src/mesh/mesh_records.h"

// 0, or 1 for a type it does not handle (emptied, unknown). Finds the cell's
// entries by a scan of every entry: a caller that inverts many cells inverts
// their nodes with invertCellNodes and renumbers all entries in one pass
// (renumberChangedCellFaces with invertedCellFace), as the whole-mesh
// inversion does.
int unstructedMeshInvertCell(UnstructedMesh *mesh, int cell);
// Inverts every cell of a handled type. Returns 0.
int unstructedMeshInvertCells(UnstructedMesh *mesh);

// The node permutation alone, on a cell of the mesh: false (nothing changed)
// for a type it does not handle or a size that does not match the type.
bool invertCellNodes(UnstructedMesh *mesh, int cell);
// The number that face f of a cell of `type` has after the inversion (the
// face with the same nodes), 0 when the type has no such face.
int invertedCellFace(int type, int f);
