#pragma once
// Neighbours of cells across their local faces.

#include <vector>

#include "src/mesh/mesh_records.h"

// 1 with *nbr and *nbr_face set when another cell holds local face `face`
// of `cell` (in either orientation), 0 for a free face, -1 for a cell type
// without faces. Uses the point-to-cell lists when they are built.
int findCellNeighborForFace(const UnstructedMesh *mesh, int cell, int face, int *nbr, int *nbr_face);
int checkCellNeighborForFace(const UnstructedMesh *mesh, int cell, int face);

// Number of face slots of a cell type in the cell-to-cell table.
int cellToCellSlots(int type);

// offs[c]..offs[c+1] are cell c's slots, one per local face; nbr holds the
// cell across each face or -1. Returns 0.
int unstructedMeshConstructCellToCell(const UnstructedMesh *mesh, std::vector<int> *nbr, std::vector<int> *offs);
