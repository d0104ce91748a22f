#pragma once
// Repair of cells whose nodes coincide after point gluing.

#include "src/mesh/cell_boundary.h"
#include "src/mesh/mesh_records.h"

enum SimplifyResult {
  SIMPLIFY_UNCHANGED = 0,      // no coincident nodes
  SIMPLIFY_CHANGED = 1,        // now a standard cell of another type, same dimension
  SIMPLIFY_WRONG_TYPE = -1,    // not the type the function handles
  SIMPLIFY_EMPTIED = -2,       // type 0, size 0
  SIMPLIFY_LOWER_DIM = -3,     // reduced to a lower dimension (flags bit 0)
  SIMPLIFY_NONSTANDARD = -4,   // coincidences that form no standard cell
};

int simplifyCell(UnstructedMesh *mesh, int cell, int flags);
// The same, finding the cell's boundary entries through an index instead of
// a scan of every entry: for a caller that simplifies many cells.
int simplifyCell(UnstructedMesh *mesh, int cell, int flags, CellBoundaryEntries *entries);
int simplifyCellTriangle(UnstructedMesh *mesh, int cell);
int simplifyCellQuad(UnstructedMesh *mesh, int cell, int flags);
int simplifyCellPolygon(UnstructedMesh *mesh, int cell, int flags);
int simplifyCellTetra(UnstructedMesh *mesh, int cell, int flags);
int simplifyCellPyramid(UnstructedMesh *mesh, int cell, int flags);
int simplifyCellWedge(UnstructedMesh *mesh, int cell, int flags);
int simplifyCellHexahedron(UnstructedMesh *mesh, int cell, int flags);
int simplifyCellVoxel(UnstructedMesh *mesh, int cell, int flags);

int *convertVoxelToHexahedronArray8(int a[8]);
int *convertHexahedronToVoxelArray8(int a[8]);
void convertVoxelToHexahedron(UnstructedMesh *mesh, int cell);
void convertHexahedronToVoxel(UnstructedMesh *mesh, int cell);
