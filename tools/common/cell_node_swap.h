#pragma once
// Reversal of cells by swapping one pair of nodes per cell type, with the
// boundary entries of the reversed cells kept on the same geometric faces.

#include "src/mesh/mesh_records.h"

// The node pair (positions within the cell) that reverses a cell of `type`;
// false when the type is not handled.
using NodeSwapRule = bool (*)(int type, int *a, int *b);
// Called, in cell order, for each cell whose type the rule does not handle.
using SkippedCellFn = void (*)(int type);

// Swaps the rule's node pair in every cell whose type it handles and whose
// size matches the type; renumbers the boundary entries of those cells so
// that each stays on the face with the same nodes.
void swap_cell_nodes_keeping_faces(UnstructedMesh *mesh, NodeSwapRule rule, SkippedCellFn skipped);
